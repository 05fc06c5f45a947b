// Progress timer clamping and its actions, the edit box's player-only reports and maximum
// length, the slider's range changes and the nine-patch sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Actions.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "engine/ui/ControlSlider.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/TextureCache.h"
#include "UiFixture.h"

using namespace eng;

namespace {

// Drives four UI controls through their public calls and checks the state they report: a progress
// timer, an edit box, a slider and a nine-patch sprite. An empty fixture class per control groups
// its tests, and the shared base supplies the scene and the director. Controls come from static
// create calls and belong to the autorelease pool, so a test that runs frames first gives its
// object an owner. The edit box and slider tests also collect the reports in a list, so their
// order and number are checked as well as the final value.
class ProgressTimerTest : public uitest::UiTest {};

TEST_F(ProgressTimerTest, PercentageIsClampedAndNaNIsZero) {
    auto* bar = ProgressTimer::create(Sprite::create("InterfaceUI/LogPic/LoadingStrip.png"));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // NaN compares false with both bounds, so a clamp built only from comparisons could let it
    // through; it gets a row of its own, while the infinities must land on the nearer end.
    const struct { float in, out; } cases[] = {{42.5f, 42.5f}, {-5, 0}, {150, 100}, {nan, 0}, {inf, 100}, {-inf, 0}};
    for (const auto& c : cases) {
        bar->setPercentage(c.in);
        EXPECT_FLOAT_EQ(bar->getPercentage(), c.out) << c.in;
    }
}

TEST_F(ProgressTimerTest, ProgressActionsDriveItWithinRange) {
    auto* bar = ProgressTimer::create(Sprite::create("bar.png"));
    // The scene takes ownership here; without a parent the bar would go when a frame drains the
    // pool.
    scene()->addChild(bar);
    bar->runAction(ProgressFromTo::create(1.0f, 0, 200));
    // A quarter of the way from 0 to 200 is 50, which shows that the clamp acts on the value
    // reached and not on the target: a target cut to 100 would give 25.
    director().advance(0.25);
    EXPECT_NEAR(bar->getPercentage(), 50, 1);
    director().advance(1.0);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);  // 200 is clamped

    bar->runAction(ProgressTo::create(0.5f, 60));
    // 0.6 s outlasts the 0.5 s action, so the check reads the end value and not a point on the
    // way.
    director().advance(0.6);
    EXPECT_NEAR(bar->getPercentage(), 60, 0.01);
}

TEST_F(ProgressTimerTest, BarShowsThePartGrowingFromTheMidpoint) {
    auto* bar = ProgressTimer::create(Sprite::create("bar.png"));
    bar->setType(ProgressTimerType::Bar);
    // Only x changes with the percentage, so at 30 the width is 0.3 while the height stays whole.
    bar->setBarChangeRate(Point(1, 0));
    bar->setPercentage(30);
    bar->setMidpoint(Point(0, 1));  // filling from the left
    const Rect fromLeft = bar->visibleFraction();
    EXPECT_FLOAT_EQ(fromLeft.origin.x, 0);
    EXPECT_FLOAT_EQ(fromLeft.size.width, 0.3f);
    EXPECT_FLOAT_EQ(fromLeft.origin.y, 0);
    EXPECT_FLOAT_EQ(fromLeft.size.height, 1);
    bar->setMidpoint(Point(1, 0));  // filling from the right
    // The visible part now ends at the right edge, so it starts at 1 - 0.3 = 0.7.
    EXPECT_FLOAT_EQ(bar->visibleFraction().origin.x, 0.7f);

    bar->setType(ProgressTimerType::Radial);
    // The percentage survives the change of type: 30% of 360 degrees is 108. Reversing flips only
    // the sign.
    EXPECT_FLOAT_EQ(bar->sweepDegrees(), 108);
    bar->setReverseDirection(true);
    EXPECT_FLOAT_EQ(bar->sweepDegrees(), -108);
}

// Records every report; an Object so the box can hold it weakly.
class RecordingDelegate : public Layer, public EditBoxDelegate {
public:
    // The result has no owner but the pool; a test that needs it past the next drain must add it
    // to a parent.
    static RecordingDelegate* create() { return makeAutoreleased<RecordingDelegate>(); }
    void editBoxEditingDidBegin(EditBox*) override { events.push_back("begin"); }
    // The text is the box's whole content after the change, not the piece just typed.
    void editBoxTextChanged(EditBox*, const std::string& text) override { events.push_back("changed:" + text); }
    void editBoxEditingDidEnd(EditBox*) override { events.push_back("end"); }
    void editBoxReturn(EditBox*) override { events.push_back("return"); }
    std::vector<std::string> events;
};

class EditBoxTest : public uitest::UiTest {};

TEST_F(EditBoxTest, TextFromCodeIsNotReportedButTypingIs) {
    auto* box = EditBox::create(Size(260, 70));
    auto* delegate = RecordingDelegate::create();
    scene()->addChild(delegate);
    box->setDelegate(delegate);
    // The delegate is already set at this point, so an empty list shows that the calls from code
    // really are silent.
    box->setText("player@example.com");
    box->setPlaceHolder("帐号");
    EXPECT_TRUE(delegate->events.empty());
    EXPECT_EQ(box->getText(), "player@example.com");

    box->setText("");
    EXPECT_EQ(box->displayedText(), "帐号");
    // The first typing opens the editing session by itself, hence one "begin" ahead of the first
    // change and none for the second.
    box->typeText("ab");
    box->typeText("c");
    box->deleteBackward();
    box->finishEditing();
    EXPECT_EQ(delegate->events,
              (std::vector<std::string>{"begin", "changed:ab", "changed:abc", "changed:ab", "end", "return"}));
    EXPECT_FALSE(box->isEditing());
}

TEST_F(EditBoxTest, TypingStopsAtTheMaximumLengthInCodePoints) {
    auto* box = EditBox::create(Size(260, 70));
    auto* delegate = RecordingDelegate::create();
    scene()->addChild(delegate);
    box->setDelegate(delegate);
    box->setMaxLength(5);
    // Four code points but eight bytes in UTF-8, so a limit counted in bytes would already have
    // cut this text.
    box->typeText("中文ab");
    // A piece that is too long is cut, not refused: one place is left, "c" takes it and "def" is
    // dropped.
    box->typeText("cdef");  // only "c" fits
    EXPECT_EQ(box->getText(), "中文abc");
    box->typeText("x");     // full: nothing changes, nothing is reported
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"begin", "changed:中文ab", "changed:中文abc"}));

    // The flag changes only what is displayed, one dot per code point; the stored text comes back
    // when the flag changes again.
    box->setInputFlag(EditBoxInputFlag::Password);
    EXPECT_EQ(box->displayedText(), "●●●●●");
    box->setInputFlag(EditBoxInputFlag::InitialCapsAllCharacters);  // the "show" button
    EXPECT_EQ(box->displayedText(), "中文abc");
}

TEST_F(EditBoxTest, ADestroyedDelegateIsNotCalled) {
    auto* box = EditBox::create(Size(100, 40));
    // Keeps the box alive through the frame below, which drains the pool; the release at the end
    // balances it.
    box->retain();
    {
        auto* delegate = RecordingDelegate::create();
        box->setDelegate(delegate);
        director().runFrame();  // the pool drains: the delegate is gone
    }
    EXPECT_EQ(box->getDelegate(), nullptr);
    // Typing and finishing would normally make four kinds of report; with the delegate gone they
    // are skipped, yet the text must still change.
    box->typeText("abc");
    box->finishEditing();
    EXPECT_EQ(box->getText(), "abc");
    box->release();
}

class ControlSliderTest : public uitest::UiTest {};

TEST_F(ControlSliderTest, ChangingTheRangeClampsTheValueAndReportsIt) {
    auto* slider = ControlSlider::create("track.png", "progress.png", "thumb.png");
    std::vector<float> reports;
    slider->setValueChangedCallback([&](ControlSlider*, float value) { reports.push_back(value); });
    slider->setValue(0.8f);
    // The value 0.8 lies above the new maximum, so it is pulled down to 0.5 and reported without a
    // call to setValue.
    slider->setMaximumValue(0.5f);
    EXPECT_FLOAT_EQ(slider->getValue(), 0.5f);
    // The maximum becomes the new minimum plus 1, so the range never ends up empty or reversed
    // here, and the value rises to 2.
    slider->setMinimumValue(2);  // above the maximum: the maximum follows
    EXPECT_FLOAT_EQ(slider->getMaximumValue(), 3);
    EXPECT_FLOAT_EQ(slider->getValue(), 2);
    // NaN falls back to the minimum and is reported although the value was 2 already; that is the
    // second 2 in the list.
    slider->setValue(std::nanf(""));
    EXPECT_EQ(reports, (std::vector<float>{0.8f, 0.5f, 2, 2}));
    EXPECT_FLOAT_EQ(slider->fraction(), 0);

    slider->setContentSize(Size(200, 20));
    // x 150 of a width of 200 is 0.75 of the way, and 2 + 0.75 * (3 - 2) = 2.75.
    slider->dragThumbTo(Point(150, 10));
    EXPECT_FLOAT_EQ(slider->getValue(), 2.75f);
    slider->setEnabled(false);
    // This drag would give the minimum, 2, if the slider still took input.
    slider->dragThumbTo(Point(0, 10));
    EXPECT_FLOAT_EQ(slider->getValue(), 2.75f);
}

}  // namespace

namespace {

class Scale9SpriteTest : public uitest::UiTest {};

TEST_F(Scale9SpriteTest, PreferredSizeAndCapInsetsFromFileOrFrame) {
    // Both sides divide by three, so the default insets come out as whole numbers.
    TextureCache::instance().setPlaceholderSize("InterfaceUI/ControlPic/gainBg.png", Size(90, 60));
    auto* frame = Scale9Sprite::create("InterfaceUI/ControlPic/gainBg.png");
    EXPECT_EQ(frame->getOriginalSize(), Size(90, 60));
    EXPECT_EQ(frame->getContentSize(), Size(90, 60));
    EXPECT_EQ(frame->effectiveCapInsets(), Rect(30, 20, 30, 20));  // none set: the middle third
    frame->setPreferredSize(Size(500, 400));
    EXPECT_EQ(frame->getContentSize(), Size(500, 400));
    // The rectangle is the stretching middle, not four margins: 10 + 70 leaves 10 at the right,
    // and 10 + 40 leaves 10 on the remaining side.
    frame->setCapInsets(Rect(10, 10, 70, 40));
    EXPECT_EQ(frame->effectiveCapInsets(), Rect(10, 10, 70, 40));
    EXPECT_EQ(frame->textureName(), "InterfaceUI/ControlPic/gainBg.png");

    Texture2D* sheet = TextureCache::instance().addImage("sheet.png");
    // The frame must be in the cache before the sprite asks for it by name; the sprite then takes
    // its size from the frame's rectangle, not from the sheet.
    SpriteFrameCache::instance().addSpriteFrame(SpriteFrame::create("box.png", sheet, Rect(0, 0, 40, 30)), "box.png");
    auto* fromFrame = Scale9Sprite::createWithSpriteFrameName("box.png", Rect(5, 5, 30, 20));
    EXPECT_EQ(fromFrame->getContentSize(), Size(40, 30));
    EXPECT_EQ(fromFrame->frameName(), "box.png");
    // An unknown name still gives a sprite, with an empty size and the name kept, so callers can't
    // detect the miss by testing for null.
    auto* missing = Scale9Sprite::createWithSpriteFrameName("nothing.png");
    EXPECT_EQ(missing->getContentSize(), Size());
    EXPECT_EQ(missing->frameName(), "nothing.png");
    // The cache is one shared instance, so "box.png" would otherwise stay visible to later tests.
    SpriteFrameCache::instance().removeAll();

    // An edit box stretches its background to its own size.
    auto* box = EditBox::create(Size(260, 70), Scale9Sprite::create("InterfaceUI/ControlPic/gainBg.png"));
    EXPECT_EQ(box->getBackground()->getContentSize(), Size(260, 70));
}

}  // namespace
