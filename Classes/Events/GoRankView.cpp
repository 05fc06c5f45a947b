/*
 * Lists the running rank races in a scroll view, each with a button, the player's rank, its period
 * and a countdown. createList turns a reply into rows and keeps every countdown label with its
 * seconds in countdowns_, which one shared timer works through. A press on a race sends a request,
 * and getDate pushes the detail scene built from a reply. While that scene covers the list, onExit
 * and onEnter measure the time away so the countdowns can catch up.
 */
#include "Events/GoRankView.h"

#include <algorithm>

#include "Events/GoRankDetailView.h"
#include "Events/RankRaceBackdrop.h"
#include "Events/RankRaceRules.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/RequestParam.h"
#include "Other/Layout.h"
#include "Other/MyMenu.h"
#include "Other/MyScrollView.h"
#include "Other/ScreenExits.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItem.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Scale9Sprite.h"

namespace {

const char* const kDetailTag = "activity!listRankersAwards";
const char* const kTick = "GoRankView::updateTime";

const char* const kPanel = "InterfaceUI/GoRankPic/rank_bg2.png";
const char* const kUpArrow = "InterfaceUI/GoRankPic/rank_upArrow.png";
const char* const kDownArrow = "InterfaceUI/GoRankPic/rank_downArrow.png";
const char* const kRaceButton = "InterfaceUI/GoRankPic/Detail/rank_list%dBt1.png";
const char* const kRaceButtonPressed = "InterfaceUI/GoRankPic/Detail/rank_list%dBt2.png";
constexpr float kPanelBelowCentre = 18, kArrowOff = 10, kViewWidth = 555, kViewHeight = 785, kViewLeftOfPanel = 283,
                kViewAboveArrow = 23, kContentWidth = 550, kButtonX = 275;
constexpr int kCloseZ = 5, kListZ = 1, kLabelZ = 2;

// init takes the close button from this list by its index 1, so a row put before it would shift
// that lookup.
std::vector<layout::Row> frameRows(const eng::Size& w) {
    return {
        layout::picture("InterfaceUI/GoRankPic/rank_listTitle.png", {w.width / 2, w.height - 32}),
        layout::button("InterfaceUI/ControlPic/Close2Bt1.png", "InterfaceUI/ControlPic/Close2Bt2.png",
                       {w.width - 45, w.height - 32}, kCloseZ),
    };
}
enum RaceRow { kTimePlateRow, kRankRow, kPeriodRow, kLeftRow };
// The points are taken from y, the middle line of the race's button. The labels start empty and
// createList fills them by the RaceRow indexes, so the order here must match that enum.
std::vector<layout::Row> raceRows(float y) {
    return {
        layout::picture("InterfaceUI/GoRankPic/rank_listTimeBg.png", {385, y - 42}, kLabelZ - 1),
        layout::label("", "Arial", 26, {475, y - 19}, kLabelZ),
        layout::label("", "Arial", 18, {420, y - 47}, kLabelZ),
        layout::label("", "Arial", 18, {475, y - 65}, kLabelZ),
    };
}
void setText(eng::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<eng::LabelTTF*>(node)) label->setString(text);
}
}  // namespace

// Answers a scene even if the view could not be made; it is then empty.
eng::Scene* GoRankView::scene(eng::Dictionary* reply) {
    eng::Scene* scene = eng::Scene::create();
    if (GoRankView* view = create(reply)) scene->addChild(view);
    return scene;
}

GoRankView* GoRankView::create(eng::Dictionary* reply) { return eng::makeAutoreleased<GoRankView>(reply); }

GoRankView::~GoRankView() {
    stopTick();
    ScreenRegistry::leave(listener()->registry.goRankView, this);
}

// content_, view_ and viewHeight_ must be set before createList, which uses all three. The view's
// own registry slot isn't filled here but in requiraActivityDate.
bool GoRankView::init(eng::Dictionary* reply) {
    if (!eng::Layer::init()) return false;
    listener()->registry.coinAnGoldLayer = nullptr;
    rankraces::addBackdrop(this);
    const eng::Size w = eng::Director::instance().winSize();
    const float extra = rankraces::extraHeight();

    eng::Scale9Sprite* panel = eng::Scale9Sprite::create(kPanel);
    const eng::Size panelSize = panel->getContentSize();
    // The panel grows around its centre, half of the extra height at each end; the arrows are
    // placed from the new edges, and the view from the lower arrow.
    panel->setContentSize({panelSize.width, panelSize.height + extra});
    panel->setPosition({w.width / 2, w.height / 2 - kPanelBelowCentre});
    addChild(panel);
    const float panelTop = panel->getPositionY() + (panelSize.height + extra) / 2;
    const float panelBottom = panel->getPositionY() - (panelSize.height + extra) / 2;
    eng::Sprite* up = eng::Sprite::create(kUpArrow);
    up->setPosition({w.width / 2, panelTop + kArrowOff});
    addChild(up);
    eng::Sprite* down = eng::Sprite::create(kDownArrow);
    down->setPosition({w.width / 2, panelBottom - kArrowOff});
    addChild(down);

    const layout::Placed frame = layout::place(this, frameRows(w), layout::MenuPlacement(kCloseZ));
    frame.get<eng::MenuItem>(1)->setTarget(this, &GoRankView::removeLayer);

    viewHeight_ = kViewHeight + extra;
    content_ = eng::Layer::create();
    view_ = MyScrollView::create({kViewWidth, viewHeight_}, content_);
    view_->setDirection(kMyScrollViewDirectionVertical);
    view_->setPosition({panel->getPositionX() - kViewLeftOfPanel, down->getPositionY() + kViewAboveArrow});
    addChild(view_, kListZ);
    createList(reply);
    return true;
}

// Can run again on a filled list. The timer is stopped and countdowns_ emptied before the children
// go, since the entries point to labels that are removed with them.
void GoRankView::createList(eng::Dictionary* reply) {
    stopTick();
    countdowns_.clear();
    content_->removeAllChildren();
    const std::vector<rankraces::Race> races = rankraces::races(reply);
    const float height = rankraces::listHeight(races.size(), viewHeight_);
    content_->setContentSize({kContentWidth, height});
    view_->setContainer(content_);
    // Puts the content's top at the view's top: content 200 higher than the view gives -200.
    view_->setContentOffset({0, viewHeight_ - height});

    eng::Menu* menu = MyMenu::create();
    layout::menuAtOrigin(menu, std::nullopt, kRaceMenuTag);
    content_->addChild(menu);
    for (std::size_t i = 0; i < races.size(); ++i) {
        const rankraces::Race& race = races[i];
        // Rows are centred in strips counted from the top. With strips of 160 and a height of 800,
        // the first two lie at 720 and 560.
        const float y = height - rankraces::kListRowHeight / 2.0f - rankraces::kListRowHeight * static_cast<float>(i);
        const int code = rankraces::pictureCode(race.type);
        eng::MenuItem* button = eng::MenuItemImage::create(numberedName(kRaceButton, code),
                                                           numberedName(kRaceButtonPressed, code));
        button->setPosition({kButtonX, y});
        // selectActivity passes this tag on unchanged as the request's "type", so this sum decides
        // what the server is asked for.
        button->setTag(kRaceButtonBase + code);
        button->setTarget(this, &GoRankView::selectActivity);
        menu->addChild(button);
        const layout::Placed rows = layout::place(content_, raceRows(y));
        setText(rows.at(kRankRow), std::to_string(race.myRank));
        setText(rows.at(kPeriodRow), race.period);
        setText(rows.at(kLeftRow), rankraces::countdown(race.secondsLeft));
        countdowns_.push_back({rows.get<eng::LabelTTF>(kLeftRow), race.secondsLeft});
    }
    // One timer serves all rows. If each race is already at zero, the first tick stops it.
    if (!countdowns_.empty()) {
        ticking_ = true;
        schedule(kTick, [this](float dt) { updateTime(dt); }, 1.0f);
    }
}

void GoRankView::onExit() {
    exitedAt_ = eng::Director::instance().currentTime();
    eng::Layer::onExit();
}

// A negative exitedAt_ means there is no absence to make up for, so the method ends early.
void GoRankView::onEnter() {
    eng::Layer::onEnter();
    if (exitedAt_ < 0) return;
    // Under a pushed detail the list's timer stood still; the races went on.
    const double missed = eng::Director::instance().currentTime() - exitedAt_;
    exitedAt_ = -1;
    // Whole seconds are taken off: after 12.7 seconds away, each race loses 12. A stopped timer
    // needs no catching up, as all its countdowns are at zero.
    if (ticking_ && missed >= 1) countDown(static_cast<long long>(missed));
}

void GoRankView::updateTime(float) { countDown(1); }

// Used by the tick with 1 and by onEnter with the seconds missed. Values stop at zero: taking 12
// from 5 and 90 leaves 0 and 78, and the timer runs on for the second race. It stops once no race
// has time left.
void GoRankView::countDown(long long seconds) {
    bool running = false;
    for (Countdown& countdown : countdowns_) {
        countdown.seconds = std::max(0LL, countdown.seconds - seconds);
        if (countdown.label) countdown.label->setString(rankraces::countdown(countdown.seconds));
        running = running || countdown.seconds > 0;
    }
    if (!running) stopTick();
}

// Clears ticking_ together with the timer, since onEnter relies on that flag to know whether the
// countdowns still run.
void GoRankView::stopTick() {
    unschedule(kTick);
    ticking_ = false;
}

void GoRankView::selectActivity(eng::Object* sender) {
    if (auto* button = dynamic_cast<eng::Node*>(sender)) requiraActivityDate(button->getTag());
}

void GoRankView::requiraActivityDate(int type) {
    RequestParam params;
    params.addParam("type", std::to_string(type));
    listener()->registry.goRankView = this;
    screenexits::sendToGameServer(kDetailTag, true, params.toString("&"));
}

void GoRankView::getDate(eng::Dictionary* reply) {
    if (!reply) return;
    // Done before the detail is built, so textures no longer in use are dropped before its
    // pictures are loaded.
    eng::TextureCache::instance().removeUnusedTextures();
    // Pushing keeps this list alive below the detail; its onExit then notes the time for the
    // catch-up.
    if (eng::Scene* detail = GoRankDetailView::scene(reply)) eng::Director::instance().pushScene(detail);
}

void GoRankView::removeLayer(eng::Object* sender) {
    // Keeps a second press from leaving for the board twice.
    if (leaving_) return;
    leaving_ = true;
    if (auto* button = dynamic_cast<eng::MenuItem*>(sender)) button->setEnabled(false);
    screenexits::backToBoard();
}

void GoRankView::getAwardCallback(eng::Object* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button) return;
    int tag = button->getTag();
    if (tag > 999) tag -= 1000;
    if (button->getTag() > kWrongAwardTag) eng::log("get award item tag was wrong");
    eng::log("GoRankView: award item %d", tag);
}

void GoRankView::emptyCallback(eng::Object*) { eng::log("GoRankView: empty button"); }

// Follows the order of the list, as secondsLeft does, so the same index means the same race in
// both. A label may be null, which countDown allows for too.
std::vector<eng::LabelTTF*> GoRankView::countdownLabels() const {
    std::vector<eng::LabelTTF*> labels;
    for (const Countdown& countdown : countdowns_) labels.push_back(countdown.label);
    return labels;
}

std::vector<long long> GoRankView::secondsLeft() const {
    std::vector<long long> seconds;
    for (const Countdown& countdown : countdowns_) seconds.push_back(countdown.seconds);
    return seconds;
}
