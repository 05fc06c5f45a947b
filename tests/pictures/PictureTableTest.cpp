// The picture table's rows: the plain rows every screen has listed stay valid, a style column
// is checked for the words it needs, and the drawn styles put what a player reads where it
// belongs (a die's pips, a see-through frame's open middle, the plain panel's border).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardTiles.h"
#include "Panel.h"

namespace {

TEST(PictureTable, RowsAreReadWithTheirStyleOrRefused) {
    // A row may hold several captions' worth of words after its style, so the whole row is kept as
    // one string and only the verdict of the parser stands beside it.
    struct Case {
        const char* row;
        bool valid;
    };
    // Each refused row breaks one rule of a row that passes: the colour takes six or eight hex
    // digits, so c8502 with five is refused; a width of 0 is refused; and the path has to stay
    // relative without climbing out.
    const Case cases[] = {
        {"ui/plain.png 120 60 c8502d", true},
        {"ui/seen.png 120 60 c8502d80", true},
        {"ui/ok.png 160 60 c8502d button 确定", true},
        {"ui/title.png 240 60 c89b4a text 获得 奖励", true},
        {"ui/popup.png 440 360 e8d8b0 frame", true},
        {"ui/popup.png 440 360 e8d8b0 frame 公告", true},
        {"card.png 200 280 d6b646 card 1 4 姜子牙", true},
        {"head.png 150 150 469646 head 2", true},
        {"die.png 960 720 f8f8f0 dice 6 220", true},
        {"light.png 500 500 ffe080a0 glow", true},
        {"ui/ok.png 160 60 c8502d button", false},  // a button without its caption
        {"ui/ok.png 160 60 c8502d sparkle", false},
        {"card.png 200 280 d6b646 card 6 4 姜子牙", false},  // no sixth element
        {"card.png 200 280 d6b646 card 1 4", false},        // no name
        {"head.png 150 150 469646 head", false},
        {"die.png 80 80 f8f8f0 dice 7", false},
        {"ui/plain.png 0 60 c8502d", false},
        {"ui/plain.png 120 60 c8502", false},
        {"../outside.png 120 60 c8502d", false},
        {"/etc/outside.png 120 60 c8502d", false},
    };
    for (const Case& c : cases) {
        // A fresh panel for each row, so nothing read from an earlier row can help or spoil the
        // next one.
        Panel panel;
        EXPECT_EQ(Panel::parse(c.row, &panel), c.valid) << c.row;
    }
    Panel title;
    // ASSERT stops the test here on a refusal, as the checks below read what this parse filled in.
    ASSERT_TRUE(Panel::parse("ui/title.png 240 60 c89b4a text 获得 奖励", &title));
    EXPECT_EQ(title.style, "text");
    // The caption is everything after the style word, with the space inside it kept.
    EXPECT_EQ(title.text(), "获得 奖励");
    EXPECT_EQ(title.channels(), 4) << "drawn styles have soft, see-through edges";
}

// RGB or RGBA at (x, y), rows from the top.
std::vector<int> pixel(const Panel& panel, const std::vector<std::uint8_t>& pixels, int x, int y) {
    const int channels = panel.channels();
    // Pixels lie row after row with their channels side by side: in a panel 20 wide with 3
    // channels, (10, 5) starts at (5 * 20 + 10) * 3 = 330. Nothing checks x and y here, so both
    // have to lie inside the panel.
    const std::size_t at = (static_cast<std::size_t>(y) * panel.width + x) * channels;
    // Widened to int so that the result compares directly with lists of plain numbers.
    return std::vector<int>(pixels.begin() + static_cast<long>(at), pixels.begin() + static_cast<long>(at + channels));
}

TEST(PictureTable, APlainRowIsStillItsColourInsideABorderOfHalfItsBrightness) {
    Panel panel;
    ASSERT_TRUE(Panel::parse("ui/plain.png 20 10 c8502d", &panel));
    const std::vector<std::uint8_t> pixels = panel.draw();
    // A plain row with a six-digit colour has no alpha, hence three bytes a pixel. The size is
    // asserted before pixel() indexes into the buffer.
    ASSERT_EQ(pixels.size(), 20u * 10u * 3u);
    EXPECT_EQ(pixel(panel, pixels, 10, 5), (std::vector<int>{0xc8, 0x50, 0x2d}));
    // Halving is integer division: c8502d is 200, 80, 45, so the border is 100, 40, 22.
    EXPECT_EQ(pixel(panel, pixels, 0, 0), (std::vector<int>{0xc8 / 2, 0x50 / 2, 0x2d / 2}));
}

TEST(PictureTable, ADieShowsItsPipsAndASeeThroughFrameOnlyItsEdge) {
    Panel one, four;
    ASSERT_TRUE(Panel::parse("die.png 90 90 f8f8f0 dice 1", &one));
    ASSERT_TRUE(Panel::parse("die.png 90 90 f8f8f0 dice 4", &four));
    const std::vector<std::uint8_t> onePixels = one.draw(), fourPixels = four.draw();
    // Channel 1 tells pip from face: the face colour f8f8f0 has a green of 248, a pip stays below
    // 80. Red above 150 then sets the single pip apart from a dark one.
    const std::vector<int> middleOfOne = pixel(one, onePixels, 45, 45);
    const std::vector<int> middleOfFour = pixel(four, fourPixels, 45, 45);
    EXPECT_GT(middleOfOne[0], 150) << "the one pip is red";
    EXPECT_LT(middleOfOne[1], 80);
    EXPECT_GT(middleOfFour[1], 200) << "four pips leave the middle bare";
    EXPECT_LT(pixel(four, fourPixels, 24, 24)[1], 80) << "a corner pip";

    Panel frame;
    // The colour's last two digits are an alpha of 00, so the fill is fully transparent while the
    // edge still has to come out opaque.
    ASSERT_TRUE(Panel::parse("deco.png 200 100 f0e4c400 frame", &frame));
    const std::vector<std::uint8_t> framePixels = frame.draw();
    EXPECT_EQ(pixel(frame, framePixels, 100, 50)[3], 0) << "the middle shows what lies below";
    EXPECT_EQ(pixel(frame, framePixels, 100, 1)[3], 255) << "the edge is drawn";
}

TEST(PictureTable, TheBoardLineNamesItsTilesByOneNumberAndItsTableInsideTheSources) {
    // The tile name needs exactly one %d, so %s, two numbers and no number are refused. Neither
    // path may climb with two dots, and the last line lacks its second colour.
    const char* refused[] = {
        "board WorldUI/MapBg/map%s.png tables/squares.json 5f8a4a 6a9552",
        "board WorldUI/MapBg/map%d_%d.png tables/squares.json 5f8a4a 6a9552",
        "board WorldUI/MapBg/map.png tables/squares.json 5f8a4a 6a9552",
        "board ../map%d.png tables/squares.json 5f8a4a 6a9552",
        "board WorldUI/MapBg/map%d.png ../secret.json 5f8a4a 6a9552",
        "board WorldUI/MapBg/map%d.png tables/squares.json 5f8a4a",
    };
    for (const char* line : refused) {
        // Board and error start empty for each line, so a message found afterwards comes from this
        // very refusal.
        BoardTiles board;
        std::string error;
        EXPECT_FALSE(board.parse(line, SAGA_SOURCE_TABLES, &error)) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
    BoardTiles board;
    std::string error;
    // Differs from the last refused line only by the second colour, which shows that this colour
    // alone decided there.
    EXPECT_TRUE(board.parse("board WorldUI/MapBg/map%d.png tables/squares.json 5f8a4a 6a9552", SAGA_SOURCE_TABLES,
                            &error))
        << error;
    EXPECT_TRUE(board.addKind("square 10 d8b860"));
    // The word after square has to be a number: 10 passes, village does not.
    EXPECT_FALSE(board.addKind("square village d8b860"));
}

}  // namespace
