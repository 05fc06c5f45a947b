// The drawn sample pictures hold what the screens need to read as the game: the board's tiles
// show every road square in its kind's colour where the board places it, and every card of the
// cards table has its faces and its head at the sizes its slots show them.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "ContentFixture.h"
#include "Map/BoardGeometry.h"
#include "Frame/NumberedName.h"
#include "engine/platform/TextureCache.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/RgbaImage.h"

namespace {

using contenttest::ContentFixture;

// The colour of each kind of square, from the picture table's "square" rows.
std::map<int, unsigned> squareColours() {
    std::ifstream table(std::string(SAGA_FIXTURES_DIR) + "/../../../Resources-src/pictures.txt");
    std::map<int, unsigned> colours;
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream words(line);
        std::string kind, colour;
        int type = 0;
        if (words >> kind >> type >> colour && kind == "square") colours[type] = std::stoul(colour, nullptr, 16);
    }
    return colours;
}

eng::RgbaImage tile(int number) {
    const std::string name = numberedName("WorldUI/MapBg/map%d.pvr.ccz", number);
    return eng::RgbaImage::fromPicture(eng::PictureDecoder::decode(eng::FileUtils::instance().getFileData(name)));
}

class PictureContentTest : public ContentFixture {};

TEST_F(PictureContentTest, EveryRoadSquareShowsOnItsTileInItsKindsColour) {
    const std::map<int, unsigned> colours = squareColours();
    ASSERT_FALSE(colours.empty());
    eng::Array* squares = table("WorldUI/MainUIPDTD.pvr.ccz");
    ASSERT_GT(squares->count(), 0u);
    for (std::size_t i = 0; i < squares->count(); ++i) {
        const auto* square = squares->at<eng::Dictionary>(i);
        const int position = square->intForKey("id"), type = square->intForKey("type");
        SCOPED_TRACE(square->stringForKey("name") + " at " + std::to_string(position));
        ASSERT_TRUE(colours.count(type)) << "no square row for type " << type;
        // Left of the diamond's middle, clear of the name written across it.
        const eng::Point reference = BoardGeometry::roadPosTransformPoint(position);
        const float x = reference.x + 27.5f - 40, y = reference.y + 21.5f;
        const int column = static_cast<int>(x / BoardGeometry::kTileSize);
        const int row = static_cast<int>(y / BoardGeometry::kTileSize);
        const eng::RgbaImage picture = tile(row * BoardGeometry::kTileColumns + column + 1);
        ASSERT_FALSE(picture.empty());
        const int px = static_cast<int>(x - column * BoardGeometry::kTileSize);
        const int py = static_cast<int>((row + 1) * BoardGeometry::kTileSize - y);
        const eng::Color4B shown = picture.pixelAt(px, py);
        const unsigned expected = colours.at(type);
        EXPECT_EQ(shown.r, (expected >> 16) & 0xff);
        EXPECT_EQ(shown.g, (expected >> 8) & 0xff);
        EXPECT_EQ(shown.b, expected & 0xff);
    }
}

TEST_F(PictureContentTest, EveryCardHasItsFacesAndHeadAtTheirSlotsSizes) {
    eng::TextureCache& cache = eng::TextureCache::instance();
    cache.reset();
    eng::Array* cards = table("WorldUI/MainUIPKP.pvr.ccz");
    ASSERT_GT(cards->count(), 0u);
    for (std::size_t i = 0; i < cards->count(); ++i) {
        const int id = cards->at<eng::Dictionary>(i)->intForKey("id");
        SCOPED_TRACE(id);
        const struct {
            const char* pattern;
            eng::Size size;
        } pictures[] = {{"OtherPic/CardPic/card%d.pvr.ccz", {200, 280}},
                        {"OtherPic/CardPicS/scard%d.pvr.ccz", {120, 160}},
                        {"OtherPic/CardsHeadPic/h%d.pvr.ccz", {150, 150}}};
        for (const auto& picture : pictures) {
            eng::Texture2D* texture = cache.addImage(numberedName(picture.pattern, id));
            EXPECT_FALSE(texture->isPlaceholder()) << picture.pattern;
            EXPECT_EQ(texture->contentSize(), picture.size) << picture.pattern;
        }
    }
    cache.reset();
}

}  // namespace
