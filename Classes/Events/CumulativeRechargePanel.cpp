/*
 * Builds the page of a recharge activity from a reply: the time left, the gold bought in the
 * period and a scrolling list with one row per tier. build() places the fixed pictures, starts the
 * countdown and sets up the list, then hands the tiers to addTier(), which draws a row and its
 * claim state. When a tier's first award is a card with a row in the global card table, addTier()
 * also calls showPrize() to draw that card large. Buttons report to the ActivityLayer screen, and
 * awardClaimed() later changes the picture on a claim button.
 */
#include "Events/CumulativeRechargePanel.h"

#include "Events/ActivityLayer.h"
#include "Events/ActivityRules.h"
#include "Frame/Globals.h"
#include "Frame/TableRow.h"
#include "Other/Layout.h"
#include "Other/MyMenu.h"
#include "Other/MyScrollView.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {
using panelparts::cornerPicture;
using panelparts::easedTop;
using panelparts::picture;
using panelparts::top;
using panelparts::windowWidth;
const char* const kTitle = "InterfaceUI/ActivityPic/CumulativeRechargeTitel.png";
const char* const kBoard = "InterfaceUI/ActivityPic/ActivitiesBasemap1.png";
const char* const kCountdownPlate = "InterfaceUI/ActivityPic/CountdownRecharge.png";
const char* const kDecoration = "InterfaceUI/ActivityPic/RewardDecoration.png";
const char* const kLight = "InterfaceUI/TitlePic/Rotatinglight.png";
const char* const kRowBox = "InterfaceUI/ActivityPic/ActivityListBox.png";
const char* const kGold = "InterfaceUI/ActivityPic/RechargeGold.png";
const char* const kHeadBox[] = {"InterfaceUI/ControlPic/CardHeadBox0.png", "InterfaceUI/ControlPic/CardHeadBox1.png"};
const char* const kNotYet = "InterfaceUI/ActivityPic/NotReceive.png";
const char* const kClaim[] = {"InterfaceUI/ActivityPic/CanReceiving0.png", "InterfaceUI/ActivityPic/CanReceiving1.png"};
const char* const kClaimed = "InterfaceUI/ActivityPic/AlreadyReceiving.png";
constexpr float kLightTurnSeconds = 18;
// These values index the placed pictures, so their order has to match the entries of rows().
// build() finds the light at index 4 this way.
enum Row { kTitleRow, kBoardRow, kPlateRow, kDecorationRow, kLightRow };
std::vector<layout::Row> rows() {
    using panelparts::easedCentre;
    return {
        layout::picture(kTitle, panelparts::topCentre(0, 46)),
        layout::picture(kBoard, easedCentre(7, 660)),
        layout::picture(kCountdownPlate, easedCentre(-10, 340)),
        layout::picture(kDecoration, easedCentre(0, 450), 1),
        layout::picture(kLight, easedCentre(0, 450), 1),
    };
}
constexpr float kListWidth = 560, kListHeight = 370;
// Used for the card picture and for the frame button around it, so that both shrink by the same
// factor.
constexpr float kHeadScale = 0.75f;
constexpr float kStarsAt = 110;
constexpr int kCardReward = 40;
constexpr int kPrizeTag = 41;
}  // namespace

CumulativeRechargePanel* CumulativeRechargePanel::create(ActivityLayer* screen) {
    return eng::makeAutoreleased<CumulativeRechargePanel>(screen);
}

void CumulativeRechargePanel::build(eng::Dictionary* reply) {
    const float cx = windowWidth() / 2;
    const layout::Placed placed = layout::place(this, rows());
    // One turn of 360 degrees in 18 seconds is 20 degrees a second, repeated without end. If the
    // light has no placed node, the page is built without the rotation.
    if (eng::Node* light = placed.at(kLightRow))
        light->runAction(eng::RepeatForever::create(eng::RotateBy::create(kLightTurnSeconds, 360)));

    // Integer division turns the reply's thousandths into whole seconds: 90500 becomes 90.
    countdown_.seconds = reply->int64ForKey("remainDays20") / 1000;
    countdown_.label = panelparts::label("", 24, {cx - 20, easedTop(340)}, this);
    // The label starts out empty, so the refresh comes after both the seconds and the label are
    // set; the screen reaches them through countdown().
    screen()->remainingTimeRefresh();
    panelparts::label(std::to_string(reply->intForKey("goldBoughtPeriod")), 30, {cx + 185, easedTop(356)}, this, 0,
                      {0, 0});

    const eng::Array* tiers = reply->get<eng::Array>("activities");
    if (!tiers) eng::log("CumulativeRechargePanel: the reply has no \"activities\"");
    // Without a tier array the count is 0: the countdown and the gold still appear, above a list
    // with no rows.
    const int count = tiers ? static_cast<int>(tiers->count()) : 0;
    eng::Layer* content = eng::Layer::create();
    content->setContentSize({kListWidth, kRowHeight * static_cast<float>(count)});
    list_ = MyScrollView::create({kListWidth, kListHeight}, content);
    list_->setDirection(kMyScrollViewDirectionVertical);
    list_->setDelegate(screen());
    list_->setPosition({cx - 260, easedTop(918)});
    addChild(list_, 1);
    // Opens the list at its first tier, which lies at the top of the content. Five tiers make the
    // content 650 high and the offset 390 - 650 = -260, so the top edge of the content sits at 390
    // in a view 370 high.
    list_->setContentOffset({0, 390 - kRowHeight * static_cast<float>(count)});
    MyMenu* claims = MyMenu::create();
    layout::menuAtOrigin(claims);
    // The rectangle repeats the position and size given to the list. Whoever moves or resizes the
    // list has to change it here and for the cards menu as well.
    claims->settingVisibleRect(static_cast<int>(cx - 260), static_cast<int>(easedTop(918)), kListWidth, kListHeight);
    content->addChild(claims, 1);
    MyMenu* cards = MyMenu::create();
    layout::menuAtOrigin(cards);
    cards->settingVisibleRect(static_cast<int>(cx - 260), static_cast<int>(easedTop(918)), kListWidth, kListHeight);
    content->addChild(cards, 2);
    for (int i = 0; i < count; ++i) {
        const auto* tier = dynamic_cast<const eng::Dictionary*>(tiers->objectAtIndex(i));
        // y is measured from the bottom of the content, so the index is reversed: three tiers get
        // 260, 130 and 0. An entry that is not a dictionary is skipped, but its row's space stays
        // blank.
        if (tier) addTier(tier, kRowHeight * static_cast<float>(count - 1 - i), content, claims, cards);
    }
}

// Draws one row at height y inside the scrolling content. The pictures go straight into content,
// while the buttons go into the two menus; these share its origin, so the same coordinates work
// for both.
void CumulativeRechargePanel::addTier(const eng::Dictionary* tier, float y, eng::Node* content, MyMenu* claims,
                                      MyMenu* cards) {
    cornerPicture(kRowBox, {0, y + 10}, content);
    cornerPicture(kGold, {30, y + 40}, content);
    panelparts::label(std::to_string(tier->intForKey("param1")), 24, {115, y + 54}, content, 0, {0, 0});
    const eng::Array* awards = tier->get<eng::Array>("awards");
    // Just the first award of a tier is drawn. With a missing or empty award list the row still
    // gets its gold and its status.
    const auto* award = awards && awards->count() ? dynamic_cast<const eng::Dictionary*>(awards->objectAtIndex(0)) : nullptr;
    if (award) {
        const int type = award->intForKey("type"), realId = award->intForKey("realId");
        const std::string icon = ActivityRules::picAddress(type, award->intForKey("paramInt"), realId);
        // A card award without a card id takes the plain icon branch below, with no stars and no
        // button to press.
        if (type == kCardReward && realId != 0) {
            if (eng::Sprite* head = cornerPicture(icon, {210, y + 7}, content)) {
                head->setScale(kHeadScale);
                panelparts::addStars(head, realId, kStarsAt, 10);
            }
            eng::MenuItemImage* box = eng::MenuItemImage::create(kHeadBox[0], kHeadBox[1]);
            box->setAnchorPoint({0, 0});
            box->setScale(kHeadScale);
            box->setPosition({202, y - 3});
            // The card button carries the card's id, while the claim button further down carries
            // the tier's id, so the two handlers read the tag differently.
            box->setTag(realId);
            box->setTarget(screen(), &ActivityLayer::clickingHeadButtonAfter);
            cards->addChild(box);
            if (findRow(cardGlobal_array.get(), realId)) showPrize(realId, tier->intForKey("param1"));
        } else {
            cornerPicture(icon, {220, y + 7}, content);
        }
        panelparts::label(ActivityRules::quantityText(award->intForKey("quantity")), 26, {325, y + 35}, content, 0,
                          {0, 0});
    }
    // Status 0 alone gives a button that can be pressed. -1 (not reached) and 1 (claimed) are
    // plain pictures, and any other value leaves the place empty and is logged.
    switch (tier->intForKey("status")) {
        case -1: cornerPicture(kNotYet, {420, y}, content); break;
        case 0: {
            eng::MenuItemImage* claim = eng::MenuItemImage::create(kClaim[0], kClaim[1]);
            claim->setAnchorPoint({0, 0});
            claim->setPosition({420, y});
            claim->setTag(tier->intForKey("id"));
            claim->setTarget(screen(), &ActivityLayer::serverRequestsReceiveAwards);
            claims->addChild(claim);
            break;
        }
        case 1: cornerPicture(kClaimed, {420, y}, content); break;
        default: eng::log("CumulativeRechargePanel: tier status %d shows nothing", tier->intForKey("status"));
    }
}

void CumulativeRechargePanel::showPrize(int cardId, int gold) {
    // Tiers are drawn from the top down: the last card tier is the one shown large.
    if (prize_) prize_->removeFromParent();
    // The picture, its button and the gold amount all hang on this one node, so removing it clears
    // the whole prize before the next one is drawn.
    prize_ = eng::Node::create();
    addChild(prize_, 2, kPrizeTag);
    const float cx = windowWidth() / 2;
    const eng::Point at{cx + 14, easedTop(468)};
    const std::string icon = ActivityRules::picAddress(kCardReward, 0, cardId);
    if (eng::Sprite* head = picture(icon, at, prize_)) panelparts::addStars(head, cardId, kStarsAt, 10);
    eng::MenuItemImage* box = eng::MenuItemImage::create(kHeadBox[0], kHeadBox[1]);
    box->setPosition(at);
    box->setTag(cardId);
    box->setTarget(screen(), &ActivityLayer::clickingHeadButtonAfter);
    eng::Menu* menu = layout::menuAtOrigin(eng::Menu::create());
    menu->addChild(box);
    prize_->addChild(menu, 3);
    panelparts::label(std::to_string(gold), 28, {cx + 150, easedTop(490)}, prize_, 2);
}

// A claimed tier reads as claimed at once, as the next rebuild would show it.
void CumulativeRechargePanel::awardClaimed(eng::MenuItem* button) {
    panelparts::showButtonPicture(button, kClaimed, kClaimed);
}
