// The sample content as the build assembles it (build/Resources and build/packages), read
// through the game's own readers: every table restores, and the tables agree with each other
// and with what the screens need (a card picture for the loading screen's draw, enough names
// for the name dice, a board whose roads lead both ways).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <set>
#include <string>

#include <minizip/unzip.h>

#include "Frame/CheckedFormat.h"
#include "Frame/DataTable.h"
#include "Frame/DataTableLoader.h"
#include "Frame/SensitiveCharacter.h"
#include "Frame/UserInfo.h"
#include "engine/base/Json.h"
#include "engine/base/Object.h"
#include "engine/base/Values.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlistReader.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/TextureCache.h"
#include "Map/BoardBuilding.h"
#include "Map/BuildingArt.h"

namespace {

// Where the build assembled the content (tests/mainjob/CMakeLists.txt).
std::string buildDir() { return SAGA_CONTENT_BUILD_DIR; }

// The helpers hand out raw pointers that no test releases, so a table is used only inside the test
// that loaded it, before TearDown drains the autorelease pool. SetUp must run before any read,
// because table and picture names are given relative to the resource root it sets. TearDown resets
// only FileUtils and the pool: a test that loads sprite sheets or textures empties those caches
// itself.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::FileUtils::instance().setResourceRoot(buildDir() + "/Resources");
    }
    void TearDown() override {
        eng::FileUtils::instance().reset();
        eng::AutoreleasePool::instance().drain();
    }
    // jiemi fills the array it is given, and the array comes back whatever was restored into it. A
    // test whose checks sit inside a loop over the rows therefore relies on the count being
    // asserted somewhere; EveryTableRestoresToRowsOfTheirKeys does that for the row tables.
    static eng::Array* arrayTable(const std::string& name) {
        eng::Array* rows = eng::Array::create();
        jiemi(name, rows);
        return rows;
    }
    // For a table whose top level is one dictionary rather than a list of rows, such as the rules.
    static eng::Dictionary* dictionaryTable(const std::string& name) {
        eng::Dictionary* table = eng::Dictionary::create();
        jiemi(name, table);
        return table;
    }
    // Null when the entry is not a dictionary. Most callers use the result directly, relying on
    // EveryTableRestoresToRowsOfTheirKeys to report a row of the wrong kind.
    static const eng::Dictionary* row(const eng::Array* rows, std::size_t i) {
        return dynamic_cast<const eng::Dictionary*>(rows->objectAtIndex(i));
    }
    // The board's squares by their RoadPosition.
    static std::map<int, const eng::Dictionary*> squaresByPosition() {
        const eng::Array* squares = arrayTable(DataTableFiles::kSquares);
        std::map<int, const eng::Dictionary*> byPosition;
        // Assigning through the index keeps the last row when an id occurs twice. The board test
        // below builds its own map with emplace, so that a repeated id is reported there instead.
        for (std::size_t i = 0; i < squares->count(); ++i) byPosition[row(squares, i)->intForKey("id")] = row(squares, i);
        return byPosition;
    }
};

// For lists whose entries are bare numbers, such as a square's way or a fixture's dirs, where
// there is no key to read by.
int readIntAt(const eng::Array* list, std::size_t i) { return eng::readInt(list->objectAtIndex(i)); }

// Keys are checked for presence, not for value, and on each row, since one row can lack a key that
// its neighbours have. A null row stops the test because the key checks would go through it, while
// an absent key only records a failure, so one run lists them all.
TEST_F(ContentTest, EveryTableRestoresToRowsOfTheirKeys) {
    const struct {
        const char* file;
        std::vector<const char*> keys;
    } tables[] = {
        {DataTableFiles::kProps, {"id", "name", "memo", "comment", "type", "price", "black_price", "black_unit", "star"}},
        {DataTableFiles::kProducts, {"id", "name", "comment", "price"}},
        {DataTableFiles::kMall, {"goods_id", "baseId", "quantity", "price", "unit"}},
        {DataTableFiles::kSquares, {"id", "type", "name", "way", "property"}},
        {DataTableFiles::kCards, {"id", "name", "attack", "hp", "star", "type", "group", "zero_skill", "five_skill", "ten_skill"}},
        {DataTableFiles::kSkills, {"id", "name", "value"}},
        {DataTableFiles::kCityBuildings, {"x", "y", "pic", "type", "id", "drop_cards"}},
    };
    for (const auto& table : tables) {
        SCOPED_TRACE(table.file);
        const eng::Array* rows = arrayTable(table.file);
        // Without this, an empty table would pass: the loop over its rows would run no checks.
        ASSERT_GT(rows->count(), 0u);
        for (std::size_t i = 0; i < rows->count(); ++i) {
            const eng::Dictionary* entry = row(rows, i);
            ASSERT_NE(entry, nullptr) << "row " << i;
            for (const char* key : table.keys) EXPECT_TRUE(entry->hasKey(key)) << "row " << i << " lacks " << key;
        }
    }
    const eng::Dictionary* rules = dictionaryTable(DataTableFiles::kRules);
    for (const char* key : {"blood", "vigor", "cardCaps", "goodsCaps", "power", "cityInBuildUp", "lingShiExp",
                            "cardUpNeedExp", "cardUpNeedCoin", "cardAttAndHp", "wenWangQian", "dianJiangTaiLevel"})
        EXPECT_TRUE(rules->hasKey(key)) << key;
    ASSERT_NE(rules->get<eng::Array>("cityInBuildUp"), nullptr);
    EXPECT_EQ(rules->get<eng::Array>("cityInBuildUp")->count(), 8u);  // one per city building
    ASSERT_NE(rules->get<eng::Array>("cardUpNeedExp"), nullptr);
    EXPECT_EQ(rules->get<eng::Array>("cardUpNeedExp")->count(), 10u);  // levels 0 to 9
}

// Checks the cards against two other sources: the skills table, for the three skill keys, and the
// picture files on disk, for the loading screen.
TEST_F(ContentTest, CardsCoverEveryElementAndTheLoadingScreenCanDrawOne) {
    const eng::Array* cards = arrayTable(DataTableFiles::kCards);
    std::set<int> skills;
    const eng::Array* skillRows = arrayTable(DataTableFiles::kSkills);
    for (std::size_t i = 0; i < skillRows->count(); ++i) skills.insert(row(skillRows, i)->intForKey("id"));
    std::map<int, int> perElement;
    int drawable = 0;
    for (std::size_t i = 0; i < cards->count(); ++i) {
        const eng::Dictionary* card = row(cards, i);
        const int id = card->intForKey("id");
        ++perElement[card->intForKey("type")];
        for (const char* key : {"zero_skill", "five_skill", "ten_skill"}) {
            const int skill = card->intForKey(key);
            // A skill of 0 is accepted without a row in the skills table; any other number must be
            // the id of a row there.
            EXPECT_TRUE(skill == 0 || skills.count(skill)) << "card " << id << " names skill " << skill;
        }
        const std::string picture = "OtherPic/CardPic/card" + std::to_string(id) + ".pvr.ccz";
        // Both conditions must hold for the same card: a card of four stars without a picture, or
        // a picture of a three-star card, does not count.
        if (card->intForKey("star") > 3 && eng::FileUtils::instance().isFileExist(picture)) ++drawable;
    }
    // Indexing adds an absent element with a count of 0, so after this loop the map holds at least
    // these five keys. The size check that follows then fails only if a card has some other type:
    // one card of type 60 would make the size 6.
    for (const int element : {10, 20, 30, 40, 50}) EXPECT_GE(perElement[element], 4) << "element " << element;
    EXPECT_EQ(perElement.size(), 5u);
    // The loading screen draws until it finds a card of four stars or more with a picture.
    EXPECT_GE(drawable, 1);
}

// Runs in three stages that build on each other: collect the squares by position, check each road
// against its neighbour, then flood the board along the roads. The buildings are compared with the
// same map at the end.
TEST_F(ContentTest, BoardRoadsLeadBothWaysAndEveryBuildingStandsOnItsSquare) {
    const eng::Array* squares = arrayTable(DataTableFiles::kSquares);
    std::map<int, const eng::Dictionary*> byPosition;
    for (std::size_t i = 0; i < squares->count(); ++i) {
        const eng::Dictionary* square = row(squares, i);
        const int position = square->intForKey("id");
        // emplace leaves the first square in place and answers false for a repeated position,
        // which is what reports a duplicate id.
        EXPECT_TRUE(byPosition.emplace(position, square).second) << "square " << position << " twice";
        // A position is row * 100 + column, so 1207 is row 12, column 7. The column range also
        // keeps sideways steps within their row: from 1246 a step in direction 1 gives 1247, which
        // no square in range can have, so the road is reported as leading off the board.
        EXPECT_GE(position / 100, 1);
        EXPECT_LE(position / 100, 50);
        EXPECT_GE(position % 100, 1);
        EXPECT_LE(position % 100, 46);
    }
    // A step in direction 1 is column + 1, 2 row + 1, 3 row - 1, 4 column - 1; 1/4 and 2/3 undo each other.
    const std::map<int, int> offset = {{1, 1}, {2, 100}, {3, -100}, {4, -1}};
    int crossroads = 0;
    // The flood starts from the lowest position. Any square would do, because the loop below
    // requires each road to lead back.
    std::set<int> reached = {byPosition.begin()->first};
    std::vector<int> frontier = {byPosition.begin()->first};
    for (const auto& [position, square] : byPosition) {
        const eng::Array* way = square->get<eng::Array>("way");
        ASSERT_NE(way, nullptr);
        EXPECT_GE(way->count(), 2u) << "square " << position << " is a dead end";
        if (way->count() >= 3) ++crossroads;
        for (std::size_t i = 0; i < way->count(); ++i) {
            const int direction = readIntAt(way, i);
            // Stops the test on an unknown direction, since offset.at would throw on it here and
            // again in the flood.
            ASSERT_TRUE(offset.count(direction)) << "square " << position;
            const auto next = byPosition.find(position + offset.at(direction));
            ASSERT_NE(next, byPosition.end()) << "square " << position << " leads off the board";
            const eng::Array* back = next->second->get<eng::Array>("way");
            bool returns = false;
            // Opposite directions add up to 5, so 5 - direction is the way back. A road from 1207
            // in direction 2 leads to 1307, whose way must then contain 3, which leads to 1207
            // again.
            for (std::size_t j = 0; j < back->count(); ++j) returns |= readIntAt(back, j) == 5 - direction;
            EXPECT_TRUE(returns) << "no way back from " << next->first << " to " << position;
        }
    }
    EXPECT_GE(crossroads, 1);
    // Takes squares from the frontier until none is left. A square is pushed only when insert
    // finds it new, so each one is expanded once and the loop ends even though the roads form
    // circles. The lookups with at cannot fail here, because the checks above have already found
    // each direction known and each neighbour on the board.
    while (!frontier.empty()) {
        const int position = frontier.back();
        frontier.pop_back();
        const eng::Array* way = byPosition.at(position)->get<eng::Array>("way");
        for (std::size_t i = 0; i < way->count(); ++i) {
            const int next = position + offset.at(readIntAt(way, i));
            if (reached.insert(next).second) frontier.push_back(next);
        }
    }
    EXPECT_EQ(reached.size(), byPosition.size()) << "the board falls apart";

    const eng::Array* buildings = arrayTable(DataTableFiles::kCityBuildings);
    for (std::size_t i = 0; i < buildings->count(); ++i) {
        const eng::Dictionary* building = row(buildings, i);
        const eng::Array* covered = building->get<eng::Array>("id");
        ASSERT_TRUE(covered && covered->count() > 0);
        // A building may cover several squares; the first in its list is the one whose type must
        // match the building's own.
        const auto square = byPosition.find(readIntAt(covered, 0));
        ASSERT_NE(square, byPosition.end()) << "building " << i;
        EXPECT_EQ(square->second->intForKey("type"), building->intForKey("type")) << "building " << i;
        const int type = building->intForKey("type");
        // Types 210 to 250 are the cities. Their square must carry one of the five elements 10,
        // 20, 30, 40 or 50 in its property; on other squares the property is not checked.
        if (type >= 210 && type <= 250) {
            const int element = square->second->intForKey("property");
            EXPECT_TRUE(element >= 10 && element <= 50 && element % 10 == 0) << "city " << square->first;
        }
    }
}

// The sheets are loaded first, then each frame name is built with the same BuildingArt functions
// and name patterns for which the frames are needed, and looked up in the shared cache. Which
// sheet supplies a frame does not matter, only that one of them does.
TEST_F(ContentTest, TheBoardSheetsHoldEveryFrameTheBoardDraws) {
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    for (int sheet = 1; sheet <= 7; ++sheet) {
        const std::string name = "WorldUI/MainUI" + std::to_string(sheet);
        frames.addSpriteFramesWithFile(name + ".plist", name + ".pvr.ccz");
        EXPECT_TRUE(frames.hasLoadedFile(name + ".plist")) << name;
    }
    for (const char* figure : {"WorldUI/PlayerActionMan", "WorldUI/PlayerActionWoman"})
        frames.addSpriteFramesWithFile(std::string(figure) + ".plist", std::string(figure) + ".pvr.ccz");
    // A frame of zero width fails like an absent one, since it would draw nothing.
    const auto expectFrame = [&frames](const std::string& name) {
        const eng::SpriteFrame* frame = frames.spriteFrameByName(name);
        EXPECT_TRUE(frame && frame->originalSize().width > 0) << name;
    };
    const eng::Array* buildings = arrayTable(DataTableFiles::kCityBuildings);
    for (std::size_t i = 0; i < buildings->count(); ++i) {
        BoardBuilding building;
        std::string fault;
        // Stops at the first row that does not read, with the reader's own account in fault: the
        // checks below need a filled building.
        ASSERT_TRUE(BoardBuilding::read(row(buildings, i), &building, &fault)) << "building " << i << ": " << fault;
        expectFrame(BuildingArt::buildingFrame(building.pic));
        // Only cities have a plate, and its frame is chosen by the city's own square, so each city
        // needs one of its own.
        if (building.isCity()) expectFrame(BuildingArt::plateFrame(building.ownSquare()));
        // A picture without a loop gives null here and needs only its still frame. Loop frames are
        // numbered from 1 up to and including kAnimationFrames.
        if (const BuildingArt::Animation* loop = BuildingArt::animation(building.pic)) {
            for (int frame = 1; frame <= BuildingArt::kAnimationFrames; ++frame)
                expectFrame(BuildingArt::animationFrame(*loop, frame));
        }
    }
    for (const int state : {1, 2}) expectFrame(BuildingArt::flagFrame(state));
    for (int grade = 1; grade <= 5; ++grade)
        EXPECT_TRUE(eng::FileUtils::instance().isFileExist(BuildingArt::flagStars(grade))) << grade;
    expectFrame("GodNull.png");
    // The ids run in tens, which gives 13 gods, each with a frame for facings 1 and 4: God40D1.png
    // and God40D4.png for god 40.
    for (int god = 10; god <= 130; god += 10) {
        for (const int facing : {1, 4}) expectFrame("God" + std::to_string(god) + "D" + std::to_string(facing) + ".png");
    }
    // Names are prefix, direction, then frame, with no separator: Gwait38.png is direction 3,
    // frame 8. Four prefixes, four directions and eight frames make 128 names.
    for (const char* prefix : {"wait", "go", "Gwait", "Ggo"}) {
        for (int direction = 1; direction <= 4; ++direction) {
            for (int frame = 1; frame <= 8; ++frame)
                expectFrame(prefix + std::to_string(direction) + std::to_string(frame) + ".png");
        }
    }
    // Both caches are shared by the whole process and TearDown leaves them alone, so they are
    // emptied here to keep these frames and textures from satisfying a later test.
    frames.removeAll();
    eng::TextureCache::instance().removeAllTextures();
}

// Each font is a single strip of equal cells, so its width must be the cell width times the number
// of characters: 30 * 11 = 330 and 20 * 10 = 200. A strip of another width would shift the cells
// and cut characters in the wrong place.
TEST_F(ContentTest, NumberFontsHoldOneCellACharacter) {
    const struct {
        const char* file;
        float width, height;
    } fonts[] = {{"battle/costFont.png", 30 * 11, 44}, {"InterfaceUI/UpLevelPic/font1.png", 20 * 10, 28}};
    for (const auto& font : fonts) {
        eng::Texture2D* texture = eng::TextureCache::instance().addImage(font.file);
        // addImage can answer with a placeholder texture, so a non-null result alone does not show
        // that the picture was loaded.
        ASSERT_TRUE(texture && !texture->isPlaceholder()) << font.file;
        EXPECT_EQ(texture->contentSize(), eng::Size(font.width, font.height)) << font.file;
    }
    eng::TextureCache::instance().removeAllTextures();
}

// Descriptions belong to a building type, not to a single building, so the types are gathered in a
// set and each building that is not a city must find its type there. A description whose type no
// building has is allowed.
TEST_F(ContentTest, EveryPlainBuildingHasItsDescription) {
    const eng::Array* descriptions = eng::plist::readArray("OtherPic/buildingDes.plist");
    ASSERT_NE(descriptions, nullptr);
    std::set<int> described;
    for (std::size_t i = 0; i < descriptions->count(); ++i) {
        const eng::Dictionary* entry = row(descriptions, i);
        ASSERT_NE(entry, nullptr);
        EXPECT_FALSE(entry->stringForKey("comment").empty());
        described.insert(entry->intForKey("type"));
    }
    const eng::Array* buildings = arrayTable(DataTableFiles::kCityBuildings);
    for (std::size_t i = 0; i < buildings->count(); ++i) {
        const int type = row(buildings, i)->intForKey("type");
        if (!BoardBuilding::isCityType(type)) {
            EXPECT_TRUE(described.count(type)) << "building kind " << type;
        }
    }
}

TEST_F(ContentTest, RandomNamesHoldWhatTheNameDiceDraws) {
    eng::Array* names = arrayTable(DataTableFiles::kRandomNames);
    ASSERT_EQ(names->count(), 3u);
    // The lists are told apart by position alone, so their order is part of the format. The sizes
    // are lower bounds: longer lists pass.
    const std::size_t needed[] = {255, 150, 100};  // family names, men's and women's syllables
    for (std::size_t i = 0; i < 3; ++i) {
        const auto* list = dynamic_cast<const eng::Array*>(names->objectAtIndex(i));
        ASSERT_NE(list, nullptr);
        EXPECT_GE(list->count(), needed[i]) << "list " << i;
    }
}

TEST_F(ContentTest, TextsAndWordFilterReadAsTheGameReadsThem) {
    const eng::Dictionary* help = eng::plist::readDictionary("OtherPic/help.plist");
    ASSERT_NE(help, nullptr);
    ASSERT_NE(help->get<eng::Array>("prompt"), nullptr);
    // As the last tip is left out, two entries are the least that leave one to show.
    EXPECT_GE(help->get<eng::Array>("prompt")->count(), 2u);  // the last tip is never drawn
    for (const char* key : {"ifAgreeProvision", "fstUnlockLv", "zxzUnlockLv", "jjcUnlockLv", "szkUnlockLv", "ballot",
                            "goddessHome"})
        EXPECT_TRUE(help->hasKey(key)) << key;
    const eng::Dictionary* language = eng::plist::readDictionary("OtherPic/kqLanguage.plist");
    ASSERT_NE(language, nullptr);
    // The god's arrival text is formatted with the god's id; an entry that takes none would
    // show its key instead.
    std::string arrival;
    EXPECT_TRUE(CheckedFormat::format(language->stringForKey("event.godInfo%d"), {40}, arrival));
    EXPECT_TRUE(language->hasKey("nvwa.tip1"));
    EXPECT_NE(eng::plist::readDictionary("OtherPic/gameConfig.plist"), nullptr);

    // The filter is a single shared instance. It is destroyed before the check, so that the one
    // tested is made from this word list, and again afterwards, so that no later test inherits it.
    SensitiveCharacter::destroyInstance();
    SensitiveCharacter* filter = SensitiveCharacter::createInstance("UnlegalCharacter.txt");
    ASSERT_FALSE(filter->words().empty());
    std::string text = "你这个笨蛋";
    // The filtered word has two characters and is replaced by three stars, so the mask is not one
    // star for each character. The text before it stays as it was.
    EXPECT_EQ(filter->getLegalStr(text), "你这个***");
    SensitiveCharacter::destroyInstance();
}

// The package the server stand-in serves is a real zip whose tables restore, and its mall
// table keeps every offer of the app package's own.
TEST_F(ContentTest, ResourcePackageHoldsARestorableMallTable) {
    const std::string zipPath = buildDir() + "/packages/5400/5401.zip";
    unzFile zip = unzOpen(zipPath.c_str());
    ASSERT_NE(zip, nullptr) << zipPath;
    // The last argument asks for a case-sensitive match, so the entry must be stored under exactly
    // the name the app's own mall table has.
    ASSERT_EQ(unzLocateFile(zip, DataTableFiles::kMall, 1), UNZ_OK);
    ASSERT_EQ(unzOpenCurrentFile(zip), UNZ_OK);
    std::string stored;
    char buffer[4096];
    // unzReadCurrentFile answers the number of bytes read, 0 at the end and a negative number on
    // an error. Both of the latter end the loop, so whether the stored bytes are whole is left to
    // the decoding below.
    int read = 0;
    while ((read = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) stored.append(buffer, static_cast<std::size_t>(read));
    unzCloseCurrentFile(zip);
    unzClose(zip);
    // The table is decoded from the bytes in memory, since it lies inside the zip and not under
    // the resource root that jiemi reads from.
    const auto* updated = dynamic_cast<eng::Array*>(DataTable::decode(stored));
    ASSERT_NE(updated, nullptr);
    const eng::Array* shipped = arrayTable(DataTableFiles::kMall);
    EXPECT_GT(updated->count(), shipped->count());
    // Offers are compared by goods_id alone and in one direction: the package may add offers and
    // change the other fields of an offer, but may not drop one. The count check above requires it
    // to add at least one row.
    std::set<int> offers;
    for (std::size_t i = 0; i < updated->count(); ++i) offers.insert(row(updated, i)->intForKey("goods_id"));
    for (std::size_t i = 0; i < shipped->count(); ++i) EXPECT_TRUE(offers.count(row(shipped, i)->intForKey("goods_id")));
}

}  // namespace

namespace {

// The tag is the path under the fixtures directory without its extension, so it may name a
// subfolder, as in "tutorial/gu!createRole". A file that cannot be opened gives an empty string,
// not an error.
std::string fixture(const std::string& tag) {
    std::ifstream in(std::string(SAGA_FIXTURES_DIR) + "/" + tag + ".json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(ContentTest, TheHudsPicturesAndFramesAreInThePackage) {
    eng::FileUtils& files = eng::FileUtils::instance();
    std::vector<std::string> pictures = {
        "MainUI/main_beijing1.png", "MainUI/main_beijing2.png", "MainUI/main_beijing3.png",
        "MainUI/main_beijing4.png", "MainUI/main_beijing5.png", "MainUI/main_vigBg.png",
        "MainUI/main_vigpro.png", "MainUI/main_progress.png", "MainUI/Dice/main_diceBox.png",
        "MainUI/Dice/main_dice1.png", "MainUI/Dice/main_dice2.png", "InterfaceUI/ControlPic/ActivityCircle2.png",
    };
    for (int n = 1; n <= 8; ++n) pictures.push_back("MainUI/MenuPic/main_menu" + std::to_string(n) + "Bt1.png");
    for (int n = 101; n <= 108; ++n) pictures.push_back("MainUI/MainPic/itemBox" + std::to_string(n) + ".png");
    // Each of the six faces has its own folder with 11 pictures, numbered from 1, as in
    // WorldUI/DicePic/3_1/11.png: 66 pictures in all.
    for (int face = 1; face <= 6; ++face) {
        for (int k = 1; k <= 11; ++k)
            pictures.push_back("WorldUI/DicePic/" + std::to_string(face) + "_1/" + std::to_string(k) + ".png");
    }
    for (int k = 1; k <= 5; ++k) pictures.push_back("WorldUI/DicePic/DustPic/" + std::to_string(k) + ".png");
    for (const std::string& picture : pictures) EXPECT_TRUE(files.isFileExist(picture)) << picture;

    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    frames.addSpriteFramesWithFile("MainUI/MainPic/Special/mainSpecial.plist");
    frames.addSpriteFramesWithFile("WorldUI/MainUI7.plist", "WorldUI/MainUI7.pvr.ccz");
    // The loops differ in length, so each prefix carries its own count; frames are numbered from 1
    // without gaps, as in mainBoss1.png to mainBoss9.png.
    const struct {
        const char* prefix;
        int count;
    } loops[] = {{"mainNew", 18}, {"mainJinjie", 18}, {"mainMail", 10}, {"mainMonster", 10}, {"mainBoss", 9}};
    for (const auto& loop : loops) {
        for (int k = 1; k <= loop.count; ++k) {
            const std::string name = loop.prefix + std::to_string(k) + ".png";
            EXPECT_NE(frames.spriteFrameByName(name), nullptr) << name;
        }
    }
    EXPECT_NE(frames.spriteFrameByName("UsePropsBg.png"), nullptr);
    frames.removeAll();
    eng::TextureCache::instance().removeAllTextures();
}

// Walks a dice fixture's steps from `at` along the board's roads (each step through a way open
// on its square, as many steps as the dice show); answers the square it ends on, 0 on a fault.
int walkFixture(const std::map<int, const eng::Dictionary*>& byPosition, int at, const std::string& tag) {
    // Keeps the parsed reply alive for the whole walk, because reply and the three lists are plain
    // pointers into it.
    eng::RefPtr<eng::Object> parsed(eng::json::parse(fixture(tag)));
    const auto* reply = dynamic_cast<const eng::Dictionary*>(parsed.get());
    EXPECT_NE(reply, nullptr) << tag;
    // The function returns a value, so the ASSERT macros cannot be used in it. Each fault that
    // would break the walk is followed by a return of 0, which the callers assert against.
    if (!reply) return 0;
    const eng::Array* dirs = reply->get<eng::Array>("dirs");
    const eng::Array* poss = reply->get<eng::Array>("poss");
    const eng::Array* randoms = reply->get<eng::Array>("randoms");
    EXPECT_TRUE(dirs && poss && randoms) << tag;
    if (!dirs || !poss || !randoms || dirs->count() != poss->count()) return 0;
    int faces = 0;
    for (std::size_t i = 0; i < randoms->count(); ++i) faces += readIntAt(randoms, i);
    // The dice add up to the number of steps: randoms of 3 and 4 need seven entries in poss, and
    // as many in dirs.
    EXPECT_EQ(static_cast<std::size_t>(faces), poss->count()) << tag;
    const std::map<int, int> offset = {{1, 1}, {2, 100}, {3, -100}, {4, -1}};
    for (std::size_t i = 0; i < dirs->count(); ++i) {
        const int direction = readIntAt(dirs, i);
        const auto square = byPosition.find(at);
        if (square == byPosition.end()) {
            ADD_FAILURE() << tag << ": no square " << at;
            return 0;
        }
        bool open = false;
        const eng::Array* way = square->second->get<eng::Array>("way");
        // Looks for the step's direction among the ways of the square being left. From 1207,
        // direction 1 is open only if that square's way lists 1; the step then gives 1208, which
        // must equal the fixture's own position for that step.
        for (std::size_t j = 0; j < way->count(); ++j) open |= readIntAt(way, j) == direction;
        EXPECT_TRUE(open) << tag << ": no way " << direction << " from " << at;
        at += offset.at(direction);
        EXPECT_EQ(at, readIntAt(poss, i)) << tag << ": step " << i + 1;
    }
    // The loop looks up only the square each step leaves, so the last one reached is checked here.
    // 0 can stand for a fault because board positions start at 101.
    return byPosition.count(at) ? at : 0;
}

// The stand-in's throw walks the board's own roads, step by step, and ends on a village; the
// square-events scenario's three throws go on from there to a wild land, the inn and a monster.
TEST_F(ContentTest, TheDiceFixturesWalkTheBoardsRoadsToTheirSquares) {
    const std::map<int, const eng::Dictionary*> byPosition = squaresByPosition();
    eng::RefPtr<eng::Object> login(eng::json::parse(fixture("account!login")));
    const auto* player = dynamic_cast<const eng::Dictionary*>(login.get());
    ASSERT_NE(player, nullptr);
    const int start = player->intForKey("position");

    const int village = walkFixture(byPosition, start, "gu!shakeDice");
    ASSERT_NE(village, 0);
    EXPECT_EQ(byPosition.at(village)->intForKey("type"), 10) << "the walk ends on " << village;

    // This walk starts again from the login square, not from the village above. Within it, each
    // turn goes on from the square where the turn before ended, so the order of the entries
    // matters.
    int at = start;
    const struct {
        const char* tag;
        int type;
    } turns[] = {{"square-events/gu!shakeDice.1", 20}, {"square-events/gu!shakeDice.2", 60},
                 {"square-events/gu!shakeDice.3", 110}};
    for (const auto& turn : turns) {
        at = walkFixture(byPosition, at, turn.tag);
        // Stops on a failed walk, since looking up position 0 would throw and the later turns
        // would have no square to start from.
        ASSERT_NE(at, 0) << turn.tag;
        EXPECT_EQ(byPosition.at(at)->intForKey("type"), turn.type) << turn.tag << " ends on " << at;
    }
}

// The tutorial's throws from the new role's square: a village, the immortal cave, the chosen
// five to the guide god's inn, a wild monster, a city, a blessed land and a city, in that order.
TEST_F(ContentTest, TheTutorialsThrowsWalkTheBoardToTheSquaresTheCourseNeeds) {
    const std::map<int, const eng::Dictionary*> byPosition = squaresByPosition();
    eng::RefPtr<eng::Object> role(eng::json::parse(fixture("tutorial/gu!createRole")));
    const auto* player = dynamic_cast<const eng::Dictionary*>(role.get());
    ASSERT_NE(player, nullptr);
    const auto isCity = [](int type) { return type >= 210 && type <= 250; };
    const struct {
        const char* tag;
        // A predicate rather than a single number, because a monster or a city may be any type in
        // a range: 110 to 150 and 210 to 250.
        std::function<bool(int)> kind;
        const char* what;
    } turns[] = {
        {"tutorial/gu!shakeDice.1", [](int type) { return type == 10; }, "a village"},
        {"tutorial/gu!shakeDice.2", [](int type) { return type == 50; }, "the immortal cave"},
        {"tutorial/treasure!useTreasure", [](int type) { return type == 60; }, "an inn"},
        {"tutorial/gu!shakeDice.3", [](int type) { return type >= 110 && type <= 150; }, "a wild monster"},
        {"tutorial/gu!shakeDice.4", isCity, "a city"},
        {"tutorial/gu!shakeDice.5", [](int type) { return type == 30; }, "a blessed land"},
        {"tutorial/gu!shakeDice.6", isCity, "a city"},
    };
    int at = player->intForKey("position");
    for (const auto& turn : turns) {
        // The treasure's reply is walked like a throw, as it carries the same dirs, poss and
        // randoms lists. Each entry starts where the one before ended, so a changed fixture also
        // moves the start of all that follow it.
        at = walkFixture(byPosition, at, turn.tag);
        ASSERT_NE(at, 0) << turn.tag;
        EXPECT_TRUE(turn.kind(byPosition.at(at)->intForKey("type"))) << turn.tag << " ends on " << at << ", not " << turn.what;
        // The guide god stands on the inn's square during the course's first steps.
        if (std::string(turn.tag) == "tutorial/treasure!useTreasure") {
            EXPECT_EQ(at, UserInfo::kTutorialGodPosition);
        }
    }
}

}  // namespace

// Screens built apart list the pictures they share; a second row for a picture would silently
// redraw it at another size, so each picture, sheet and char map is listed once.
TEST_F(ContentTest, EveryPictureIsListedOnceInThePictureTable) {
    std::ifstream table(std::string(SAGA_FIXTURES_DIR) + "/../../../Resources-src/pictures.txt");
    ASSERT_TRUE(table.good());
    std::map<std::string, int> firstLine;
    std::string line;
    // The counter advances in the loop header, so skipped lines are counted too and the numbers
    // reported are those of the file.
    for (int number = 1; std::getline(table, line); ++number) {
        std::istringstream words(line);
        std::string first, name;
        words >> first;
        // Blank lines, comments and the frame and square rows are passed over; they do not take
        // part in the check for repeats.
        if (first.empty() || first[0] == '#' || first == "frame" || first == "square") continue;
        // For a sheet or a char map the name is the second word, read inside the expression and
        // joined to the kind. A sheet and a plain picture of the same name are thus separate
        // entries, while two sheet rows with the same name collide.
        name = (first == "sheet" || first == "charmap") ? first + " " + (words >> name, name) : first;
        // emplace keeps the first entry, so a third listing is also reported against the line
        // where the name first stood.
        const auto [seen, isNew] = firstLine.emplace(name, number);
        EXPECT_TRUE(isNew) << name << " is listed on line " << seen->second << " and again on line " << number;
    }
}
