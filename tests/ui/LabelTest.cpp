// Text metrics, TTF label boxes and alignment, and the char-map label's size and glyph cells.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/HasText.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/TextMetrics.h"
#include "UiFixture.h"

using namespace eng;

namespace {

struct WrapCase {
    const char* text;
    float fontSize;
    float maxWidth;
    std::vector<std::string> lines;
    Size size;
};

TEST(TextMetrics, MeasuresAndWrapsByCodePoint) {
    const WrapCase cases[] = {
        {"abcd", 20, 0, {"abcd"}, {40, 24}},
        {"中文", 20, 0, {"中文"}, {40, 24}},
        {"a\nbc", 20, 0, {"a", "bc"}, {20, 48}},
        {"ab\n", 20, 0, {"ab", ""}, {20, 48}},
        {"abcdefghij", 20, 45, {"abcd", "efgh", "ij"}, {40, 72}},
        {"ab中文cd", 20, 35, {"ab", "中", "文c", "d"}, {30, 96}},
        // exactly the box width still fits on the line
        {"abcd", 20, 40, {"abcd"}, {40, 24}},
        // a glyph wider than the box gets a line of its own
        {"中a", 20, 5, {"中", "a"}, {20, 48}},
        {"", 20, 100, {}, {0, 0}},
        // an invalid byte is one wide unit
        {"a\xFF", 10, 0, {"a\xFF"}, {15, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TextLayout layout = TextMetrics::layout(c.text, "Arial", c.fontSize, c.maxWidth);
        EXPECT_EQ(layout.lines, c.lines);
        EXPECT_FLOAT_EQ(layout.size.width, c.size.width);
        EXPECT_FLOAT_EQ(layout.size.height, c.size.height);
    }
}

TEST(TextMetrics, ARendererCanReplaceTheMetrics) {
    TextMetrics::setGlyphWidthFunction([](char32_t, const std::string&, float size) { return size; });
    TextMetrics::setLineHeightFunction([](const std::string&, float size) { return size * 2; });
    auto* label = LabelTTF::create("abc", "Arial", 10);
    label->retain();
    EXPECT_EQ(label->getContentSize(), Size(30, 20));
    TextMetrics::setGlyphWidthFunction(nullptr);
    TextMetrics::setLineHeightFunction(nullptr);
    label->setString("abcd");
    EXPECT_EQ(label->getContentSize(), Size(20, 12));
    label->release();
}

class LabelTTFTest : public uitest::UiTest {};

TEST_F(LabelTTFTest, ContentSizeFollowsTheBox) {
    // 102 narrow characters at 25 points in a 505-wide box that grows: 40 a line, 3 lines.
    auto* growing = LabelTTF::create(std::string(102, 'x'), "Arial", 25, Size(505, 0), TextHAlignment::Left,
                                     TextVAlignment::Top);
    EXPECT_EQ(growing->lineCount(), 3u);
    EXPECT_EQ(growing->getContentSize(), Size(505, 90));

    auto* fixed = LabelTTF::create(std::string(102, 'x'), "Arial", 25, Size(200, 50));
    EXPECT_EQ(fixed->getContentSize(), Size(200, 50));
    EXPECT_EQ(fixed->lineCount(), 7u);  // 16 a line; the text overflows the box
    EXPECT_FLOAT_EQ(fixed->textSize().height, 7 * 30);

    auto* free = LabelTTF::create("金币 100", "Arial", 26);
    EXPECT_EQ(free->getContentSize(), Size(2 * 26 + 4 * 13, 26.0f * 6 / 5));
    free->setString("1\n22");
    EXPECT_EQ(free->lineCount(), 2u);
    EXPECT_EQ(free->getContentSize(), Size(26, 2 * (26.0f * 6 / 5)));
    EXPECT_EQ(free->getAnchorPoint(), Point(0.5f, 0.5f));
}

TEST_F(LabelTTFTest, LinesArePlacedByTheAlignments) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        Point firstLine;
        Point secondLine;
    };
    // "ab\nabcd" at 20 points: lines 20 and 40 wide, 24 high, in a 100 x 100 box.
    const Case cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, {0, 76}, {0, 52}},
        {TextHAlignment::Center, TextVAlignment::Center, {40, 50}, {30, 26}},
        {TextHAlignment::Right, TextVAlignment::Bottom, {80, 24}, {60, 0}},
    };
    for (const auto& c : cases) {
        auto* label = LabelTTF::create("ab\nabcd", "Arial", 20, Size(100, 100), c.h, c.v);
        EXPECT_EQ(label->getHorizontalAlignment(), c.h);
        EXPECT_EQ(label->getVerticalAlignment(), c.v);
        EXPECT_EQ(label->lineOrigin(0), c.firstLine);
        EXPECT_EQ(label->lineOrigin(1), c.secondLine);
    }
}

TEST_F(LabelTTFTest, TextIsReachableThroughTheTextInterface) {
    auto* label = LabelTTF::create("old", "Arial", 20);
    label->setColor(Color3B(139, 100, 50));
    auto* text = dynamic_cast<HasText*>(static_cast<Node*>(label));
    ASSERT_NE(text, nullptr);
    text->setString("新");
    EXPECT_EQ(label->getString(), "新");
    EXPECT_EQ(label->getContentSize(), Size(20, 24));
    EXPECT_EQ(label->getColor(), Color3B(139, 100, 50));
}

class LabelAtlasTest : public uitest::UiTest {};

TEST_F(LabelAtlasTest, SizeIsCharsTimesTheCellAndGlyphsComeFromTheGrid) {
    // No image on disk: the placeholder's size stands in for the char map (11 cells a row).
    TextureCache::instance().setPlaceholderSize("battle/costFont.png", Size(330, 88));
    auto* label = LabelAtlas::create("123", "battle/costFont.png", 30, 44, '/');
    EXPECT_EQ(label->getContentSize(), Size(90, 44));
    label->setString("10000");
    EXPECT_EQ(label->getContentSize(), Size(150, 44));
    EXPECT_EQ(label->glyphRect(0), Rect(60, 0, 30, 44));   // '1' is cell 2
    EXPECT_EQ(label->glyphRect(1), Rect(30, 0, 30, 44));   // '0' is cell 1
    label->setString(":.");
    EXPECT_EQ(label->glyphRect(0), Rect(0, 44, 30, 44));   // ':' is cell 11, second row
    EXPECT_EQ(label->glyphRect(1), Rect());                // '.' lies before the start char
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 44));
}

}  // namespace
