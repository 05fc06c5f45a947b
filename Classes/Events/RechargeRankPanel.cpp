/*
 * Shows the recharge ranking: the prize card with its countdown, a scrolling list of the rankers,
 * the player's own line at the bottom and a switch that hides or shows the player's name. build()
 * fills all of it from one reply. The hide flag is kept on the screen, not in the panel: build()
 * takes it from the reply when it is there, and the switch flips it and sends it to the server.
 */
#include "Events/RechargeRankPanel.h"

#include "Events/ActivityLayer.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/RequestParam.h"
#include "Other/Layout.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ScrollView.h"

namespace {
using panelparts::picture;
using panelparts::top;
using panelparts::windowWidth;
// In each of these pairs the first picture is the normal one and the second the pressed one.
const char* const kHeadBox[] = {"InterfaceUI/ControlPic/CardHeadBox0.png", "InterfaceUI/ControlPic/CardHeadBox1.png"};
const char* const kRecharge[] = {"InterfaceUI/ActivityPic/RankedMenu0.png", "InterfaceUI/ActivityPic/RankedMenu1.png"};
const char* const kHide[] = {"InterfaceUI/ActivityPic/Hide0.png", "InterfaceUI/ActivityPic/Hide1.png"};
const char* const kShow[] = {"InterfaceUI/ActivityPic/Show0.png", "InterfaceUI/ActivityPic/Show1.png"};
const char* const kHead = "OtherPic/CardsHeadPic/h%d.pvr.ccz";
const char* const kLight = "InterfaceUI/TitlePic/Rotatinglight.png";
const char* const kDivider = "InterfaceUI/ActivityPic/Boundary.png";
const char* const kOwnStrip = "InterfaceUI/ActivityPic/RankStrip.png";
const char* const kHideTag = "gu!hideName";
constexpr float kRowHeight = 50;
constexpr float kListBottom = 78;
constexpr float kLightTurnSeconds = 18;
// Positions of the first entries of rows(), used to find the placed pictures again. The two orders
// must match: a picture inserted among the first six needs an entry here too, or the scaling and
// the turning hit the wrong picture. The pictures after them are not looked up.
enum Row { kTitleRow, kCountdownRow, kPrizesRow, kLightRow, kBarRow, kAddRow };
std::vector<layout::Row> rows() {
    using panelparts::topCentre;
    // The separators at 30% and 70% of the width cut the heading into three columns, and the
    // labels stand at their middles: 15%, 50% and 85%.
    const float w = panelparts::windowWidth();
    return {
        layout::picture("InterfaceUI/ActivityPic/RechargeRankedTitel.png", topCentre(0, 46)),
        layout::picture("InterfaceUI/ActivityPic/RankedCountdown.png", topCentre(-140, 308)),
        layout::picture("InterfaceUI/ActivityPic/PrizesBasemap.png", topCentre(0, 477)),
        layout::picture(kLight, topCentre(85, 450)),
        layout::picture("InterfaceUI/ActivityPic/NavigationBar.png", topCentre(0, 660)),
        layout::picture("InterfaceUI/ActivityPic/addAward.png", topCentre(102, 502), 9),
        layout::picture("InterfaceUI/ActivityPic/Separated.png", {0.3f * w, 660}).fromTopLeft(),
        layout::picture("InterfaceUI/ActivityPic/Separated.png", {0.7f * w, 660}).fromTopLeft(),
        layout::picture("InterfaceUI/ActivityPic/RankedLabel1.png", {0.15f * w, 660}).fromTopLeft(),
        layout::picture("InterfaceUI/ActivityPic/RankedLabel2.png", {0.5f * w, 660}).fromTopLeft(),
        layout::picture("InterfaceUI/ActivityPic/RankedLabel3.png", {0.85f * w, 660}).fromTopLeft(),
    };
}

// Passes a null sprite through, so that the result of picture() can be wrapped directly.
eng::Sprite* scaled(eng::Sprite* sprite, float scale) {
    if (sprite) sprite->setScale(scale);
    return sprite;
}
}  // namespace

RechargeRankPanel* RechargeRankPanel::create(ActivityLayer* screen) {
    return eng::makeAutoreleased<RechargeRankPanel>(screen);
}

// The number of whole rows that fit between the 670 points above the list and the 90 below it; a
// part row is dropped. A window 960 high gives 200 / 50 = 4, one 1136 high gives 376 / 50 = 7.
int RechargeRankPanel::visibleRows(float windowHeight) {
    return static_cast<int>((windowHeight - 670 - 90) / kRowHeight);
}

void RechargeRankPanel::build(eng::Dictionary* reply) {
    addPictures();
    // The reply counts in milliseconds; the division drops the part second.
    countdown_.seconds = reply->int64ForKey("remainDays90") / 1000;
    addPrize(reply->intForKey("awardCard90"));
    countdown_.label = panelparts::label("", 20, {windowWidth() / 2 - 90, top(310)}, this);
    // Must follow both countdown assignments: the label is created without text, and the screen is
    // asked for the refresh once the time and the label are in place.
    screen()->remainingTimeRefresh();
    addStanding(reply->get<eng::Array>("rankers"));
    addOwnLine(reply->get<eng::Dictionary>("myRank"));
    // Without "ifSwitch" the screen keeps the choice it already had. The switch's pictures are
    // picked after this, so they show the final value.
    if (reply->hasKey("ifSwitch")) screen()->hideName = reply->intForKey("ifSwitch");
    const char* const* pictures = screen()->hideName == 1 ? kHide : kShow;
    switch_ = eng::MenuItemImage::create(pictures[0], pictures[1]);
    switch_->setPosition({windowWidth() - 50, 30});
    switch_->setTarget(this, &RechargeRankPanel::ifHideRankName);
    eng::Menu* menu = layout::menuAtOrigin(eng::Menu::create());
    menu->addChild(switch_);
    addChild(menu, 1);
}

void RechargeRankPanel::addPictures() {
    const layout::Placed placed = layout::place(this, rows());
    if (eng::Node* plate = placed.at(kCountdownRow)) plate->setScale(0.7f);
    if (eng::Node* add = placed.at(kAddRow)) add->setScale(0.8f);
    if (eng::Node* light = placed.at(kLightRow)) {
        light->setScale(0.5f);
        // One full turn in 18 seconds, repeated without end.
        light->runAction(eng::RepeatForever::create(eng::RotateBy::create(kLightTurnSeconds, 360)));
    }
}

// Puts the prize card's head and its frame at the same point. The frame is the button, with the
// card id in its tag, and is added after the head so that it lies over it. The recharge button
// shares the menu.
void RechargeRankPanel::addPrize(int cardId) {
    const float cx = windowWidth() / 2;
    const eng::Point at{cx + 85, top(450)};
    // The stars are children of the head, so without a head picture they are left out as well.
    if (eng::Sprite* head = scaled(picture(numberedName(kHead, cardId), at, this, 1), 0.7f))
        panelparts::addStars(head, cardId, 114, 10);
    eng::Menu* menu = layout::menuAtOrigin(eng::Menu::create());
    addChild(menu, 1);
    eng::MenuItemImage* box = eng::MenuItemImage::create(kHeadBox[0], kHeadBox[1]);
    box->setScale(0.7f);
    box->setPosition(at);
    box->setTag(cardId);
    box->setTarget(screen(), &ActivityLayer::clickingHeadButtonAfter);
    menu->addChild(box);
    eng::MenuItemImage* recharge = eng::MenuItemImage::create(kRecharge[0], kRecharge[1]);
    recharge->setScale(0.7f);
    recharge->setPosition({windowWidth() - 70, top(310)});
    recharge->setTarget(screen(), &ActivityLayer::clickRechargeAfter);
    menu->addChild(recharge);
}

// Lists the rankers in the order of the reply, in a view that is a whole number of rows high. A
// null array gives an empty list.
void RechargeRankPanel::addStanding(const eng::Array* rankers) {
    const float w = windowWidth();
    const int rows = visibleRows(eng::Director::instance().winSize().height);
    const int count = rankers ? static_cast<int>(rankers->count()) : 0;
    const float viewHeight = kRowHeight * static_cast<float>(rows);
    // The content is never lower than the view, so a short list still starts at the top. With 4
    // visible rows, 10 rankers make a content of 500 in a view of 200.
    const float height = rows >= count ? viewHeight : kRowHeight * static_cast<float>(count);
    eng::Layer* content = eng::Layer::create();
    content->setContentSize({w, height});
    standing_ = eng::ScrollView::create({w, viewHeight}, content);
    standing_->setDirection(eng::ScrollViewDirection::Vertical);
    standing_->setTouchPriority(kListPriority);
    standing_->setPosition({0, kListBottom});
    addChild(standing_, 2);
    // The content's origin is its lower edge, so a long list has to be moved down to open at first
    // place: 200 - 500 = -300 in that example.
    if (rows < count) standing_->setContentOffset({0, viewHeight - height});
    for (int i = 0; i < count; ++i) {
        const auto* ranker = dynamic_cast<const eng::Dictionary*>(rankers->objectAtIndex(i));
        if (!ranker) continue;
        // Counted down from the content's top: with a height of 500 the rows stand at 460, 410,
        // 360 and so on.
        const float y = height - 40 - kRowHeight * static_cast<float>(i);
        // The place is the position in the array, not a field of the entry, so an entry that is
        // skipped still uses up its number.
        panelparts::label(std::to_string(i + 1), 24, {0.12f * w, y}, content, 0, {0, 0});
        panelparts::label(ranker->stringForKey("nickname"), 24, {0.42f * w, y}, content, 0, {0, 0});
        panelparts::label(std::to_string(ranker->intForKey("gold")), 24, {0.75f * w, y}, content, 0, {0, 0});
        picture(kDivider, {w / 2, y - 10}, content);
    }
}

void RechargeRankPanel::addOwnLine(const eng::Dictionary* mine) {
    const float w = windowWidth();
    // The strip is drawn even when the reply has no line for the player; only the texts are left
    // out.
    panelparts::cornerPicture(kOwnStrip, {0, 0}, this);
    if (!mine) return;
    panelparts::label(std::to_string(mine->intForKey("rank")), 28, {0.08f * w, 15}, this, 0, {0, 0});
    panelparts::label(mine->stringForKey("nickname"), 28, {0.42f * w, 15}, this, 0, {0, 0});
    panelparts::label(std::to_string(mine->intForKey("gold")), 28, {0.7f * w, 15}, this, 0, {0, 0});
}

// Changes the button and the flag at once, without waiting for the server, and then reports the
// new value.
void RechargeRankPanel::ifHideRankName(eng::Object* sender) {
    const int hidden = screen()->hideName;
    // Chosen from the old flag, so the pictures are those of the state being entered: a hidden
    // name gets the show pair, which is also what build() picks for 0.
    const char* const* pictures = hidden != 0 ? kShow : kHide;
    panelparts::showButtonPicture(dynamic_cast<eng::MenuItem*>(sender), pictures[0], pictures[1]);
    // A value other than 0 counts as hidden, so after a press the flag is 0 or 1.
    screen()->hideName = hidden != 0 ? 0 : 1;
    MyListener* l = MyListener::sharedListener();
    l->registry.activityLayer = screen();
    RequestParam params;
    // Reads the flag after the flip; built earlier, the request would send the old choice.
    params.addParam("isHideName", std::to_string(screen()->hideName));
    // The same tag ends the address and names the request.
    l->sendRequest(serverUrl_str + kHideTag, kHideTag, true, params.toString("&"));
}
