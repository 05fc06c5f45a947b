// The rules popup: the measured height of a long help text and where it scrolls, the keys the
// help file lacks, which taps close it, and the byte-count height rule.
#include <string>

#include "KitCardsFixture.h"
#include "Other/RuleLayer.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ScrollView.h"

using kitcardstest::KitCardsFixture;

namespace {
std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}
}  // namespace

class RuleLayerTest : public KitCardsFixture {
protected:
    void SetUp() override {
        KitCardsFixture::SetUp();
        pictureSize("InterfaceUI/GuessCardPic/HelpLabel.png", 560, 700);  // panel: 40..600 x 130..830
        pictureSize("InterfaceUI/SettingPic/MailPic/closeBt1.png", 60, 60);
        // 200 wide glyphs of 25 points: ten lines of 20 in 505 points.
        resources.writeHelpTexts({{"cityRule", repeated("城", 200)}, {"short", "一行"}});
    }
    RuleLayer* open(const std::string& key, const std::string& extra) {
        RuleLayer* popup = RuleLayer::create(key, extra);
        scene->addChild(popup, 100);
        return popup;
    }
};

TEST_F(RuleLayerTest, LongTextIsMeasuredAndShownFromItsTop) {
    RuleLayer* popup = open("cityRule", "\n今日3次");
    eng::LabelTTF* label = popup->getTextLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), repeated("城", 200) + "\n今日3次");
    // Eleven lines of 30 points measured, shown 1.3 times as high.
    EXPECT_FLOAT_EQ(label->getContentSize().width, 505);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 429);
    EXPECT_EQ(label->getColor(), eng::Color3B(55, 32, 0));
    eng::ScrollView* view = popup->getScrollView();
    EXPECT_EQ(view->getViewSize(), eng::Size(510, 335));
    EXPECT_EQ(view->getPosition(), eng::Point(70, 270));
    EXPECT_EQ(view->getTouchPriority(), -129);
    EXPECT_EQ(view->getDirection(), eng::ScrollViewDirection::Vertical);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 335 - 429);

    // Scrolling does not pass the ends.
    director().touchDispatcher().touchDown(1, eng::Point(300, 400));
    director().touchDispatcher().touchMove(1, eng::Point(300, 380));
    director().touchDispatcher().touchMove(1, eng::Point(300, 300));
    director().touchDispatcher().touchUp(1, eng::Point(300, 300));
    advance(1.0);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 335 - 429);
    director().touchDispatcher().touchDown(1, eng::Point(300, 300));
    director().touchDispatcher().touchMove(1, eng::Point(300, 320));
    director().touchDispatcher().touchMove(1, eng::Point(300, 600));
    director().touchDispatcher().touchUp(1, eng::Point(300, 600));
    advance(1.0);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 0);
    EXPECT_EQ(popup->getParent(), scene);  // taps on the panel never close it
}

TEST_F(RuleLayerTest, MissingKeyShowsOnlyTheExtraText) {
    RuleLayer* popup = open("nothing", "附加");
    EXPECT_EQ(popup->getTextLabel()->getString(), "附加");
    RuleLayer* empty = open("nothing", "");
    EXPECT_EQ(empty->getTextLabel()->getString(), "");
    EXPECT_EQ(RuleLayer::helpText("short"), "一行");
}

TEST_F(RuleLayerTest, PanelTapsAreSwallowedAndOutsideTapsClose) {
    RuleLayer* popup = open("short", "");
    const eng::RefPtr<RuleLayer> keep(popup);
    advance(0.2);
    tap(320, 800);  // on the panel, above the text
    EXPECT_EQ(popup->getParent(), scene);
    tap(20, 20);
    EXPECT_EQ(popup->getParent(), nullptr);

    RuleLayer* again = open("short", "");
    const eng::RefPtr<RuleLayer> keepAgain(again);
    tap(540, 800);  // the close button
    EXPECT_EQ(again->getParent(), nullptr);
}

TEST_F(RuleLayerTest, OccupiedHeightCountsBytesAndLineBreaks) {
    struct Case {
        std::string text;
        int height;
    };
    const Case cases[] = {
        {std::string(101, 'a') + "\n", 144},  // 102 bytes, one break: (2 + 1 + 1) x 36
        {std::string(103, 'a'), 144},         // (3 + 0 + 1) x 36
        {"", 36},
        {repeated("城", 17), 72},             // 51 bytes: one line
        {"a\n\nb", 144},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RuleLayer::countStringShowOccupiedHeight(c.text), c.height);
    }
    EXPECT_EQ(RuleLayer::ifStringNewlineSymbolNumber("a\nb\nc"), 2);
}
