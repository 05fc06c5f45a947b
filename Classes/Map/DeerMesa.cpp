/*
 * Carries one promotion from the tribute button to the way back to the map. lvButton checks the
 * choice and asks for confirmation, levelCard tests the copper and sends the request, and
 * levelCardCallBack raises the card and plays the effect, after which cardUpAction shows the popup
 * that ends in closeLayer. The card list and the price label exist only after addCardScrollLayer,
 * so the methods that use them test for null first. promoted_ and levelUpRecords_ carry the result
 * between these steps.
 */
#include "Map/DeerMesa.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "Cards/CardScrollLayer.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/PlayerStock.h"
#include "Frame/RequestParam.h"
#include "Frame/UserInfo.h"
#include "Map/PlaceScreenShape.h"
#include "Other/CardLayer.h"
#include "Other/Layout.h"
#include "Other/MyScrollView.h"
#include "Other/UpLevelLayer.h"
#include "Other/WarnBox.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Animation.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/LabelTTF.h"

namespace {

// ---- Layout (window points; the design screen is the window) ----
const std::vector<layout::Row> kRows = {
    layout::picture("InterfaceUI/TitlePic/ltBg.png", {0, 0}).fromCentre(),
    layout::picture("InterfaceUI/TitlePic/ltBg1.png", {-125, 210}).fromCentre(),
    layout::picture("InterfaceUI/TitlePic/ltBg3.png", {-46, 205}, 0, DeerMesa::kHintPlateTag).fromCentre(),
    layout::picture("InterfaceUI/TitlePic/LTTitle.png", {320, 915}).inDesign(),
};
enum CloseRow { kCloseRow };
const std::vector<layout::Row> kCloseRows = {
    layout::button("InterfaceUI/ControlPic/Close3Bt1.png", "InterfaceUI/ControlPic/Close3Bt2.png", {45, 45}).fromTopRight(),
};
// The tribute controls, added with the card list.
enum TributeRow { kTributeRow };
const std::vector<layout::Row> kTributeRows = {
    layout::button("InterfaceUI/TitlePic/LTTributesBt1.png", "InterfaceUI/TitlePic/LTTributesBt2.png", {320, 615}).inDesign(),
};
const char* const kPriceBg = "InterfaceUI/TitlePic/LTTributesBg.png";
// Both offsets start from the tribute button's position, so the price moves along with the button.
const eng::Point kPriceBgFromButton{-70, 3};
const eng::Point kPriceFromButton{0, 3};
constexpr float kPriceFont = 28;
const eng::Point kCardListAt{0, -80};
constexpr int kWalletStyle = 7;

// ---- The promotion effect and the hint plate after it ----
const char* const kCardUpSheet = "InterfaceUI/CardScrollLayerUI/CardUp.plist";
const char* const kCardUpFrame = "CardUp%d.png";
constexpr int kCardUpFrames = 9;
// Nine frames at this pace take 0.9 seconds; with the pause after them the effect lasts about one
// second.
constexpr float kCardUpFrameSeconds = 0.1f;
constexpr float kCardUpPause = 0.1f;
// Shares of the card face's size: on a face of 100 by 200 the effect stands at (63, 142).
constexpr float kCardUpAtWidth = 0.63f, kCardUpAtHeight = 0.71f;
const char* const kPromotedPlate = "InterfaceUI/TitlePic/ltBg5.png";
const eng::Rect kPromotedPlateRect{0, 0, 252, 26};

// ---- Texts ----
const char* const kChooseFirst = "请先选择要晋升的卡牌";
const char* const kOnePerVisit = "每次只能晋升一张卡牌,您已经晋升过了";
const char* const kLevelTooHigh = "鹿台只能晋升小于10级的卡牌,请重新选择";
const char* const kConfirmFormat = "晋升卡牌需要进贡%s铜钱,您确定要晋升么？";
const char* const kNoCopper = "您身上铜钱不够";

// The format must contain "%s": the 2 is its length, and replace throws when find has no match.
std::string confirmText(const std::string& price) {
    std::string text = kConfirmFormat;
    text.replace(text.find("%s"), 2, price);
    return text;
}
}  // namespace

eng::Scene* DeerMesa::scene(int copperPerExp) {
    eng::Scene* scene = eng::Scene::create();
    if (DeerMesa* mesa = create(copperPerExp)) scene->addChild(mesa);
    return scene;
}

DeerMesa* DeerMesa::create(int copperPerExp) { return eng::makeAutoreleased<DeerMesa>(copperPerExp); }

DeerMesa::~DeerMesa() { PlaceScreenShape::leave(listener()->registry.deerMesa, this); }

// 120 missing points at 50 copper give "6000"; 0 or -1 gives an empty text. The factor is widened
// before the multiplication so that a large product does not overflow int.
std::string DeerMesa::priceText(int missingExp, int copperPerExp) {
    if (missingExp < 1) return std::string();
    return std::to_string(static_cast<long long>(missingExp) * copperPerExp);
}

// The init that create uses. It makes levelUpRecords_, which levelCardCallBack and cardUpAction
// use without a null test.
bool DeerMesa::init(int copperPerExp) {
    if (!eng::Layer::init()) return false;
    copperPerExp_ = copperPerExp;
    levelUpRecords_.reset(eng::Array::create());
    PlaceScreenShape::addNoticeBar(this);
    layout::place(this, kRows);
    PlaceScreenShape::addWallet(this, kWalletStyle, 1);
    const layout::Placed close = layout::place(this, kCloseRows, layout::MenuPlacement(1, 0));
    close.get<eng::MenuItem>(kCloseRow)->setCallback(eng::bindWeak(this, &DeerMesa::closeLayer));
    listener()->registry.deerMesa = this;
    return true;
}

// Does nothing once the list exists. When the list cannot be made, cardList_ stays null and the
// tribute controls are left out, so a later call may try again.
void DeerMesa::addCardScrollLayer() {
    if (cardList_) return;
    cardList_ = CardScrollLayer::create(false, true);
    if (!cardList_) {
        eng::log("鹿台：卡牌列表建不起来");
        return;
    }
    cardList_->setAnchorPoint(eng::Point(0, 0));
    cardList_->setPosition(kCardListAt);
    cardList_->setHost(this);
    if (MyScrollView* view = cardList_->getScrollView()) view->setContentOffset(eng::Point(0.01f, 0), false);
    addChild(cardList_);

    const layout::Placed tribute = layout::place(this, kTributeRows, layout::MenuPlacement(0, 0));
    auto* button = tribute.get<eng::MenuItem>(kTributeRow);
    button->setCallback(eng::bindWeak(this, &DeerMesa::lvButton));
    const eng::Point at = button->getPosition();
    eng::Sprite* priceBg = eng::Sprite::create(kPriceBg);
    priceBg->setPosition(at + kPriceBgFromButton);
    addChild(priceBg);
    // Shows "0" until copperNumSetStr gives the first price.
    priceLabel_ = eng::LabelTTF::create("0", "Arial", kPriceFont);
    // Anchored at the left edge, so a longer price grows to the right and its start stays put.
    priceLabel_->setAnchorPoint(eng::Point(0, 0.5f));
    priceLabel_->setColor(eng::Color3B(0, 0, 0));
    priceLabel_->setPosition(at + kPriceFromButton);
    addChild(priceLabel_);
}

// Ignored while there is no label; a missing experience below 1 clears the price.
void DeerMesa::copperNumSetStr(int missingExp) {
    if (priceLabel_) priceLabel_->setString(priceText(missingExp, copperPerExp_));
}

// The first hooked card counts. 0 means that no card is chosen, or that there is no list yet.
int DeerMesa::chosenId() const {
    if (!cardList_ || cardList_->hookedIds().empty()) return 0;
    return cardList_->hookedIds().front();
}

// The list keeps ownership of the face, so the pointer is for use at once and not for keeping.
CardLayer* DeerMesa::faceOf(int baseId) const {
    if (!cardList_) return nullptr;
    for (const auto& face : cardList_->allCards())
        if (face && face->baseId == baseId) return face.get();
    return nullptr;
}

// Each refusal shows its own box and ends the call. The visit's limit is tested before the level,
// so after a promotion the player reads that message whichever card is chosen.
void DeerMesa::lvButton(eng::Object*) {
    MyListener* l = listener();
    const int id = chosenId();
    if (id == 0) return l->addPopBox(kChooseFirst);
    if (promoted_) return l->addPopBox(kOnePerVisit);
    const CardLayer* face = faceOf(id);
    // Level 9 still passes and becomes 10; level 10 is refused.
    if (face && face->level >= kLevelLimit) return l->addPopBox(kLevelTooHigh);
    l->addWarnBox(confirmText(priceLabel_ ? priceLabel_->getString() : std::string()),
                  eng::bindWeak(this, &DeerMesa::levelCard));
}

// Runs when the player confirms. KeepAlive holds the screen until the method ends, even if closing
// the box lets go of it.
void DeerMesa::levelCard(eng::Object* sender) {
    eng::KeepAlive alive(this);
    WarnBox::closeHolding(sender);
    // Reads the price back from the label, so the copper is tested against the amount the player
    // saw. Having exactly that amount is enough.
    const int price = priceLabel_ ? std::atoi(priceLabel_->getString().c_str()) : 0;
    if (UserInfo::shareSingleton()->copper < price) {
        listener()->addPopBox(kNoCopper);
        return;
    }
    // Read anew, because the confirmation comes later than the check in lvButton.
    const int id = chosenId();
    if (id == 0) return;
    RequestParam params;
    params.addParam("cardId", std::to_string(id));
    const std::string body = params.toString("&");
    // The same tag ends the address and names the request.
    const std::string url = serverUrl_str + kTributeTag;
    eng::log("%s %s", url.c_str(), body.c_str());
    listener()->registry.deerMesa = this;
    listener()->sendRequest(url, kTributeTag, true, body);
}

// Applies the promotion on the player's side: copper, card face, owned card and hint plate. The
// new level is worked out here as the old one plus 1, and the reply is read only for
// "addedCopper".
void DeerMesa::levelCardCallBack(eng::Dictionary* reply) {
    eng::KeepAlive alive(this);
    MyListener* l = listener();
    if (reply && reply->objectForKey("addedCopper")) l->gainCopper(reply->intForKey("addedCopper"));
    // Set before the early return below, so lvButton refuses another card from here on.
    promoted_ = true;
    // Only this promotion may reach the popup; a list left empty tells cardUpAction to go back to
    // the map without one.
    levelUpRecords_->removeAllObjects();
    const int id = chosenId();
    CardLayer* face = faceOf(id);
    int level = face ? face->level : 0;
    if (!face) {
        // The list lost the card: the player's own record tells its level.
        const eng::Dictionary* owned = PlayerStock(*UserInfo::shareSingleton()).ownedCard(id);
        if (!owned) {
            // Neither the list nor the player's cards know the level, so there is nothing to raise
            // and the visit ends.
            eng::log("鹿台：晋升的卡牌 %d 不在玩家的卡牌中", id);
            cardUpAction(nullptr);
            return;
        }
        level = owned->intForKey("level");
    }
    // The card starts its new level with no experience: level 4 becomes level 5 with 0. gainCard
    // below gets the same two values, so face and record agree.
    if (face) face->levelAnExpSet(level + 1, 0);
    if (eng::Dictionary* record = l->gainCard(id, level + 1, 0)) levelUpRecords_->addObject(record);
    if (eng::Node* plate = getChildByTag(kHintPlateTag)) {
        if (auto* sprite = dynamic_cast<eng::Sprite*>(plate)) {
            sprite->setTexture(eng::TextureCache::instance().addImage(kPromotedPlate));
            // Texture and rectangle are changed together, because the new plate has its own size.
            sprite->setTextureRect(kPromotedPlateRect);
        }
    }
    // The effect hangs on the face and calls cardUpAction as its last step. A face that is not on
    // screen could not run it, so that case goes straight on.
    if (face && face->getParent()) {
        playPromotion(face);
        return;
    }
    cardUpAction(nullptr);
}

void DeerMesa::playPromotion(CardLayer* face) {
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::instance();
    cache.addSpriteFramesWithFile(kCardUpSheet);
    std::vector<eng::SpriteFrame*> frames;
    for (int i = 1; i <= kCardUpFrames; ++i)
        if (eng::SpriteFrame* frame = cache.spriteFrameByName(numberedName(kCardUpFrame, i))) frames.push_back(frame);
    eng::Sprite* effect = frames.empty() ? eng::Sprite::create() : eng::Sprite::createWithSpriteFrame(frames.front());
    const eng::Size size = face->getContentSize();
    effect->setPosition(size.width * kCardUpAtWidth, size.height * kCardUpAtHeight);
    face->addChild(effect, 1);
    eng::FiniteTimeAction* play = frames.empty()
                                      ? static_cast<eng::FiniteTimeAction*>(eng::DelayTime::create(kCardUpFrameSeconds * kCardUpFrames))
                                      : eng::Animate::create(eng::Animation::create(frames, kCardUpFrameSeconds));
    // The screen may be closed while the effect runs; the weak reference then yields null and the
    // last step does nothing.
    eng::WeakRef<DeerMesa> self(this);
    effect->runAction(eng::Sequence::create(play, eng::DelayTime::create(kCardUpPause),
                                            eng::CallFunc::createWithNode([self](eng::Node* node) {
                                                if (DeerMesa* mesa = self.get()) mesa->cardUpAction(node);
                                            })));
}

// Takes the effect's sprite to remove it, or null when no effect was played. KeepAlive holds the
// screen because the ways out below may release it.
void DeerMesa::cardUpAction(eng::Node* node) {
    eng::KeepAlive alive(this);
    if (node) node->removeFromParent();
    if (levelUpRecords_->empty()) {
        closeLayer(nullptr);
        return;
    }
    UpLevelLayer* popup = UpLevelLayer::createCardUpLevel(levelUpRecords_.get(), eng::bindWeak(this, &DeerMesa::closeLayer));
    // Without a popup nothing else would lead the player back, so the screen closes itself.
    if (!popup) {
        closeLayer(nullptr);
        return;
    }
    popup->boxLayer->setScale(0);
    if (eng::Scene* running = eng::Director::instance().runningScene()) running->addChild(popup);
}

// The common way out for the close button, the popup and the cases without one; the last pass a
// null sender.
void DeerMesa::closeLayer(eng::Object* sender) { PlaceScreenShape::backToMap(sender); }
