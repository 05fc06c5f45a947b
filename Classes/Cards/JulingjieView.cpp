/*
 * Runs the summoning screen: it shows the cards offered in the server's reply, lets the player
 * choose one or none, and sends the summon. Init builds pictures, labels, menu and card layer,
 * then getDate reads the costs and places the offers. The chosen id, 0 for a random summon, is the
 * shared state: selectCard changes it, setChooseStatus redraws the button, glow and gold cost from
 * it, and buyCardCallback checks and sends it. The answer goes to getBuyCardData, which applies
 * the gains and returns the screen to the random state.
 */
#include "Cards/JulingjieView.h"

#include <string>

#include "Cards/CardDetailLayer.h"
#include "Cards/JulingjieRules.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/Globals.h"
#include "Frame/NumberedName.h"
#include "Frame/MyListener.h"
#include "Frame/PlayerStock.h"
#include "Frame/RequestParam.h"
#include "Frame/Saturating.h"
#include "Frame/UserInfo.h"
#include "Other/CardLayer.h"
#include "Other/GainBoxLayer.h"
#include "Other/Layout.h"
#include "Other/RuleLayer.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {
using layout::button;
using layout::label;
using layout::picture;

// ---- Pictures ----
enum PictureRow { kBackRow, kBottomRow, kStageRow, kRandomRow, kGlowRow, kTitleRow };
// The order must match PictureRow: addPictures takes the bottom picture by its index, and the
// labels are placed from it.
const std::vector<layout::Row> kPictures = {
    picture("InterfaceUI/Julingjie/ju_bg.png", {0, 0}).fromCentre(),
    picture("InterfaceUI/Julingjie/ju_bg2.png", {0, 0}, 0, layout::kNoTag, {0.5f, 0}).fromBottomCentre(),
    picture("InterfaceUI/Julingjie/ju_bg4.png", {0, 0}).fromCentre(),
    picture("InterfaceUI/Julingjie/ju_bg5.png", {0, 45}, 0, JulingjieView::kRandomPictureTag).fromCentre(),
    picture("InterfaceUI/Julingjie/ju_bg3.png", {0, 45}, 0, JulingjieView::kGlowTag).fromCentre(),
    picture("InterfaceUI/Julingjie/ju_title.png", {0, layout::kDesignHeight / 2}, 0, layout::kNoTag, {0.5f, 1})
        .fromCentre(),
};
constexpr float kGlowSeconds = 1.5f;

// ---- Labels, from the bottom picture's centre ----
const eng::Color3B kRed{255, 0, 0};
constexpr float kLabelFont = 26;
const eng::Point kLeft{0, 0.5f};
// These are offsets, not final positions; addLabels shifts them. The columns start at x -150 and
// 163, the lines at y 15 and -31.
const std::vector<layout::Row> kLabels = {
    label("0", "Arial", kLabelFont, {-150, 15}, 0, JulingjieView::kFlagsNeededTag, kLeft).withColour(kRed),
    label("0", "Arial", kLabelFont, {-150, 15 - 46}, 0, JulingjieView::kFlagsTag, kLeft),
    label("0", "Arial", kLabelFont, {-150 + 313, 15}, 0, JulingjieView::kGoldNeededTag, kLeft).withColour(kRed),
    label("0", "Arial", kLabelFont, {-150 + 313, 15 - 46}, 0, JulingjieView::kGoldTag, kLeft),
};

// ---- Buttons ----
enum ButtonRow { kCloseRow, kHelpRow, kSummonRow };
const char* const kRandomButton[] = {"InterfaceUI/Julingjie/ju_randBt1.png", "InterfaceUI/Julingjie/ju_randBt2.png"};
const char* const kChooseButton[] = {"InterfaceUI/Julingjie/ju_chooseBt1.png", "InterfaceUI/Julingjie/ju_chooseBt2.png"};
// Kept in the order of ButtonRow, by which addMenu finds the items. The summon button starts with
// the random pictures because no card is chosen at first.
const std::vector<layout::Row> kButtons = {
    button("InterfaceUI/ControlPic/Close3Bt1.png", "InterfaceUI/ControlPic/Close3Bt2.png", {43, 43}).fromTopRight(),
    button("InterfaceUI/GuessCardPic/GuessCardHelp0.png", "InterfaceUI/GuessCardPic/GuessCardHelp1.png", {50, 60})
        .fromTopLeft(),
    button(kRandomButton[0], kRandomButton[1], {0, 225}, 0, JulingjieView::kSummonButtonTag).fromBottomCentre(),
};
constexpr int kMenuZ = 5;
const char* const kHelpKey = "hljRules";
constexpr int kHelpZ = 100;

// ---- One offered card ----
const char* const kCardFrame = "InterfaceUI/Julingjie/ju_cardBg.png";
// The number is filled in from the card face's type, so a face must exist before its selection
// frame can be made.
const char* const kSelectionFrame = "InterfaceUI/Julingjie/ju_cardBg%d.png";
constexpr float kFaceRaise = 16;
constexpr int kFaceZ = 1;
const char* const kNewMark = "InterfaceUI/ControlPic/newIcon1.png";
constexpr float kNewMarkX = 12, kNewMarkAbove = 2;
constexpr int kNewMarkZ = 110;
const char* const kDetailButton[] = {"InterfaceUI/ControlPic/detailBt1.png", "InterfaceUI/ControlPic/detailBt2.png"};
constexpr float kDetailInsetX = 10, kDetailInsetY = 8;
constexpr int kCardMenuPriority = -10;
constexpr int kCardMenuZ = 2;

// ---- Texts and codes ----
const char* const kTooFewFlags = "聚仙旗数量不足!";
const char* const kTooLittleGold = "元宝不足!";
const char* const kBadCard = "卡牌状态异常";
const char* const kSummonTag = "card!juLing";
constexpr int kRewardTitle = 7;
constexpr float kCrossFade = 0.2f;

// Answers 0 for a null sender or one that is not a node, which selectCard ignores and cardDetail
// reports as a bad card.
int senderTag(eng::Object* sender) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    return node ? node->getTag() : 0;
}
}  // namespace

eng::Scene* JulingjieView::scene(eng::Dictionary* reply) {
    eng::Scene* scene = eng::Scene::create();
    if (JulingjieView* view = create(reply)) scene->addChild(view);
    return scene;
}

JulingjieView* JulingjieView::create(eng::Dictionary* reply) { return eng::makeAutoreleased<JulingjieView>(reply); }

// Gives up the registry slot that buyCardCallback fills, so the registry does not keep pointing at
// a destroyed screen.
JulingjieView::~JulingjieView() { ScreenRegistry::leave(listener()->registry.julingjieView, this); }

bool JulingjieView::init(eng::Dictionary* reply) {
    if (!eng::Layer::init()) return false;
    // No wallet bar here: the gains must not refresh one that is gone.
    listener()->registry.coinAnGoldLayer = nullptr;
    // The order matters: the labels need the bottom picture's position, while getDate writes to
    // the labels and adds to the card layer without checking that they exist.
    addLabels(addPictures());
    addMenu();
    cardLayer_ = eng::Layer::create();
    addChild(cardLayer_);
    getDate(reply);
    return true;
}

eng::Node* JulingjieView::addPictures() {
    eng::Node* bottom = layout::place(this, kPictures).at(kBottomRow);
    startGlow();
    return bottom;
}

void JulingjieView::addLabels(const eng::Node* bottom) {
    const layout::Placed placed = layout::place(this, kLabels);
    // The labels stand by the bottom picture's centre, wherever the window puts it.
    const eng::Point centre{bottom->getPositionX(), bottom->getPositionY() + bottom->getContentSize().height / 2};
    // Adds the bottom picture's centre to each offset. Only half the height is added, because that
    // picture is anchored at the middle of its lower edge: at x 320 with height 200, the offset
    // (-150, 15) becomes (170, 115).
    for (eng::Node* node : placed.nodes) node->setPosition(node->getPosition() + centre);
    // Inside the class, label(tag) is the member that looks up a placed label, not the layout
    // helper used in the tables above.
    if (eng::LabelTTF* gold = label(kGoldTag)) gold->setString(numConver(UserInfo::shareSingleton()->gold));
}

void JulingjieView::addMenu() {
    const layout::Placed placed = layout::place(this, kButtons, layout::MenuPlacement(kMenuZ));
    placed.menu->setTag(kMenuTag);
    placed.get<eng::MenuItem>(kCloseRow)->setTarget(this, &JulingjieView::removeLayer);
    placed.get<eng::MenuItem>(kHelpRow)->setTarget(this, &JulingjieView::helpCallback);
    summonButton_ = placed.get<eng::MenuItemImage>(kSummonRow);
    summonButton_->setTarget(this, &JulingjieView::buyCardCallback);
}

void JulingjieView::startGlow() {
    eng::Node* glow = getChildByTag(kGlowTag);
    if (!glow) return;
    // Called again whenever a choice is undone or a summon succeeds, so the old loop is stopped
    // first; otherwise several fades would run on the same node. One cycle lasts 1.5 + 1.5 = 3
    // seconds.
    glow->stopAllActions();
    glow->setVisible(true);
    glow->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::FadeOut::create(kGlowSeconds), eng::FadeIn::create(kGlowSeconds))));
}

void JulingjieView::getDate(eng::Dictionary* reply) {
    // Without a reply the costs stay as they were and no cards are placed.
    if (!reply) return;
    needGold_ = reply->intForKey("needGold");
    needJxq_ = reply->intForKey("needJxq");
    jxq_ = reply->intForKey("jxq");
    label(kFlagsNeededTag)->setString(numConver(needJxq_));
    label(kFlagsTag)->setString(numConver(jxq_));
    offered_ = JulingjieRules::offeredIds(reply->objectForKey("jlCards"), cardGlobal_array.get());
    // One menu holds the detail buttons of all offers. It sits at the origin, so the buttons can
    // use the same coordinates as the frames and faces in the card layer.
    eng::Menu* detailMenu = eng::Menu::create();
    detailMenu->setPosition({0, 0});
    detailMenu->setTouchPriority(kCardMenuPriority);
    cardLayer_->addChild(detailMenu, kCardMenuZ);
    for (std::size_t i = 0; i < offered_.size(); ++i) addOffer(static_cast<int>(i), offered_[i], detailMenu);
}

// Builds one offer from a back frame, the face, a hidden selection frame and a detail button. In a
// 640 by 960 window, offer 0 stands at (320 - 210, 480 + 160) = (110, 640).
void JulingjieView::addOffer(int i, int cardId, eng::Menu* detailMenu) {
    const eng::Size window = eng::Director::instance().winSize();
    const eng::Point from = JulingjieRules::placeFromCentre(i);
    const eng::Point at{window.width / 2 + from.x, window.height / 2 + from.y};
    eng::Sprite* frame = eng::Sprite::create(kCardFrame);
    frame->setPosition(at);
    cardLayer_->addChild(frame);
    const eng::Size frameSize = frame->getContentSize();
    // The frame is placed by its centre, while the face and the detail button are measured from
    // its corner.
    const eng::Point lowerLeft{at.x - frameSize.width / 2, at.y - frameSize.height / 2};

    CardLayer* face = CardLayer::create(cardId, 0, 0, i + 1, 0, 2, false);
    // Without a face there is no type for the selection frame, so only the empty back frame
    // remains for this offer.
    if (!face) return;
    face->setAnchorPoint({0, 0});
    face->setPosition({lowerLeft.x, lowerLeft.y + kFaceRaise});
    if (face->cardItem) {
        face->cardItem->setTag(cardId);
        face->cardItem->setCallback(eng::bindWeak(this, &JulingjieView::selectCard));
    }
    // The face's tag is shifted by an offset because the bare card id is used for the selection
    // frame in the same layer.
    cardLayer_->addChild(face, kFaceZ, cardId + kFaceTagOffset);
    // The mark is a child of the face, so getBuyCardData can remove it through the face alone.
    if (!PlayerStock(*UserInfo::shareSingleton()).ownedCard(cardId)) {
        eng::Sprite* mark = eng::Sprite::create(kNewMark);
        mark->setAnchorPoint({0, 1});
        mark->setPosition({kNewMarkX, face->getContentSize().height + kNewMarkAbove});
        face->addChild(mark, kNewMarkZ, kNewMarkTag);
    }

    eng::Sprite* selection = eng::Sprite::create(numberedName(kSelectionFrame, face->type));
    selection->setPosition(at);
    selection->setVisible(false);
    // Lies at a lower z than the face, so the card covers its middle when it is shown.
    cardLayer_->addChild(selection, 0, cardId);

    eng::MenuItemImage* detail = eng::MenuItemImage::create(kDetailButton[0], kDetailButton[1]);
    detail->setTag(cardId);
    detail->setAnchorPoint({1, 1});
    detail->setPosition({lowerLeft.x + frameSize.width - kDetailInsetX, lowerLeft.y + frameSize.height - kDetailInsetY});
    detail->setTarget(this, &JulingjieView::cardDetail);
    detailMenu->addChild(detail);
}

CardLayer* JulingjieView::face(int cardId) const {
    return dynamic_cast<CardLayer*>(cardLayer_->getChildByTag(cardId + kFaceTagOffset));
}

// Checks the type as well as the tag, so a child of another kind that happens to carry the same
// number is passed over.
eng::Node* JulingjieView::selectionFrame(int cardId) const {
    for (eng::Node* child : cardLayer_->getChildren()) {
        if (child->getTag() == cardId && dynamic_cast<eng::Sprite*>(child)) return child;
    }
    return nullptr;
}

// Searches the screen's direct children and, like selectionFrame, asks for the right type too.
// Gives null for an unknown tag; the callers that use the result unchecked rely on kLabels having
// placed it.
eng::LabelTTF* JulingjieView::label(int tag) const {
    for (eng::Node* child : getChildren()) {
        auto* text = dynamic_cast<eng::LabelTTF*>(child);
        if (text && text->getTag() == tag) return text;
    }
    return nullptr;
}

void JulingjieView::selectCard(eng::Object* sender) {
    const int id = senderTag(sender);
    if (id == 0) return;
    // A second touch on the chosen card undoes the choice. Touching 12, then 15, then 15 again
    // makes the chosen id 12, 15 and 0, with at most one frame visible.
    if (id == chosenCard_) {
        if (eng::Node* frame = selectionFrame(id)) frame->setVisible(false);
        chosenCard_ = 0;
    } else {
        if (eng::Node* previous = chosenCard_ ? selectionFrame(chosenCard_) : nullptr) previous->setVisible(false);
        if (eng::Node* frame = selectionFrame(id)) frame->setVisible(true);
        chosenCard_ = id;
    }
    // Comes last because it reads chosenCard_; called earlier it would draw the previous state.
    setChooseStatus();
}

void JulingjieView::setChooseStatus() {
    eng::Node* glow = getChildByTag(kGlowTag);
    eng::Node* randomPicture = getChildByTag(kRandomPictureTag);
    const bool chosen = chosenCard_ != 0;
    const char* const* pictures = chosen ? kChooseButton : kRandomButton;
    summonButton_->setNormalImage(eng::Sprite::create(pictures[0]));
    summonButton_->setSelectedImage(eng::Sprite::create(pictures[1]));
    if (chosen) {
        if (glow) {
            glow->stopAllActions();
            glow->setVisible(false);
        }
        if (randomPicture) randomPicture->setVisible(false);
        // The gold cost appears only with a chosen card. A random summon shows 0, in step with the
        // check, which ignores gold in that case.
        label(kGoldNeededTag)->setString(numConver(needGold_));
    } else {
        if (randomPicture) randomPicture->setVisible(true);
        startGlow();
        label(kGoldNeededTag)->setString("0");
    }
}

void JulingjieView::buyCardCallback(eng::Object*) {
    MyListener* l = listener();
    // Tests the amounts held on this screen and the player's current gold, so a summon that can't
    // be paid for ends in a notice and sends nothing.
    switch (JulingjieRules::check(jxq_, needJxq_, chosenCard_, UserInfo::shareSingleton()->gold, needGold_)) {
        case JulingjieRules::SummonCheck::TooFewFlags: l->addPopBox(kTooFewFlags); return;
        case JulingjieRules::SummonCheck::TooLittleGold: l->addPopBox(kTooLittleGold); return;
        case JulingjieRules::SummonCheck::Send: break;
    }
    // Registered only once a request is really going out; the refusals above return before this.
    l->registry.julingjieView = this;
    RequestParam params;
    // A random summon is sent as card id 0.
    params.addParam("cardId", std::to_string(chosenCard_));
    l->sendRequest(serverUrl_str + kSummonTag, kSummonTag, true, params.toString("&"));
}

void JulingjieView::getBuyCardData(eng::Dictionary* reply) {
    if (!reply) return;
    // Keeps the screen alive to the end of the function, even if one of the calls below removes it
    // from its scene.
    eng::KeepAlive alive(this);
    MyListener* l = listener();
    const std::string message = reply->stringForKey("message");
    // A message means the summon did not go through: it is shown, and the amounts and the player's
    // choice stay as they were.
    if (!message.empty()) {
        l->addPopBox(message);
        return;
    }
    // The screen applies the gold itself; the reward popup would add a positive value again.
    if (reply->objectForKey("addedGold")) {
        l->gainGold(reply->intForKey("addedGold"));
        reply->removeObjectForKey("addedGold");
    }
    if (GainBoxLayer* popup = GainBoxLayer::create(kRewardTitle, reply, nullptr)) {
        popup->getBoxLayer()->setScale(0);
        addChild(popup, kPopupZ);
    }
    // Read after gainGold has run, so the label shows the new balance.
    label(kGoldTag)->setString(numConver(UserInfo::shareSingleton()->gold));
    if (reply->objectForKey("addedJxq")) {
        // The sum is made in a wider type and then brought back into int range, so a large gain
        // can't wrap round. The value is a change, not a total: 12 flags and -5 give 7.
        jxq_ = Saturating::toInt(static_cast<long long>(jxq_) + reply->intForKey("addedJxq"));
        label(kFlagsTag)->setString(numConver(jxq_));
    }
    // Has to run before chosenCard_ is cleared, since the id is needed to find the face and its
    // frame.
    if (chosenCard_ != 0) {
        if (CardLayer* chosen = face(chosenCard_)) {
            if (eng::Node* frame = selectionFrame(chosenCard_)) frame->setVisible(false);
            chosen->removeChildByTag(kNewMarkTag, true);
        }
    }
    chosenCard_ = 0;
    // Brings back the random button, the glow and a gold cost of 0 to match the cleared choice.
    setChooseStatus();
}

void JulingjieView::cardDetail(eng::Object* sender) {
    const int id = senderTag(sender);
    // Valid card ids start at 1, so 0 from senderTag and negative tags end in the notice.
    if (id < 1) {
        listener()->addPopBox(kBadCard);
        return;
    }
    if (CardDetailLayer* detail = CardDetailLayer::create(id, 0, 0)) addChild(detail, kPopupZ);
}

void JulingjieView::helpCallback(eng::Object*) {
    if (RuleLayer* rules = RuleLayer::create(kHelpKey, "")) addChild(rules, kHelpZ);
}

void JulingjieView::removeLayer(eng::Object* sender) {
    // Disabled at once, so a second touch during the cross-fade can't start another scene change.
    if (auto* item = dynamic_cast<eng::MenuItem*>(sender)) item->setEnabled(false);
    ScreenLinks& links = listener()->links;
    // The link may be unset or give no scene; both cases end as null, and then no scene is
    // replaced.
    eng::Scene* board = links.boardMapScene ? links.boardMapScene() : nullptr;
    if (board) eng::Director::instance().replaceSceneWithFade(board, kCrossFade);
}
