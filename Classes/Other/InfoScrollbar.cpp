/*
 * Steps through the player's waiting notices in a view one line high. init builds the line
 * container, the scroll view around it and the background, then updateScrollingContent stacks the
 * remaining lines from top to bottom and starts a repeating timer; setScrollViewOffset moves the
 * stack up a line per tick. Progress lives in UserInfo's shownNoticeIndex, which both of them use.
 */
#include "Other/InfoScrollbar.h"

#include <algorithm>

#include "Frame/MyListener.h"
#include "Frame/UserInfo.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {
const char* const kBackground = "InterfaceUI/ControlPic/TextDisplayBox.png";
const char* const kStepTimer = "InfoScrollbar::setScrollViewOffset";
const char* const kFont = "Arial";
constexpr float kFontSize = 28;
constexpr float kViewX = 4;
constexpr float kFromTop = 180;
constexpr int kZBackground = 0;
constexpr int kZScrollView = 1;
constexpr int kZLine = 5;

int noticeCount(const UserInfo* player) {
    return player->broadcast ? static_cast<int>(player->broadcast->count()) : 0;
}
}  // namespace

InfoScrollbar* InfoScrollbar::create() { return eng::makeAutoreleased<InfoScrollbar>(); }

InfoScrollbar* InfoScrollbar::addTo(eng::Node* screen, int z) {
    InfoScrollbar* bar = create();
    if (bar) screen->addChild(bar, z);
    return bar;
}

bool InfoScrollbar::init() {
    if (!eng::Layer::init()) return false;
    eng::log("游戏通告滚动层条");
    MyListener::sharedListener()->registry.infoScrollbar = this;
    const UserInfo* player = UserInfo::shareSingleton();
    setVisible(noticeCount(player) > 0 && player->shownNoticeIndex < noticeCount(player));

    const eng::Size window = eng::Director::instance().winSize();
    lineContainer = eng::Layer::create();
    scrollView = MyScrollView::create({kLineWidth, kLineHeight}, lineContainer);
    scrollView->setDirection(kMyScrollViewDirectionVertical);
    scrollView->setDelegate(this);
    scrollView->setPosition(kViewX, window.height - kFromTop);
    scrollView->setTouchEnabled(false);
    addChild(scrollView, kZScrollView);
    eng::Sprite* background = eng::Sprite::create(kBackground);
    background->setAnchorPoint({0.5f, 0});
    background->setPosition(window.width / 2, window.height - kFromTop);
    addChild(background, kZBackground);
    updateScrollingContent();
    return true;
}

InfoScrollbar::~InfoScrollbar() {
    // The timer's lambda holds this, so it must be gone before the bar is.
    unschedule(kStepTimer);
    ScreenRegistry::leave(MyListener::sharedListener()->registry.infoScrollbar, this);
}

void InfoScrollbar::updateScrollingContent() {
    const UserInfo* player = UserInfo::shareSingleton();
    lineContainer->removeAllChildren();
    const int total = noticeCount(player);
    // A stored index outside the list is pulled in: 7 with 5 notices gives first = 5, no lines and
    // no timer.
    const int first = std::min(std::max(player->shownNoticeIndex, 0), total);
    linesLeft = total - first;
    scrollView->setContentSize({kLineWidth, kLineHeight * linesLeft});
    float y = kLineHeight * (linesLeft - 1);
    for (int i = first; i < total; ++i) {
        const std::string text = eng::readString(player->broadcast->objectAtIndex(static_cast<std::size_t>(i)));
        eng::LabelTTF* line = eng::LabelTTF::create(text, kFont, kFontSize);
        line->setPosition(kLineWidth / 2, y + kLineHeight / 2);
        lineContainer->addChild(line, kZLine);
        y -= kLineHeight;
    }
    // With 3 lines the first has its bottom at y = 96 and the offset is 48 * (1 - 3) = -96, which
    // brings it into the view.
    scrollView->setContentOffset({0, kLineHeight * (1 - linesLeft)}, false);
    if (linesLeft > 0) {
        schedule(kStepTimer, [this](float dt) { setScrollViewOffset(dt); }, kLineSeconds);
    }
}

void InfoScrollbar::setScrollViewOffset(float) {
    // linesLeft counts the line on show. From 3, the offset goes to 48 * (2 - 3) = -48 for the
    // second line, then to 0 for the third; the step from 1 moves the last line out and hides the
    // bar.
    const int before = linesLeft;
    linesLeft = before - 1;
    scrollView->setContentOffsetInDuration({0, kLineHeight * (2 - before)}, MyScrollView::kAnimatedMoveSeconds);
    UserInfo* player = UserInfo::shareSingleton();
    // A notice counts as shown when its 5 s are over, so one cut short by a screen change starts
    // again on the next bar.
    player->shownNoticeIndex = std::min(player->shownNoticeIndex + 1, noticeCount(player));
    eng::log("+++++++%d", player->shownNoticeIndex);
    if (linesLeft <= 0) {
        unschedule(kStepTimer);
        setVisible(false);
    }
}
