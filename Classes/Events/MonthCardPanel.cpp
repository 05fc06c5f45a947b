/*
 * Builds the month card page in one of two forms: with days remaining, the card with its day
 * count, a renew button and the claim state; otherwise a buy button. The days come from the shared
 * user data, the claim state from the reply's first activity. Renewing and buying go to the
 * activity screen's handler, and buyMonthCard() passes the purchase on to a top-up layer kept out
 * of sight as a child of this panel. Claims are sent through the screen too, and awardClaimed()
 * then changes the button's picture.
 */
#include "Events/MonthCardPanel.h"

#include "Events/ActivityLayer.h"
#include "Frame/MyListener.h"
#include "Frame/UserInfo.h"
#include "Other/Layout.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/ui/LabelAtlas.h"

namespace {
using panelparts::easedTop;
using panelparts::picture;
using panelparts::top;
using panelparts::windowWidth;
const char* const kTitle = "InterfaceUI/ActivityPic/monthlyCardTitel.png";
const char* const kCorner = "InterfaceUI/ActivityPic/MonthCardPic1.png";
const char* const kCard = "InterfaceUI/ActivityPic/MonthCardPic0.png";
const char* const kNoCard = "InterfaceUI/ActivityPic/NoBuyMonthCard.png";
const char* const kRenew[] = {"InterfaceUI/ActivityPic/ykXK0.png", "InterfaceUI/ActivityPic/ykXK1.png"};
const char* const kBuy[] = {"InterfaceUI/ActivityPic/ykGM0.png", "InterfaceUI/ActivityPic/ykGM1.png"};
const char* const kClaim[] = {"InterfaceUI/ActivityPic/ykLQ0.png", "InterfaceUI/ActivityPic/ykLQ1.png"};
const char* const kClaimed = "InterfaceUI/ActivityPic/ykYLQ.png";
const char* const kNotClaimable = "InterfaceUI/ActivityPic/ykWLQ.png";
const char* const kDigits = "InterfaceUI/GuessCardPic/Font.png";
constexpr unsigned kDigitWidth = 23, kDigitHeight = 31;
constexpr float kDigitScale = 1.2f;
const char* const kHintSheet = "InterfaceUI/ActivityPic/btAction.plist";
// Measured within the buy button, since the hint is added as its child and moves along with it.
const eng::Point kHintOnButton{198, 40};
const char* const kClaimTag = "activity!gainYkAward";
const eng::Point kHidden{-1500, -1500};
const std::vector<layout::Row> kRows = {
    layout::picture(kTitle, {80, 28}).fromTopLeft(),
    layout::picture(kCorner, {-80, -80}, 1, layout::kNoTag, {0, 0}),
};
}  // namespace

MonthCardPanel* MonthCardPanel::create(ActivityLayer* screen) { return eng::makeAutoreleased<MonthCardPanel>(screen); }

// The reply must not be null. The list inside it may be missing, empty or start with something
// other than a dictionary; the page is still built.
void MonthCardPanel::build(eng::Dictionary* reply) {
    embeddedTopUp();
    layout::place(this, kRows);
    const eng::Array* entries = reply->get<eng::Array>("activities");
    const auto* first = entries && entries->count() ? dynamic_cast<const eng::Dictionary*>(entries->objectAtIndex(0)) : nullptr;
    const int days = UserInfo::shareSingleton()->ykRemainDays;
    // Without an entry the status is -1, which addCard() shows as not claimable, so no claim
    // button appears on missing data.
    if (days > 0) addCard(days, first ? first->intForKey("status") : -1);
    else addBuyButton();
}

// Safe to call repeatedly: the child's tag serves as the record that the layer exists, so build()
// and buyMonthCard() share one instance. Changing that tag on the child would lead to a second
// layer. Null means that no layer could be made.
eng::Node* MonthCardPanel::embeddedTopUp() {
    if (eng::Node* kept = getChildByTag(ActivityLayer::kEmbeddedTopUpTag)) return kept;
    ScreenLinks& links = MyListener::sharedListener()->links;
    eng::Node* topUp = links.topUpLayer ? links.topUpLayer() : nullptr;
    if (!topUp) return nullptr;
    topUp->setPosition(kHidden);
    addChild(topUp, 0, ActivityLayer::kEmbeddedTopUpTag);
    return topUp;
}

// Answers false when there is no top-up layer, when no purchase link is set, or when the link
// itself reports failure. The order matters, as the link is called only once both are known to
// exist.
bool MonthCardPanel::buyMonthCard() {
    eng::Node* topUp = embeddedTopUp();
    ScreenLinks& links = MyListener::sharedListener()->links;
    return topUp && links.buyMonthCard && links.buyMonthCard(topUp);
}

void MonthCardPanel::addCard(int days, int status) {
    const float cx = windowWidth() / 2;
    picture(kCard, {cx, easedTop(500)}, this);
    eng::Menu* renewMenu = layout::menuAtOrigin(eng::Menu::create());
    addChild(renewMenu, 2);
    eng::MenuItemImage* renew = eng::MenuItemImage::create(kRenew[0], kRenew[1]);
    // The renew and buy buttons share one handler on the screen, so each carries its own tag.
    renew->setTag(ActivityLayer::kRenewMonthCardTag);
    renew->setPosition({cx - 200, easedTop(815)});
    renew->setTarget(screen(), &ActivityLayer::clickRechargeAfter);
    renewMenu->addChild(renew);
    // The sheet's first cell stands for '+', and '0' comes five characters later, so the digits
    // start at the sixth cell. A different start character would show wrong figures.
    eng::LabelAtlas* left = eng::LabelAtlas::create(std::to_string(days), kDigits, kDigitWidth, kDigitHeight, '+');
    if (left) {
        left->setAnchorPoint({0.5f, 0.5f});
        left->setScale(kDigitScale);
        left->setPosition({cx + 55, easedTop(550)});
        addChild(left, 2);
    }
    // The button and both pictures take their place from this one point, so the claim state always
    // appears in the same spot.
    const eng::Point claimAt{cx + 80, easedTop(815)};
    // 0 gives the claim button, 1 the claimed picture, and any other value, including the -1 from
    // build(), the not claimable one.
    if (status == 0) {
        eng::Menu* claimMenu = layout::menuAtOrigin(eng::Menu::create());
        addChild(claimMenu, 1);
        eng::MenuItemImage* claim = eng::MenuItemImage::create(kClaim[0], kClaim[1]);
        claim->setPosition(claimAt);
        claim->setTag(kClaimButtonTag);
        claim->setTarget(this, &MonthCardPanel::clickingMonthCardReceivingAfter);
        claimMenu->addChild(claim);
    } else if (status == 1) {
        picture(kClaimed, {claimAt.x, claimAt.y - 5}, this, 1);
    } else {
        picture(kNotClaimable, claimAt, this, 1);
    }
}

void MonthCardPanel::addBuyButton() {
    const float cx = windowWidth() / 2;
    picture(kNoCard, {cx, easedTop(500)}, this);
    eng::Menu* menu = layout::menuAtOrigin(eng::Menu::create());
    addChild(menu, 2);
    eng::MenuItemImage* buy = eng::MenuItemImage::create(kBuy[0], kBuy[1]);
    buy->setTag(ActivityLayer::kBuyMonthCardTag);
    buy->setPosition({cx, easedTop(815)});
    buy->setTarget(screen(), &ActivityLayer::clickRechargeAfter);
    menu->addChild(buy);
    // The sheet has to be loaded before the animation below looks up its frames by name.
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kHintSheet);
    eng::Sprite* hint = panelparts::loopingFrames("hdlqBt", 7, 0.2f);
    hint->setPosition(kHintOnButton);
    buy->addChild(hint);
}

void MonthCardPanel::clickingMonthCardReceivingAfter(eng::Object* sender) {
    // The cast gives null if the sender is not a menu item.
    screen()->sendClaim(kClaimTag, dynamic_cast<eng::MenuItem*>(sender), false, "");
}

// Only the picture changes; the day count stays as addCard() drew it.
void MonthCardPanel::awardClaimed(eng::MenuItem* button) { panelparts::showButtonPicture(button, kClaimed); }
