/*
 * Lays out a wallet bar from a table row and fills its numbers from UserInfo. initWithStyle picks
 * the row with rowOf and turns its places into window points with resolve, first the background,
 * then the two number labels, then whatever is measured from them. All three labels exist in every
 * style, hidden where the row says so, so the refresh methods need no test for the style. The
 * labels do not follow UserInfo by themselves: a refresh method has to be called after a value
 * changes.
 */
#include "Other/WalletBar.h"

#include <cstdio>

#include "Frame/GlobalHelpers.h"
#include "Frame/MyListener.h"
#include "Frame/UserInfo.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Sprite.h"

namespace {
const char* const kFont = "Arial";
const char* const kRechargeNormal = "InterfaceUI/ControlPic/rechargeGold0.png";
const char* const kRechargePressed = "InterfaceUI/ControlPic/rechargeGold1.png";
constexpr float kRechargeTouchWidth = 200;

// A position measured from the window's right/top edges or from the background's position.
enum class From { WindowLeftBottom, WindowRightTop, WindowCentreTop, Background, GoldLabel, CopperLabel };

// An offset from a base point, turned into a window point by resolve. A base other than the window
// must have been resolved before.
struct Place {
    From from;
    float dx, dy;
    // On a window 1136 high this lowers the point by (1136 - 960) / 10 = 17.6; at 960 it changes
    // nothing.
    bool tallShift;     // also lowered by (h - 960) / 10
    float fontSize;     // > 0: the gffy font-size correction is applied
};

// One style's layout. Places belonging to a part that the row switches off are fillers and are not
// read, except that the gold place is resolved even when its label stays hidden.
struct StyleRow {
    int style;
    const char* background;
    eng::Point bgAnchor;
    Place bg;
    bool bgVisible;
    float labelSize;
    bool labelsLeftAnchored;
    Place gold;
    bool goldVisible;
    Place copper;
    Place power;
    bool powerVisible;
    bool hasRecharge;
    Place recharge;
    bool copperBlank;   // a blank 200-wide item over the copper number that swallows taps
};

// Places measured from the background move with it, so shifting such a bar means changing its bg
// place only. Styles 3 to 5 measure their numbers from the window instead, and there the
// background and each label have to be moved together.
const StyleRow kStyles[] = {
    {1, "InterfaceUI/ControlPic/CoinsAnGoldBg.png", {1, 0}, {From::WindowRightTop, 0, -104, false, 0}, false, 26, true,
     {From::WindowRightTop, -325, -24, false, 26}, true, {From::WindowRightTop, -145, -24, false, 26},
     {From::WindowRightTop, 0, 0, false, 0}, false, true, {From::GoldLabel, -68, 0, false, 0}, true},
    {2, "InterfaceUI/ControlPic/moneyBg1.png", {0.5f, 0.5f}, {From::WindowCentreTop, 95, -120, false, 0}, true, 24, true,
     {From::Background, -110, -1.5f, false, 24}, true, {From::Background, 60, -1.5f, false, 24},
     {From::Background, 0, 0, false, 0}, false, true, {From::Background, -180.5f, 0, false, 0}, false},
    {3, "InterfaceUI/ActivityPic/ActivitiesCoins.png", {1, 0}, {From::WindowRightTop, -3, -138, false, 0}, true, 26, false,
     {From::WindowRightTop, -276, -119, false, 0}, true, {From::WindowRightTop, -90, -119, false, 0},
     {From::WindowRightTop, 0, 0, false, 0}, false, false, {From::Background, 0, 0, false, 0}, false},
    {4, "InterfaceUI/ActivityPic/ActivitiesCoins.png", {1, 0}, {From::WindowRightTop, -70, -140, true, 0}, true, 26, false,
     {From::WindowRightTop, -310, -124, true, 0}, true, {From::WindowRightTop, -140, -124, true, 0},
     {From::WindowRightTop, 0, 0, false, 0}, false, false, {From::Background, 0, 0, false, 0}, false},
    {5, "InterfaceUI/ControlPic/CoinsAnGoldBg.png", {1, 0}, {From::WindowLeftBottom, 0, 0, false, 0}, false, 26, false,
     {From::WindowRightTop, 0, 0, false, 0}, false, {From::WindowRightTop, -80, -76, false, 0},
     {From::WindowRightTop, 0, 0, false, 0}, false, false, {From::Background, 0, 0, false, 0}, false},
    {6, "InterfaceUI/Mall/goldBg.png", {0.5f, 0.5f}, {From::WindowCentreTop, 0, -70, false, 0}, true, 26, false,
     {From::Background, -140, 2, false, 26}, true, {From::Background, 60, 2, false, 26},
     {From::Background, 205, 2, false, 26}, true, true, {From::Background, -253, 0, false, 0}, false},
    {7, "InterfaceUI/ControlPic/moneyBg.png", {0.5f, 0.5f}, {From::WindowCentreTop, 0, -110, false, 0}, true, 26, true,
     {From::Background, -130, 0, false, 26}, true, {From::Background, 60, 0, false, 26},
     {From::Background, 0, 0, false, 0}, false, true, {From::Background, -202, 0, false, 0}, false},
};

// Looks a row up by its style number, not by its index, so the rows may be reordered as long as
// the fallback style stays first.
const StyleRow& rowOf(int style) {
    for (const StyleRow& row : kStyles) {
        if (row.style == style) return row;
    }
    return kStyles[0];
}

// The points already resolved, on which later places build. They hold the final positions, with
// the height shift and the font correction included.
struct Anchors {
    eng::Point background, gold, copper;
};

// Style 4's gold label on a 640 by 1136 window: the base is (640, 1136), the offset gives (330,
// 1012), and the height shift lowers it to (330, 994.4). Its font size is 0, so gffy is left out.
eng::Point resolve(const Place& place, const Anchors& anchors) {
    const eng::Size window = eng::Director::instance().winSize();
    eng::Point base;
    switch (place.from) {
        case From::WindowLeftBottom: base = {0, 0}; break;
        case From::WindowRightTop: base = {window.width, window.height}; break;
        case From::WindowCentreTop: base = {window.width / 2, window.height}; break;
        case From::Background: base = anchors.background; break;
        case From::GoldLabel: base = anchors.gold; break;
        case From::CopperLabel: base = anchors.copper; break;
    }
    float y = base.y + place.dy;
    if (place.tallShift) y -= (window.height - 960) / 10;
    const eng::Point point{base.x + place.dx, y};
    return place.fontSize > 0 ? gffy(point.x, point.y, place.fontSize) : point;
}

// The longest 32-bit value, -2147483648, needs 11 characters and the end mark, so it fits in 16.
std::string goldText(int gold) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", gold);
    return buffer;
}
}  // namespace

bool WalletBar::initWithStyle(int style) {
    if (!eng::Layer::init()) return false;
    const StyleRow& row = rowOf(style);

    eng::Sprite* background = eng::Sprite::create(row.background);
    coinLabel = eng::LabelTTF::create("", kFont, row.labelSize);
    goldLabel = eng::LabelTTF::create("", kFont, row.labelSize);
    powerLabel = eng::LabelTTF::create("", kFont, row.labelSize);
    powerLabel->setVisible(false);
    menu_ = eng::Menu::create();
    menu_->setPosition(0, 0);
    menu_->setAnchorPoint({0, 0});
    // The menu is added at z 1, above the background and labels, so the button's picture is drawn
    // over them.
    addChild(menu_, 1);

    Anchors anchors;
    background->setAnchorPoint(row.bgAnchor);
    // The background comes first because labels and buttons may be measured from it. No row
    // measures the background from itself, so the empty anchors passed here are not used.
    anchors.background = resolve(row.bg, anchors);
    background->setPosition(anchors.background);
    background->setVisible(row.bgVisible);
    if (row.labelsLeftAnchored) {
        goldLabel->setAnchorPoint({0, 0.5f});
        coinLabel->setAnchorPoint({0, 0.5f});
    }
    // Both numbers are fixed before the recharge button, since style 1 measures the button from
    // the gold label and its blank item from the copper one.
    anchors.gold = resolve(row.gold, anchors);
    anchors.copper = resolve(row.copper, anchors);
    goldLabel->setPosition(anchors.gold);
    goldLabel->setVisible(row.goldVisible);
    coinLabel->setPosition(anchors.copper);
    if (row.powerVisible) {
        powerLabel->setPosition(resolve(row.power, anchors));
        powerLabel->setVisible(true);
    }
    if (row.hasRecharge) {
        rechargeItem = eng::MenuItemImage::create(kRechargeNormal, kRechargePressed,
                                                  eng::bindWeak(this, &WalletBar::onClickCharge));
        rechargeItem->setAnchorPoint({0, 0.5f});
        rechargeItem->setPosition(resolve(row.recharge, anchors));
        // The height is read before the size is replaced, so only the width changes. With the
        // anchor at the left edge, the added width reaches right, over the number.
        const float buttonHeight = rechargeItem->getContentSize().height;
        rechargeItem->setContentSize({kRechargeTouchWidth, buttonHeight});
        menu_->addChild(rechargeItem);
        if (row.copperBlank) {
            // The blank has no callback, so a tap on it does nothing. It reaches from 25 left of
            // the copper label's position to 175 right of it, and is as high as the button.
            eng::MenuItem* blank = eng::MenuItem::createWithSize({kRechargeTouchWidth, buttonHeight});
            blank->setAnchorPoint({0, 0.5f});
            blank->setPosition(anchors.copper.x - 25, anchors.copper.y);
            menu_->addChild(blank);
        }
    }
    // The background goes in before the labels; added later at the same z-order, it would be drawn
    // over them.
    addChild(background);
    addChild(coinLabel);
    addChild(goldLabel);
    addChild(powerLabel);
    refreshCoinQty();
    refreshGoldQty();
    refreshPowerQty();
    return true;
}

void WalletBar::refreshCoinQty() { coinLabel->setString(numConver(UserInfo::shareSingleton()->copper)); }
void WalletBar::refreshGoldQty() { goldLabel->setString(goldText(UserInfo::shareSingleton()->gold)); }
// The value shown as vigour is the player's dices field.
void WalletBar::refreshPowerQty() { powerLabel->setString(numConver(UserInfo::shareSingleton()->dices)); }

void WalletBar::onClickCharge(eng::Object*) {
    eng::log("charge");
    MyListener::sharedListener()->toRechargeScene(nullptr);
}
