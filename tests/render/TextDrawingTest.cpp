// Labels in the CJK font: the text lies inside the label's box, in its colour, placed by its
// alignment and line breaks; edit boxes show their text; broken text does not stop drawing.
#include "RenderFixture.h"

#include "engine/core/LayerColor.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/LabelTTF.h"

using namespace eng;
using namespace rendertest;

namespace {

// Draws labels and edit boxes into small pictures and measures where the text landed. blackLabel
// makes text dark enough for inkOf, which reduces a picture to a pixel count and the outer edges
// of its dark pixels, and the tests compare those edges with the box the text belongs in. Coloured
// text and shapes are read pixel by pixel instead, because inkOf passes over bright colours.
struct InkBox {
    int count = 0;
    // Starts inside out, so that the first dark pixel sets all four edges. With no ink it stays
    // that way and passes checks such as maxX <= 45, which is why the tests also check count.
    int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
};

// Where dark pixels lie (engine coordinates, y up) on a white picture.
InkBox inkOf(const RgbaImage& image) {
    InkBox ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Picture rows run from the top down while y runs up: in a picture 60 high, y = 0
            // reads row 59.
            const Color4B c = image.pixelAt(x, image.height() - 1 - y);
            // One bright channel is enough to rule a pixel out. White and pure blue are passed
            // over, while a soft glyph edge counts once its three channels are below 128.
            if (c.r >= 128 || c.g >= 128 || c.b >= 128) continue;
            ++ink.count;
            ink.minX = std::min(ink.minX, x);
            ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y);
            ink.maxY = std::max(ink.maxY, y);
        }
    }
    return ink;
}

// Black, because inkOf would not count lighter text. A test that wants another colour sets it
// afterwards and does not measure with inkOf.
LabelTTF* blackLabel(const std::string& text, float size, const Size& box = Size(),
                     TextHAlignment h = TextHAlignment::Center, TextVAlignment v = TextVAlignment::Top) {
    LabelTTF* label = LabelTTF::create(text, "Arial", size, box, h, v);
    label->setColor(Color3B(0, 0, 0));
    return label;
}

using TextDrawingTest = RenderTest;

TEST_F(TextDrawingTest, ALabelsTextLiesInsideItsBoundingBox) {
    auto* root = Node::create();
    LabelTTF* label = blackLabel("金币不足", 24);
    // The middle of the 120 x 60 picture, which leaves room around the label for stray ink to show
    // up and be caught.
    label->setPosition(60, 30);
    root->addChild(label);

    const RgbaImage image = SoftwareRenderer::render(root, 120, 60, kWhite);
    // The root is not moved, so the label's box in its parent is also its place in the picture.
    const Rect box = label->boundingBox();
    const InkBox ink = inkOf(image);
    EXPECT_GT(ink.count, 60);
    // The cast drops the fraction, so 12.7 becomes 12, and one more pixel is allowed for soft
    // glyph edges.
    EXPECT_GE(ink.minX, static_cast<int>(box.origin.x) - 1);
    EXPECT_LE(ink.maxX, static_cast<int>(box.origin.x + box.size.width) + 1);
    EXPECT_GE(ink.minY, static_cast<int>(box.origin.y) - 1);
    EXPECT_LE(ink.maxY, static_cast<int>(box.origin.y + box.size.height) + 1);
    // Four wide glyphs fill most of the box's width.
    EXPECT_GT(ink.maxX - ink.minX, box.size.width * 0.75f);
}

TEST_F(TextDrawingTest, AlignmentPlacesTheLinesInTheirBox) {
    struct Case {
        const char* name;
        TextHAlignment h;
        TextVAlignment v;
        // Worked out from a line of about 40 x 24 with a little slack. Left top: x ends at 40 + 5
        // = 45 and y starts at 60 - 24 - 2 = 34. Centred: x runs from 30 - 2 to 70 + 2 and y from
        // 18 - 2 to 42 + 2.
        int minX, maxX, minY, maxY;  // where the ink must stay
    };
    // Box 100 x 60 at the origin, two glyphs of 20 (about 40 wide, 24 high a line).
    const Case cases[] = {
        {"left top", TextHAlignment::Left, TextVAlignment::Top, 0, 45, 34, 60},
        {"right bottom", TextHAlignment::Right, TextVAlignment::Bottom, 55, 100, 0, 26},
        {"centre centre", TextHAlignment::Center, TextVAlignment::Center, 28, 72, 16, 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelTTF* label = blackLabel("文字", 20, Size(100, 60), c.h, c.v);
        // Puts the box's lower left corner at the picture's (0, 0), so ink positions can be
        // compared with the table directly.
        label->setAnchorPoint(Point(0, 0));
        const InkBox ink = inkOf(SoftwareRenderer::render(label, 100, 60, kWhite));
        // Stops here when nothing was drawn, because an empty InkBox would pass the four checks
        // below.
        ASSERT_GT(ink.count, 20);
        EXPECT_GE(ink.minX, c.minX);
        EXPECT_LE(ink.maxX, c.maxX);
        EXPECT_GE(ink.minY, c.minY);
        EXPECT_LE(ink.maxY, c.maxY);
    }
}

TEST_F(TextDrawingTest, LinesBreakWhereTheLabelBreaksThemAndTheColourIsTheLabels) {
    LabelTTF* label = blackLabel("上\n下", 20);
    label->setAnchorPoint(Point(0, 0));
    label->setColor(Color3B(200, 0, 0));
    ASSERT_EQ(label->lineCount(), 2u);
    // 48 high for two lines of about 24, so y = 24 parts the upper line from the lower.
    const RgbaImage image = SoftwareRenderer::render(label, 20, 48, kBlack);
    int redTop = 0, redBottom = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 20; ++x) {
            const Color4B c = at(image, x, y);
            // The limits accept the label's (200, 0, 0) and leave out faint edge pixels that blend
            // into the black ground.
            if (c.r > 150 && c.g < 40 && c.b < 40) (y >= 24 ? redTop : redBottom)++;
        }
    }
    EXPECT_GT(redTop, 10);
    EXPECT_GT(redBottom, 10);
}

TEST_F(TextDrawingTest, AnEditBoxShowsItsTextOrItsPlaceholder) {
    EditBox* box = EditBox::create(Size(120, 30));
    box->setAnchorPoint(Point(0, 0));
    box->setFontColor(Color3B(0, 0, 0));
    box->setPlaceholderFontColor(Color3B(0, 0, 0));
    box->setPlaceHolder("请输入账号");
    // The picture is 10 pixels wider than the box, so text running past x = 120 would be seen.
    const InkBox hint = inkOf(SoftwareRenderer::render(box, 130, 30, kWhite));
    EXPECT_GT(hint.count, 20);
    EXPECT_LT(hint.maxX, 120);
    box->setText("ab");
    const InkBox typed = inkOf(SoftwareRenderer::render(box, 130, 30, kWhite));
    EXPECT_GT(typed.count, 5);
    // Two Latin letters reach less far than the five wide glyphs of the placeholder. Ink as far
    // right as before would mean the placeholder is still drawn.
    EXPECT_LT(typed.maxX, hint.maxX);
}

TEST_F(TextDrawingTest, BrokenTextIsDrawnAndDoesNotStopTheRestOfTheScene) {
    auto* root = Node::create();
    // The bytes FF and FE cannot occur in valid UTF-8, and 01 is a control character. The readable
    // "ab" before them must still appear.
    LabelTTF* label = blackLabel("ab\xFF\xFE\x01", 20);
    label->setAnchorPoint(Point(0, 0));
    root->addChild(label);
    auto* after = LayerColor::create(Color4B(0, 0, 255, 255), 4, 4);
    after->setPosition(50, 0);
    // Order 1 puts the square after the label, so its blue pixels show that drawing went on past
    // the broken text.
    root->addChild(after, 1);
    const RgbaImage image = SoftwareRenderer::render(root, 60, 30, kWhite);
    EXPECT_EQ(at(image, 51, 1), kBlue);
    // The blue square is not ink to inkOf, so these dark pixels come from the text.
    EXPECT_GT(inkOf(image).count, 10);
}

}  // namespace
