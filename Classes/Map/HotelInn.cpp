/*
 * Offers a row of cards of which the player may recruit one a visit, paying with copper or with a
 * rope. buyButton() and useBalerTwine() set ropeFlag_ and ask, buyCard() sends the request for
 * either, and buyCallBack() settles the payment, opens the reward popup and clears the card away.
 * Without a rope the path turns to buyBalerTwine(), defineBuyProps() and buyBalerTwineCallBack().
 * A card's place, counted from 1, ties it all together: it is the tag of the face and the detail
 * button, the offset of the price plate's tag and the value of selection_, where 0 means none.
 */
#include "Map/HotelInn.h"

#include <string>
#include <vector>

#include "Frame/CardLevelUp.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/GlobalNodeHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/PlayerStock.h"
#include "Frame/RequestParam.h"
#include "Frame/UserInfo.h"
#include "Map/MainMapLayer.h"
#include "Map/PlaceScreenShape.h"
#include "Map/WildCaseRetry.h"
#include "Other/CardLayer.h"
#include "Other/CoinAnGoldLayer.h"
#include "Other/GainBoxLayer.h"
#include "Other/Layout.h"
#include "Other/RecruitingCounter.h"
#include "Other/WarnBox.h"
#include "engine/base/Log.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {

// ---- Layout (design points unless said otherwise) ----
enum Row { kDialogRow, kBackdropRow, kCloseRow, kRopeRow, kRecruitRow };
// The order must match enum Row, since init() fetches the dialog and the buttons by those indexes.
const std::vector<layout::Row> kRows = {
    layout::picture("InterfaceUI/TitlePic/KeZhanDialog.png", {125, 760}).inDesign(),
    layout::picture("InterfaceUI/ControlPic/Backdrop6.png", {320, 460}).inDesign(),
    layout::button("InterfaceUI/ControlPic/Close0.png", "InterfaceUI/ControlPic/Close1.png", {40, 39}).fromTopRight(),
    layout::button("InterfaceUI/ControlPic/useKunBt1.png", "InterfaceUI/ControlPic/useKunBt2.png", {170, 245}).inDesign(),
    layout::button("InterfaceUI/ControlPic/Buy1Bt1.png", "InterfaceUI/ControlPic/Buy1Bt2.png", {470, 234}).inDesign(),
};
const char* const kBackground = "InterfaceUI/ControlPic/InterfaceBg1.png";
const char* const kTitle = "InterfaceUI/TitlePic/KeZhanTitle.png";
const char* const kPropsBg = "InterfaceUI/TitlePic/KeZhanPropsBg.png";
// Measured from the dialog's position: half the plate's width is added to the inset, so its left
// edge lies 30 to the right of that point.
constexpr float kPropsBgInset = 30, kPropsBgRise = 5;
const eng::Point kRopeCountFromButton{-72, 30};
constexpr float kRopeCountFont = 18, kRopeCountLine = 20;
constexpr int kWalletStyle = 2;

// One offered card i: its face, its mark when new to the player, its price and detail button.
constexpr float kFaceX = 29, kFaceStep = 190, kFaceY = 387, kFaceScale = 1.2f;
const eng::Point kHookShift{-50, -50};
const char* const kNewMark = "InterfaceUI/ControlPic/newIcon1.png";
constexpr float kNewMarkScale = 0.83f, kNewMarkX = 12, kNewMarkAbove = 2;
constexpr int kNewMarkZ = 110;
const char* const kDetailNormal = "InterfaceUI/ControlPic/detailBt1.png";
const char* const kDetailPressed = "InterfaceUI/ControlPic/detailBt2.png";
// The step equals kFaceStep, which keeps each button with its card: the third card (i = 2) has its
// face at x 409 and its button at x 565.
constexpr float kDetailX = 185, kDetailStep = 190, kDetailY = 597;
constexpr int kTutorialZ = 100, kPopupZ = 101;

// ---- Texts ----
const char* const kNoSelection = "您还未选择卡牌";
const char* const kOnePerVisit = "每次只能购买一张卡牌,您已经购买过了";
const char* const kConfirmCopper = "确定要购买吗?";
const char* const kNoCopper = "您的的铜钱不够";
const char* const kConfirmRope = "使用捆仙绳就可以不花费铜钱,确定要捆吗?";
// The price stands in this text as a fixed figure while defineBuyProps() tests kRopeGold, so a
// change of price touches both.
const char* const kBuyRope = "购买捆仙绳需要花费180元宝,您确定要购买么?";
const char* const kNoGold = "您的元宝数量不够,是否前往充值?";
const char* const kChooseFirst = "请先选择卡牌";
const char* const kRopeLost = "网络异常,请重新捆绑";

// ---- Tutorial and codes ----
constexpr int kTutorialRopeStep = 17;
// Stored in newbieLayoutId_int once a recruit by rope has succeeded at step 17.
constexpr int kTutorialAfterRope = 18;
constexpr int kRewardTitle = 7;

// Looked up afresh in the player's treasures at each call; nothing is cached, so the label is only
// as new as the last showRopeCount().
int ropesHeld() { return WildCaseRetry::heldQuantity(UserInfo::shareSingleton()->userTreasures.get(), HotelInn::kRope); }
}  // namespace

eng::Scene* HotelInn::scene(eng::Array* cards) {
    eng::Scene* scene = eng::Scene::create();
    if (HotelInn* inn = create(cards)) scene->addChild(inn);
    return scene;
}

HotelInn* HotelInn::create(eng::Array* cards) { return eng::makeAutoreleased<HotelInn>(cards); }

HotelInn::~HotelInn() {
    ScreenRegistry::leave(listener()->registry.hotelInn, this);
    listener()->removeTexturesScheduler();
}

// Joins each offer with its entry in the card table and returns the cards in the order of the
// offers. Null offers give an empty array, and entries that are no dictionary are passed over.
eng::Array* HotelInn::offeredCards(const eng::Array* offers, const eng::Array* cardTable) {
    eng::Array* result = eng::Array::create();
    if (!offers) return result;
    for (const auto& item : *offers) {
        const auto* offer = dynamic_cast<const eng::Dictionary*>(item.get());
        if (!offer) continue;
        const int id = offer->intForKey("id");
        const eng::Dictionary* cardTemplate = CardLevelUp::findTemplate(cardTable, id);
        if (!cardTemplate) {
            // The following offers move up one place.
            eng::log("客栈：卡牌 %d 不在卡牌表中", id);
            continue;
        }
        // The hierarchy, price and activity mark belong to this visit's offer, so they go into a
        // copy and leave the shared card table as it is.
        eng::Dictionary* card = copyOtherDic(cardTemplate);
        // An empty dictionary still takes up its place, so the cards after it keep their numbers.
        if (!card) card = eng::Dictionary::create();
        card->setDouble(offer->intForKey("hierarchy"), "hierarchy");
        // The price and the activity mark are set only when the offer has them; otherwise whatever
        // the template holds stays.
        if (eng::Object* price = offer->objectForKey("price")) card->setObject(price, "price");
        if (eng::Object* activity = offer->objectForKey("isActivityCard")) card->setObject(activity, "isActivityCard");
        result->addObject(card);
    }
    return result;
}

// The offers are resolved before anything is drawn, because the cards are added from offeredCards_
// and later lookups use the same array by place.
bool HotelInn::init(eng::Array* cards) {
    if (!eng::Layer::init()) return false;
    offeredCards_.reset(offeredCards(cards, cardGlobal_array.get()));

    PlaceScreenShape::addNoticeBar(this);
    global_createBg_title(this, kBackground, kTitle);
    const layout::Placed placed = layout::place(this, kRows, layout::MenuPlacement(0, 0));
    if (CoinAnGoldLayer* wallet = CoinAnGoldLayer::create(kWalletStyle)) addChild(wallet);
    eng::Node* dialog = placed.at(kDialogRow);
    eng::Sprite* propsBg = eng::Sprite::create(kPropsBg);
    propsBg->setPosition(dialog->getPosition() +
                         eng::Point(kPropsBgInset + propsBg->getContentSize().width / 2, kPropsBgRise));
    addChild(propsBg);

    placed.get<eng::MenuItem>(kCloseRow)->setCallback(eng::bindWeak(this, &HotelInn::menuCloseback));
    placed.get<eng::MenuItem>(kRopeRow)->setCallback(eng::bindWeak(this, &HotelInn::useBalerTwine));
    placed.get<eng::MenuItem>(kRecruitRow)->setCallback(eng::bindWeak(this, &HotelInn::buyButton));

    ropeCount_ = eng::LabelTTF::create("", "Arial", kRopeCountFont);
    const eng::Point rope = placed.at(kRopeRow)->getPosition();
    ropeCount_->setPosition(gffy(rope + kRopeCountFromButton, kRopeCountLine));
    addChild(ropeCount_, 1, kRopeCountTag);
    // The label was created empty; it is filled by the same method that refreshes it after a rope
    // is bought or used.
    showRopeCount();

    detailMenu_ = eng::Menu::create();
    detailMenu_->setPosition(eng::Point(0, 0));
    addChild(detailMenu_, 2, kDetailMenuTag);
    for (std::size_t i = 0; i < offeredCards_->count(); ++i)
        addCard(static_cast<int>(i), offeredCards_->at<eng::Dictionary>(i));

    listener()->registry.hotelInn = this;
    addTutorial();
    return true;
}

// Adds the card at index i with its face, price plate and detail button. The tags use i + 1, which
// leaves 0 free to mean no selection.
void HotelInn::addCard(int i, const eng::Dictionary* card) {
    const int id = card ? card->intForKey("id") : 0;
    if (id == 0) return;  // keeps its place, shows nothing
    const float fi = static_cast<float>(i);
    CardLayer* face = CardLayer::create(id, 0, card->intForKey("hierarchy"), i + 1, 0, 2, false);
    if (face) {
        // buyCallBack() removes the face by this tag after a successful recruit.
        face->setTag(i + 1);
        face->setScale(kFaceScale);
        face->setAnchorPoint(eng::Point(0, 0));
        face->setPosition(layout::designPoint(kFaceX + kFaceStep * fi, kFaceY));
        if (face->cardItem) face->cardItem->setCallback(eng::bindWeak(this, &HotelInn::selectorCard));
        if (face->hookMark) face->hookMark->setPosition(face->hookMark->getPosition() + kHookShift);
        addChild(face, 1);
        // Only a card the player does not own yet gets the mark. As a child of the face it takes
        // on the face's scale: 0.83 times 1.2 is about 1, so it appears at nearly its natural
        // size.
        if (!PlayerStock(*UserInfo::shareSingleton()).ownedCard(id)) {
            eng::Sprite* mark = eng::Sprite::create(kNewMark);
            mark->setScale(kNewMarkScale);
            mark->setAnchorPoint(eng::Point(0, 1));
            // Anchored at its upper left corner, so the mark's top edge stands 2 above the face's.
            mark->setPosition(eng::Point(kNewMarkX, face->getContentSize().height + kNewMarkAbove));
            face->addChild(mark, kNewMarkZ);
        }
    }
    // The tag comes to kPriceGroupTagBase plus the card's place, the sum removeSelected() builds
    // from selection_.
    RecruitingCounter::addPricePlate(this, i, kPriceGroupTagBase + 1 + i, card);

    eng::MenuItemImage* detail = eng::MenuItemImage::create(kDetailNormal, kDetailPressed);
    detail->setCallback(eng::bindWeak(this, &HotelInn::viewCardDetail));
    detail->setTag(i + 1);
    detail->setPosition(layout::designPoint(kDetailX + kDetailStep * fi, kDetailY));
    detailMenu_->addChild(detail);
}

// Does nothing unless a tutorial layout is active and the link can supply an overlay. tutorial_
// may therefore be null, and the later steps test it before use.
void HotelInn::addTutorial() {
    if (newbieLayoutId_int <= 0) return;
    ScreenLinks& links = listener()->links;
    tutorial_ = links.tutorialOverlay ? links.tutorialOverlay(newbieLayoutId_int) : nullptr;
    if (!tutorial_) return;
    addChild(tutorial_, kTutorialZ);
    links.tutorialNextLayout(tutorial_);
}

void HotelInn::showRopeCount() { ropeCount_->setString(numConver(ropesHeld())); }

// Passes on the place of the tapped face along with selection_, the field the buying methods read.
// A sender that is no node counts as place 0.
void HotelInn::selectorCard(eng::Object* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    RecruitingCounter::hookFace(this, item ? item->getTag() : 0, selection_);
}

// Works from the tapped button's own tag and leaves selection_ alone, so a look at one card does
// not change which one is bought. Tag 3 opens entry 2 of offeredCards_.
void HotelInn::viewCardDetail(eng::Object* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    const int n = item ? item->getTag() : 0;
    if (n < 1) {
        listener()->addPopBox(kChooseFirst);
        return;
    }
    const auto* card = offeredCards_->at<eng::Dictionary>(static_cast<std::size_t>(n - 1));
    if (!card) return;
    ScreenLinks& links = listener()->links;
    eng::Node* detail = links.cardDetail ? links.cardDetail(card->intForKey("id"), 0, card->intForKey("hierarchy")) : nullptr;
    if (detail) addChild(detail, 2);
}

// Needs a selection, no earlier purchase this visit and enough copper, in that order. The last
// message also covers a place that holds no card.
void HotelInn::buyButton(eng::Object*) {
    MyListener* l = listener();
    if (selection_ == 0) return l->addPopBox(kNoSelection);
    if (bought_) return l->addPopBox(kOnePerVisit);
    const auto* card = offeredCards_->at<eng::Dictionary>(static_cast<std::size_t>(selection_ - 1));
    // Copper equal to the price is enough.
    if (card && UserInfo::shareSingleton()->copper >= card->intForKey("price")) {
        // buyCard() serves both ways of paying, so the flag has to be cleared here or an earlier
        // try with the rope would still count.
        ropeFlag_ = false;
        l->addWarnBox(kConfirmCopper, eng::bindWeak(this, &HotelInn::buyCard));
        return;
    }
    l->addPopBox(kNoCopper);
}

// Makes the same two tests as buyButton() but none on copper, since the rope pays. With no rope in
// stock it offers to buy one and leaves ropeFlag_ as it was.
void HotelInn::useBalerTwine(eng::Object* sender) {
    MyListener* l = listener();
    if (selection_ == 0) return l->addPopBox(kNoSelection);
    if (bought_) return l->addPopBox(kOnePerVisit);
    if (ropesHeld() > 0) {
        ropeFlag_ = true;
        l->addWarnBox(kConfirmRope, eng::bindWeak(this, &HotelInn::buyCard));
        return;
    }
    buyBalerTwine(sender);
}

void HotelInn::buyBalerTwine(eng::Object*) { listener()->addWarnBox(kBuyRope, eng::bindWeak(this, &HotelInn::defineBuyProps)); }

// Both requests of this screen go through here. The tag serves twice, as the end of the address
// and as the name of the request, and the screen is registered before sending.
void HotelInn::sendRegistered(const char* tag, const std::string& body) {
    listener()->registry.hotelInn = this;
    listener()->sendRequest(serverUrl_str + tag, tag, true, body);
}

void HotelInn::defineBuyProps(eng::Object* sender) {
    eng::KeepAlive alive(this);
    // Exactly kRopeGold is enough. No gold is deducted here; the purchase is settled in
    // buyBalerTwineCallBack().
    if (UserInfo::shareSingleton()->gold >= kRopeGold) {
        RequestParam params;
        params.addParam("proId", std::to_string(kRope));
        sendRegistered(kBuyTag, params.toString("&"));
    } else {
        // The lambda captures nothing of this screen, so it can run whether or not the screen
        // still exists.
        listener()->addWarnBox(kNoGold, [](eng::Object* s) { listener()->toRechargeScene(s); });
    }
    // Closes the box the player has just answered, in both branches; the sender identifies it, so
    // the recharge question put up above is not the one meant.
    WarnBox::closeHolding(sender);
}

void HotelInn::buyCard(eng::Object* sender) {
    eng::KeepAlive alive(this);
    // At tutorial step 17 the recruit counts as one by rope whatever was set before, and the
    // overlay is hidden where otherwise the warn box is closed.
    if (newbieLayoutId_int == kTutorialRopeStep && tutorial_) {
        ropeFlag_ = true;
        listener()->links.tutorialHide(tutorial_);
    } else {
        WarnBox::closeHolding(sender);
    }
    // The test for at least 1 comes first because 0 - 1 turned into an unsigned index would become
    // a huge number.
    const auto* card = selection_ >= 1 ? offeredCards_->at<eng::Dictionary>(static_cast<std::size_t>(selection_ - 1)) : nullptr;
    if (!card) {
        eng::log("客栈：没有选中的卡牌");
        return;
    }
    RequestParam params;
    params.addParam("cardId", std::to_string(card->intForKey("id")));
    // The rope's id is added only when the rope pays; it is the one difference between the two
    // kinds of request.
    if (ropeFlag_) params.addParam("treasureId", std::to_string(kRope));
    const std::string body = params.toString("&");
    eng::log("%s", body.c_str());
    sendRegistered(kRecruitTag, body);
}

// Takes away the detail button and the price plate of the selected card. The face is not included;
// buyCallBack() removes it on success.
void HotelInn::removeSelected() {
    detailMenu_->removeChildByTag(selection_, true);
    removeChildByTag(kPriceGroupTagBase + selection_, true);
    // Reset last, since both removals above build their tags from it.
    selection_ = 0;
}

// Handles the answer to both kinds of recruit, with ropeFlag_ still telling which one was sent.
void HotelInn::buyCallBack(eng::Dictionary* reply) {
    eng::KeepAlive alive(this);
    // A rope request that brought back nothing can be repeated: the method leaves before
    // removeSelected(), so the card stays selected and no rope is used. In the tutorial, step 17
    // is shown again.
    if (ropeFlag_ && (!reply || reply->empty())) {
        if (newbieLayoutId_int == kTutorialRopeStep && tutorial_) listener()->links.tutorialShowStep(tutorial_, kTutorialRopeStep);
        listener()->addPopBox(kRopeLost);
        return;
    }
    if (!reply) return;
    // Success needs "res" to be there and to be 0; asking for the key first keeps a reply without
    // it from passing as success.
    if (reply->objectForKey("res") && reply->intForKey("res") == 0) {
        if (ropeFlag_) {
            // The rope is taken off before showRopeCount() runs below, so the label shows the new
            // number.
            listener()->useProps(kRope, 1);
            if (newbieLayoutId_int == kTutorialRopeStep) newbieLayoutId_int = kTutorialAfterRope;
        } else if (reply->objectForKey("addedCopper") && reply->intForKey("addedCopper") <= 0) {
            // The price is paid here, so the reward popup does not list it.
            listener()->gainCopper(reply->intForKey("addedCopper"));
            // Only a figure of zero or less comes this way: -500 is settled here and taken out,
            // while +500 stays in the reply for the popup.
            reply->removeObjectForKey("addedCopper");
        }
        // The face has to go while selection_ still holds its tag; removeSelected() sets that to 0
        // at the end.
        removeChildByTag(selection_, true);
        bought_ = true;
        // menuCloseback() is given as the popup's handler, so the reward leads back to the map.
        GainBoxLayer* popup = GainBoxLayer::create(kRewardTitle, reply, nullptr, this, &HotelInn::menuCloseback);
        if (popup) {
            popup->getBoxLayer()->setScale(0);
            addChild(popup, kPopupZ);
        }
        if (ropeFlag_) showRopeCount();
    }
    removeSelected();
}

void HotelInn::buyBalerTwineCallBack(eng::Dictionary* reply) {
    if (!reply) return;
    eng::KeepAlive alive(this);
    // Comes before the label is refreshed, because showRopeCount() reads the stock that this
    // purchase adds to.
    RecruitingCounter::takeRopePurchase(this, reply, kRewardTitle, kPopupZ);
    showRopeCount();
}

void HotelInn::menuCloseback(eng::Object* sender) { PlaceScreenShape::backToMap(sender); }

void HotelInn::clickRechargeAfter(eng::Object* sender) {
    eng::log("立即充值");
    listener()->toRechargeScene(sender);
}
