/*
 * Shows the cards a city offers for recruiting and lets the player take one per visit, for copper
 * or with a binding rope. Pressing a face marks it in selectedOffer_, which counts places from 1
 * and is 0 when nothing is marked. A purchase button checks the conditions, records the way of
 * paying in useTwine_ and opens a confirmation box; confirming sends the request, and the reply
 * handler settles the payment and clears the offer. One tag scheme ties together an offer's face,
 * detail button and price plate, so all three can be removed by place.
 */
#include "City/JuXianZhuangLayer.h"

#include <vector>

#include "City/WholeNumber.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/GlobalNodeHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/PlayerStock.h"
#include "Frame/RequestParam.h"
#include "Frame/UserInfo.h"
#include "Map/WildCaseRetry.h"
#include "Other/CardLayer.h"
#include "Other/CoinAnGoldLayer.h"
#include "Other/GainBoxLayer.h"
#include "Other/InfoScrollbar.h"
#include "Other/Layout.h"
#include "Other/RecruitingCounter.h"
#include "Other/WarnBox.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {

// ---- Layout (design points unless said otherwise) ----
enum Row { kBackdropRow, kDialogRow, kCloseRow, kTwineRow, kRecruitRow };
// Rows must stay in the order of enum Row, because init finds the placed nodes by those indexes. A
// row inserted here without its enum entry would wire callbacks to the wrong buttons.
const std::vector<layout::Row> kRows = {
    layout::picture("InterfaceUI/ControlPic/Backdrop6.png", {320, 460}).inDesign(),
    layout::picture("InterfaceUI/TitlePic/KeZhanDialog.png", {130, 700}).inDesign(),
    layout::button("InterfaceUI/ControlPic/Close0.png", "InterfaceUI/ControlPic/Close1.png", {50, 50}).fromTopRight(),
    layout::button("InterfaceUI/ControlPic/useKunBt1.png", "InterfaceUI/ControlPic/useKunBt2.png", {170, 245}).inDesign(),
    layout::button("InterfaceUI/ControlPic/Buy1Bt1.png", "InterfaceUI/ControlPic/Buy1Bt2.png", {470, 234}).inDesign(),
};
const char* const kBackground = "InterfaceUI/ControlPic/InterfaceBg1.png";
const char* const kTitle = "InterfaceUI/TitlePic/JuXianZhuangTitle.png";
const char* const kPropsBg = "InterfaceUI/TitlePic/KeZhanPropsBg.png";
constexpr float kPropsBgInset = 30, kPropsBgRise = 5;
const eng::Point kTwineCountFromButton{-72, 30};
constexpr float kTwineCountFont = 18;
constexpr int kWalletStyle = 2, kMenuPriority = 0, kDetailMenuZ = 2, kTwineCountZ = 1;

// The offer in place k (from 0): its face, its mark when new to the player, its price plate
// and its detail button.
constexpr float kFaceX = 29, kFaceStep = 190, kFaceY = 387, kFaceScale = 1.2f;
// Below the detail menu and the popups, which use higher z values, so an enlarged face can't cover
// them.
constexpr int kFaceZ = 1;
const eng::Point kHookShift{-50, -50};
const char* const kNewMark = "InterfaceUI/ControlPic/NewCion.png";
constexpr float kNewMarkFromRight = 20, kNewMarkFromTop = 80;
constexpr int kNewMarkZ = 110;
const char* const kDetailNormal = "InterfaceUI/ControlPic/detailBt1.png";
const char* const kDetailPressed = "InterfaceUI/ControlPic/detailBt2.png";
constexpr float kDetailX = 185, kDetailStep = 190, kDetailY = 597;
constexpr int kNoticeZ = 99, kDetailZ = 2, kPopupZ = 101;

// ---- Texts ----
const char* const kNoSelection = "您还未选择卡牌";
const char* const kOnePerVisit = "每次只能购买一张卡牌,您已经购买过了";
const char* const kConfirmCopper = "确定要购买吗?";
const char* const kNoCopper = "您的的铜钱不够";
const char* const kConfirmTwine = "使用捆仙绳就可以不花费铜钱,确定要捆吗?";
// The price is written out in the text, while defineBuyProps checks the gold against kTwineGold,
// so the two have to change together.
const char* const kBuyTwine = "购买捆仙绳需要花费180元宝,您确定购买么?";
const char* const kNoGold = "您的元宝数量不够,是否前往充值?";
const char* const kChooseFirst = "请先选择卡牌";

constexpr int kRewardTitle = 7;
constexpr float kCrossFade = 0.2f;

// Read from the player's treasures on each call and never cached, so a rope just bought or used
// counts at once.
int twinesHeld() {
    return WildCaseRetry::heldQuantity(UserInfo::shareSingleton()->userTreasures.get(), JuXianZhuangLayer::kTwine);
}
eng::Array* offers() { return listener()->links.cityCardOffers(); }
// The key must be present: a reply without "res" is not taken for a result of zero, and nothing is
// charged for it.
bool resultIsZero(const eng::Dictionary* reply) { return reply->objectForKey("res") && reply->intForKey("res") == 0; }
}  // namespace

eng::Scene* JuXianZhuangLayer::scene() {
    // If the layer can't be created, the caller still gets a scene, only an empty one.
    eng::Scene* scene = eng::Scene::create();
    if (JuXianZhuangLayer* manor = create()) scene->addChild(manor);
    return scene;
}

JuXianZhuangLayer* JuXianZhuangLayer::create() { return eng::makeAutoreleased<JuXianZhuangLayer>(); }

JuXianZhuangLayer::~JuXianZhuangLayer() {
    // Undoes the registration made by sendRegistered, so the registry keeps no pointer to a
    // destroyed layer.
    ScreenRegistry::leave(listener()->registry.juXianZhuangLayer, this);
    listener()->removeTexturesScheduler();
}

// Callers must tell two cases apart: no value means a missing offer or an id that isn't a number,
// while 0 is a valid value that marks an offer already recruited.
std::optional<int> JuXianZhuangLayer::offerCardId(const eng::Dictionary* offer) {
    return offer ? wholeNumber(offer->objectForKey("id")) : std::nullopt;
}

// The order matters at two points: the count label must exist before showTwineCount writes to it,
// and the detail menu before addOffer fills it.
bool JuXianZhuangLayer::init() {
    if (!eng::Layer::init()) return false;
    if (InfoScrollbar* bar = InfoScrollbar::create()) addChild(bar, kNoticeZ);
    global_createBg_title(this, kBackground, kTitle);
    const layout::Placed placed = layout::place(this, kRows, layout::MenuPlacement(0, kMenuPriority));
    eng::Node* dialog = placed.at(kDialogRow);
    eng::Sprite* propsBg = eng::Sprite::create(kPropsBg);
    // Half the picture's width is added so that its left edge, not its centre, keeps a fixed
    // distance from the dialog: a picture 400 wide moves right by 30 + 200 = 230.
    propsBg->setPosition(dialog->getPosition() +
                         eng::Point(kPropsBgInset + propsBg->getContentSize().width / 2, kPropsBgRise));
    addChild(propsBg);
    if (CoinAnGoldLayer* wallet = CoinAnGoldLayer::create(kWalletStyle)) addChild(wallet);

    placed.get<eng::MenuItem>(kCloseRow)->setCallback(eng::bindWeak(this, &JuXianZhuangLayer::menuCloseback));
    placed.get<eng::MenuItem>(kTwineRow)->setCallback(eng::bindWeak(this, &JuXianZhuangLayer::useBalerTwine));
    placed.get<eng::MenuItem>(kRecruitRow)->setCallback(eng::bindWeak(this, &JuXianZhuangLayer::buyButton));

    twineCount_ = eng::LabelTTF::create("", "Arial", kTwineCountFont);
    twineCount_->setPosition(gffy(placed.at(kTwineRow)->getPosition() + kTwineCountFromButton, kTwineCountFont));
    addChild(twineCount_, kTwineCountZ, kTwineCountTag);
    showTwineCount();

    detailMenu_ = eng::Menu::create();
    // With the menu at the origin, its buttons can use the same layer coordinates as the faces and
    // plates.
    detailMenu_->setPosition(eng::Point(0, 0));
    addChild(detailMenu_, kDetailMenuZ, kDetailMenuTag);
    if (const eng::Array* cards = offers()) {
        // Places count from 0 here, but tags and selectedOffer_ count from 1, which leaves 0 free
        // to mean no selection.
        for (std::size_t k = 0; k < cards->count(); ++k) addOffer(static_cast<int>(k), cards->at<eng::Dictionary>(k));
    }
    return true;
}

// Puts the face, the price plate and the detail button of one offer on the screen. For place 2 the
// face stands at x = 29 + 190 * 2 = 409 with tag 3, and the detail button at x = 185 + 190 * 2 =
// 565, also with tag 3. An offer that is skipped doesn't shift the ones after it, because x
// depends on the place and not on how many were drawn.
void JuXianZhuangLayer::addOffer(int place, const eng::Dictionary* offer) {
    const std::optional<int> cardId = offerCardId(offer);
    if (!cardId) {
        eng::log("聚贤庄：第%d张卡牌的id不是数字，不显示", place + 1);
        return;
    }
    if (*cardId == 0) return;  // recruited this visit: its place stays empty
    const float k = static_cast<float>(place);
    // When no face can be made, the plate and the detail button are still added, so the offer
    // keeps its price and details.
    if (CardLayer* face = CardLayer::create(*cardId, 0, offer->intForKey("hierarchy"), place + 1, 0, 2, false)) {
        face->setTag(place + 1);
        face->setScale(kFaceScale);
        face->setAnchorPoint(eng::Point(0, 0));
        face->setPosition(layout::designPoint(kFaceX + kFaceStep * k, kFaceY));
        if (face->cardItem) face->cardItem->setCallback(eng::bindWeak(this, &JuXianZhuangLayer::selectorCard));
        if (face->hookMark) face->hookMark->setPosition(face->hookMark->getPosition() + kHookShift);
        addChild(face, kFaceZ);
        if (!PlayerStock(*UserInfo::shareSingleton()).ownedCard(*cardId)) {
            eng::Sprite* mark = eng::Sprite::create(kNewMark);
            const eng::Size size = face->getContentSize();
            // Measured from the face's upper right corner in the face's own units: on a face of
            // 180 x 260 the mark sits at (160, 180). As a child of the face it is scaled and
            // removed along with it.
            mark->setPosition(eng::Point(size.width - kNewMarkFromRight, size.height - kNewMarkFromTop));
            face->addChild(mark, kNewMarkZ);
        }
    }
    addPricePlate(place, offer);

    eng::MenuItemImage* detail = eng::MenuItemImage::create(kDetailNormal, kDetailPressed);
    detail->setCallback(eng::bindWeak(this, &JuXianZhuangLayer::viewCardDetail));
    detail->setTag(place + 1);
    detail->setPosition(layout::designPoint(kDetailX + kDetailStep * k, kDetailY));
    detailMenu_->addChild(detail);
}

void JuXianZhuangLayer::addPricePlate(int place, const eng::Dictionary* offer) {
    // The extra 1 turns the place into its 1-based form, so buyCallBack finds the plate under
    // kPricePlateTagBase + selectedOffer_.
    RecruitingCounter::addPricePlate(this, place, kPricePlateTagBase + 1 + place, offer);
}

// Takes a place counted from 1, as found in tags and selectedOffer_. Place 0 gives null, so a
// lookup without a selection needs no check of its own.
eng::Dictionary* JuXianZhuangLayer::offerAt(int place) const {
    const eng::Array* cards = offers();
    if (!cards || place < 1) return nullptr;
    return cards->at<eng::Dictionary>(static_cast<std::size_t>(place - 1));
}

void JuXianZhuangLayer::showTwineCount() { twineCount_->setString(numConver(twinesHeld())); }

void JuXianZhuangLayer::selectorCard(eng::Object* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    // hookFace receives selectedOffer_ itself to update the choice; the other methods here just
    // read it or reset it to 0. A sender that isn't a node counts as place 0.
    RecruitingCounter::hookFace(this, item ? item->getTag() : 0, selectedOffer_);
}

void JuXianZhuangLayer::viewCardDetail(eng::Object* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    const int place = item ? item->getTag() : 0;
    if (place < 1) {
        listener()->addPopBox(kChooseFirst);
        return;
    }
    const eng::Dictionary* offer = offerAt(place);
    const std::optional<int> cardId = offerCardId(offer);
    // This test also covers a missing offer, since offerCardId gives no value for null, so the
    // offer can be read below.
    if (!cardId || *cardId == 0) return;
    ScreenLinks& links = listener()->links;
    if (eng::Node* detail = links.cardDetail(*cardId, 0, offer->intForKey("hierarchy"))) addChild(detail, kDetailZ);
}

// Checks the selection first, then the one purchase per visit, then the copper. Having exactly the
// price is enough: 500 copper buys a card for 500.
void JuXianZhuangLayer::buyButton(eng::Object*) {
    MyListener* l = listener();
    if (selectedOffer_ == 0) return l->addPopBox(kNoSelection);
    if (l->links.cityCardBought()) return l->addPopBox(kOnePerVisit);
    const eng::Dictionary* offer = offerAt(selectedOffer_);
    if (offer && UserInfo::shareSingleton()->copper >= offer->intForKey("price")) {
        // Must be set before the box opens, because a rope purchase that was confirmed halfway and
        // then cancelled may have left it true, and buyCard would send the rope along.
        useTwine_ = false;
        l->addWarnBox(kConfirmCopper, eng::bindWeak(this, &JuXianZhuangLayer::buyCard));
        return;
    }
    l->addPopBox(kNoCopper);
}

// Goes through the same first two checks as buyButton but never looks at the copper. Without a
// rope in stock it offers to buy one instead, so the recruiting itself then needs another press.
void JuXianZhuangLayer::useBalerTwine(eng::Object* sender) {
    MyListener* l = listener();
    if (selectedOffer_ == 0) return l->addPopBox(kNoSelection);
    if (l->links.cityCardBought()) return l->addPopBox(kOnePerVisit);
    if (twinesHeld() > 0) {
        useTwine_ = true;
        l->addWarnBox(kConfirmTwine, eng::bindWeak(this, &JuXianZhuangLayer::buyCard));
        return;
    }
    buyBalerTwine(sender);
}

void JuXianZhuangLayer::buyBalerTwine(eng::Object*) {
    listener()->addWarnBox(kBuyTwine, eng::bindWeak(this, &JuXianZhuangLayer::defineBuyProps));
}

void JuXianZhuangLayer::sendRegistered(const char* tag, const std::string& body) {
    // Registered before the request goes out, so the screen is already known when the reply comes
    // in. The tag serves both as the end of the address and as the request's name.
    listener()->registry.juXianZhuangLayer = this;
    listener()->sendRequest(serverUrl_str + tag, tag, true, body);
}

void JuXianZhuangLayer::buyCard(eng::Object* sender) {
    // Holds the layer until the method ends, since closing the box and sending the request both
    // run code outside this class.
    eng::KeepAlive alive(this);
    WarnBox::closeHolding(sender);
    // The offer is looked up again at confirmation and not taken from the button press, so an
    // offer recruited in the meantime, with id 0, sends nothing.
    const std::optional<int> cardId = offerCardId(offerAt(selectedOffer_));
    if (!cardId || *cardId == 0) {
        eng::log("聚贤庄：没有可招募的选中卡牌");
        return;
    }
    RequestParam params;
    params.addParam("cardId", std::to_string(*cardId));
    // The rope's id is sent only when paying with a rope; its absence is what marks a purchase for
    // copper.
    if (useTwine_) params.addParam("treasureId", std::to_string(kTwine));
    sendRegistered(kRecruitTag, params.toString("&"));
}

void JuXianZhuangLayer::defineBuyProps(eng::Object* sender) {
    eng::KeepAlive alive(this);
    // Gold equal to the price is enough. With too little, a second box offers the way to the
    // recharge screen.
    if (UserInfo::shareSingleton()->gold >= kTwineGold) {
        RequestParam params;
        params.addParam("proId", std::to_string(kTwine));
        sendRegistered(kBuyTag, params.toString("&"));
    } else {
        listener()->addWarnBox(kNoGold, [](eng::Object* button) { listener()->toRechargeScene(button); });
    }
    // The box is closed last, after the sender's press has been fully handled on either path.
    WarnBox::closeHolding(sender);
}

// Settles a recruiting reply in a fixed order: payment, removal of the offer's nodes and mark,
// reset of the selection, then the reward popup. The popup comes last because it reads the reply,
// from which the payment step may have taken an entry.
void JuXianZhuangLayer::buyCallBack(eng::Dictionary* reply) {
    if (!reply) {
        eng::log("聚贤庄：招募回复为空");
        return;
    }
    eng::KeepAlive alive(this);
    MyListener* l = listener();
    if (resultIsZero(reply)) {
        // useTwine_ still holds the choice made before the request. A rope costs one item;
        // otherwise a negative addedCopper, such as -500, is the price and is booked here, while a
        // positive amount stays in the reply for the popup.
        if (useTwine_) {
            l->useProps(kTwine, 1);
            showTwineCount();
        } else if (reply->objectForKey("addedCopper") && reply->intForKey("addedCopper") < 1) {
            // The price is paid here, so the reward popup neither credits nor lists it.
            l->gainCopper(reply->intForKey("addedCopper"));
            reply->removeObjectForKey("addedCopper");
        }
    }
    // Whatever the code, the offer counts as recruited for this visit.
    removeChildByTag(selectedOffer_, true);
    l->links.markCityCardBought();
    // The record stays in the list with id 0 instead of being removed, so the other offers keep
    // their places and tags. When the screen is built again, addOffer leaves this place empty.
    if (eng::Dictionary* offer = offerAt(selectedOffer_)) offer->setString("0", "id");
    detailMenu_->removeChildByTag(selectedOffer_, true);
    removeChildByTag(kPricePlateTagBase + selectedOffer_, true);
    // Reset only now, because the removals above use it as their tag. From here on both purchase
    // buttons ask for a selection again.
    selectedOffer_ = 0;
    // The popup is given menuCloseback as its callback, so finishing with the reward leads back to
    // the city and not to the remaining offers.
    if (GainBoxLayer* popup = GainBoxLayer::create(kRewardTitle, reply, nullptr, this, &JuXianZhuangLayer::menuCloseback)) {
        popup->getBoxLayer()->setScale(0);
        addChild(popup, kPopupZ);
    }
}

// Buying a rope recruits nobody: the selection stays as it was, and the player presses the rope
// button again to use what was bought.
void JuXianZhuangLayer::buyBalerTwineCallBack(eng::Dictionary* reply) {
    if (!reply) {
        eng::log("聚贤庄：捆仙绳购买回复为空");
        return;
    }
    eng::KeepAlive alive(this);
    RecruitingCounter::takeRopePurchase(this, reply, kRewardTitle, kPopupZ);
    // The count shows what the player now holds, the bought twine too.
    showTwineCount();
}

// Returns to the city with a fade, and does nothing when no way to build the city scene has been
// linked. It serves both the close button and the reward popup, so the sender may be something
// other than a menu item.
void JuXianZhuangLayer::menuCloseback(eng::Object* sender) {
    ScreenLinks& links = listener()->links;
    if (!links.cityInScene) return;
    // Disabled before the fade starts, so a second press during it can't replace the scene twice.
    if (auto* item = dynamic_cast<eng::MenuItem*>(sender)) item->setEnabled(false);
    listener()->removeMyUnusedTextures();
    if (eng::Scene* city = links.cityInScene()) eng::Director::instance().replaceSceneWithFade(city, kCrossFade);
}
