// The duel hall: the lobby, the assembly panel, matching, pills, clearing a negative score,
// the chat slide and leaving.
#include "Battle/ImmortalAssembly.h"

#include <cstdlib>
#include <vector>

#include "Battle/BuyMerchandise.h"
#include "Battle/DuelHallRules.h"
#include "Battle/FightRank.h"
#include "Battle/PairedWait.h"
#include "Battle/TicketsConvert.h"
#include "Battle/UserChat.h"
#include "City/WholeNumber.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/GlobalNodeHelpers.h"
#include "Frame/MyListener.h"
#include "Frame/UserInfo.h"
#include "Frame/VelaSFSListener.h"
#include "Other/InfoScrollbar.h"
#include "Other/Layout.h"
#include "Other/ModalShape.h"
#include "Other/RuleLayer.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Scale9Sprite.h"

namespace {
VelaSFSListener* realtime() { return VelaSFSListener::sharedListener(); }
UserInfo* player() { return UserInfo::shareSingleton(); }
eng::Size windowSize() { return eng::Director::instance().winSize(); }

const eng::Color3B kDialogText{96, 49, 33};
constexpr int kNoticeZ = 140, kPanelZ = 10, kWalletZ = 60, kDialogZ = 20, kPopupZ = 99, kRulesZ = 100;
constexpr int kChatZ = 99, kSlideZ = 98;
// Each number serves as a button tag in advancedButtons, as the suffix of a "cjdfAble" reply key,
// and as the matching type that goToAdvancedPKLayer passes on. Changing one means changing all of
// these.
constexpr int kAdvancedTiers[] = {10, 20, 30};
constexpr float kCrossFade = 0.2f;

// The hall's frame: background, strips, close, help and the sliding assembly button.
enum HallRow { kCloseRow, kHelpRow, kAssemblyRow };
// The order must match HallRow. The assembly button starts 400 beyond the right edge, and init
// slides it into view.
std::vector<layout::Row> hallButtons(const eng::Size& w) {
    return {
        layout::button("InterfaceUI/ControlPic/Close3Bt1.png", "InterfaceUI/ControlPic/Close3Bt2.png",
                       {w.width - 45, w.height - 45}),
        layout::button("InterfaceUI/GuessCardPic/GuessCardHelp0.png", "InterfaceUI/GuessCardPic/GuessCardHelp1.png",
                       {50, w.height - 50}),
        layout::button("ImmortalWitsPic/sxdh0.png", "ImmortalWitsPic/sxdh1.png", {w.width + 400, 670}).inDesign(),
    };
}
std::vector<layout::Row> hallPictures(const eng::Size& w) {
    return {
        layout::picture("ImmortalWitsPic/wjjjDT.png", {0, 0}).fromCentre(),
        layout::picture("ImmortalWitsPic/wjjjS.png", {w.width / 2, w.height - 45.5f}),
        layout::picture("ImmortalWitsPic/wjjjX.png", {w.width / 2, 34}),
    };
}
// The tags 10, 20 and 30 are those in kAdvancedTiers, and the order is that of kAdvancedDisabled,
// which init reads by the same index.
std::vector<layout::Row> advancedButtons() {
    return {
        layout::button("ImmortalWitsPic/gold50a.png", "ImmortalWitsPic/gold50b.png", {230, 50}, 0, 10),
        layout::button("ImmortalWitsPic/gold200a.png", "ImmortalWitsPic/gold200b.png", {350, 50}, 0, 20),
        layout::button("ImmortalWitsPic/gold500a.png", "ImmortalWitsPic/gold500b.png", {470, 50}, 0, 30),
    };
}
// One picture per row of advancedButtons, in the same order; a tier added there needs an entry
// here, or init would read past the end.
const char* const kAdvancedDisabled[] = {"ImmortalWitsPic/gold50c.png", "ImmortalWitsPic/gold200c.png",
                                         "ImmortalWitsPic/gold500c.png"};

// The assembly panel's buttons (menu tag 8) and its record labels.
enum PanelRow { kPanelCloseRow, kShopRow, kRankRow, kTicketsRow, kMatchRow, kTitleHelpRow, kClearRow };
// The order must match PanelRow, by which goToGeneralPKLayer attaches the handlers. The clear
// button also has a tag because later replies look it up to show or hide it.
std::vector<layout::Row> panelButtons(const eng::Size& w) {
    return {
        layout::button("InterfaceUI/ControlPic/Close0.png", "InterfaceUI/ControlPic/Close1.png",
                       {w.width - 45, w.height - 45}),
        layout::button("ImmortalWitsPic/sxdhLayer10.png", "ImmortalWitsPic/sxdhLayer11.png", {506, 621}).inDesign(),
        layout::button("ImmortalWitsPic/sxdhLayer4.png", "ImmortalWitsPic/sxdhLayer5.png", {496, 407}).inDesign(),
        layout::button("ImmortalWitsPic/convertTickets0.png", "ImmortalWitsPic/convertTickets1.png", {138, 625})
            .inDesign(),
        layout::button("ImmortalWitsPic/sxdhLayer2.png", "ImmortalWitsPic/sxdhLayer3.png", {325, 510}).inDesign(),
        layout::button("InterfaceUI/GuessCardPic/chenHao0.png", "InterfaceUI/GuessCardPic/chenHao1.png",
                       {50, w.height - 56}),
        layout::button("ImmortalWitsPic/sxdhLayer8.png", "ImmortalWitsPic/sxdhLayer9.png", {180, 736}, 0,
                       ImmortalAssembly::kClearScoreTag)
            .inDesign(),
    };
}
const eng::Point kBottomLeft{0, 0};
// The empty labels are found again by tag. sxdhRefreshLabel writes 1 the title, 2 the score still
// needed for the next title, 3 the score, 4 the rank, 5 today's score and 6 today's rank.
// removeUserIntegralCallBack also writes 3.
std::vector<layout::Row> panelLabels() {
    return {
        layout::picture("ImmortalWitsPic/sxdhLayer0.png", {320, 530}).inDesign(),
        layout::picture("ImmortalWitsPic/sxdhLayer14.png", {330, 490}, 2).inDesign(),
        layout::label("X2", "Arial", 28, {360, 490}, 2).inDesign(),
        layout::label("", "Arial", 24, {75, 758}, 1, 1, kBottomLeft).inDesign(),
        layout::label("", "Arial", 24, {298, 758}, 1, 4, kBottomLeft).inDesign(),
        layout::label("", "Arial", 20, {127, 728}, 1, 2, kBottomLeft).inDesign(),
        layout::label("", "Arial", 20, {253, 728}, 1, 3, kBottomLeft).inDesign(),
        layout::label("", "Arial", 20, {404, 728}, 1, 5, kBottomLeft).inDesign(),
        layout::label("", "Arial", 20, {563, 728}, 1, 6, kBottomLeft).inDesign(),
    };
}
// Tickets, beans and gold have tags because they are rewritten while the panel is open. Copper has
// none: it is set once by row when the panel is built.
std::vector<layout::Row> walletLabels() {
    return {
        layout::label("", "Arial", 22, {76, 30}, 1, ImmortalAssembly::kTicketLabelTag),
        layout::label("", "Arial", 22, {184, 30}, 1, ImmortalAssembly::kBeanLabelTag),
        layout::label("", "Arial", 22, {325, 30}, 1),
        layout::label("", "Arial", 22, {488, 30}, 1, ImmortalAssembly::kGoldLabelTag),
    };
}
enum WalletRow { kTicketRow, kBeanRow, kCopperRow, kGoldRow };

// The pill purchase dialog, in the box's own coordinates.
std::vector<layout::Row> dialogPictures() {
    return {
        layout::picture("ImmortalWitsPic/gmdjT.png", {307.5f, 305}),
        layout::picture("InterfaceUI/ControlPic/MallSpecial0.png", {114, 185}),
        layout::picture("ImmortalWitsPic/dhsl.png", {108, 92}),
        layout::picture("ImmortalWitsPic/sldt.png", {170, 92}),
        layout::picture("ImmortalWitsPic/dhjg.png", {350, 92}),
        layout::picture("ImmortalWitsPic/jgdt2.png", {450, 92}),
    };
}
// Both buttons share the handler xdBuySureOrCancelButtonAfter, which tells them apart by these
// tags.
std::vector<layout::Row> dialogButtons() {
    return {
        layout::button("InterfaceUI/ControlPic/Define0.png", "InterfaceUI/ControlPic/Define1.png", {160, 38}, 0,
                       ImmortalAssembly::kBuyOkTag),
        layout::button("InterfaceUI/ControlPic/Cancel0.png", "InterfaceUI/ControlPic/Cancel1.png", {420, 38}, 0,
                       ImmortalAssembly::kBuyCancelTag),
    };
}

// Joins stem and kind, so "XD" and 3 give "ImmortalWitsPic/XD3.png".
std::string pillPicture(const char* stem, int kind) {
    return std::string("ImmortalWitsPic/") + stem + std::to_string(kind) + ".png";
}

// Steps from the event through "param" to "params" and gives null as soon as one level is missing,
// so callers need a single check.
eng::Dictionary* replyParams(eng::Dictionary* event) {
    eng::Dictionary* param = event ? event->get<eng::Dictionary>("param") : nullptr;
    return param ? param->get<eng::Dictionary>("params") : nullptr;
}
// The reply handlers take a non-empty message as a refusal to show to the player, and an empty one
// as leave to go on.
std::string messageOf(eng::Dictionary* params) { return params ? params->stringForKey("message") : ""; }
// Gives -1 when the sender is not a node.
int senderTag(eng::Object* sender) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    return node ? node->getTag() : -1;
}
}  // namespace

eng::Scene* ImmortalAssembly::scene() {
    eng::Scene* scene = eng::Scene::create();
    // If the hall cannot be created the scene is still returned, just empty.
    if (ImmortalAssembly* hall = create()) scene->addChild(hall);
    return scene;
}

ImmortalAssembly* ImmortalAssembly::create() {
    auto* hall = new ImmortalAssembly();
    // On failure the half-built hall is deleted here. On success it is autoreleased, so the caller
    // has to add it to a parent to keep it.
    if (!hall->init()) {
        delete hall;
        return nullptr;
    }
    hall->autorelease();
    return hall;
}

ImmortalAssembly::~ImmortalAssembly() {
    ScreenRegistry::leave(listener()->registry.immortalAssembly, this);
    // The running flag and the chat queue belong to the shared listener and outlive the hall.
    // Resetting them keeps a later hall from finding a slide marked as running that no longer has
    // a label.
    realtime()->slideRunning = false;
    if (realtime()->chat.slideQueue) realtime()->chat.slideQueue->removeAllObjects();
}

bool ImmortalAssembly::init() {
    if (!eng::Layer::init()) return false;
    listener()->registry.coinAnGoldLayer = nullptr;
    listener()->registry.immortalAssembly = this;
    // Left empty on purpose: fillUserVariables takes an empty dictionary as the sign that the data
    // has not been loaded yet.
    userVariables_ = eng::Dictionary::create();
    const eng::Size w = windowSize();
    InfoScrollbar::addTo(this, kNoticeZ);
    layout::place(this, hallPictures(w));
    const layout::Placed frame = layout::place(this, hallButtons(w), layout::MenuPlacement(0, 0));
    frame.get<eng::MenuItem>(kCloseRow)->setTarget(this, &ImmortalAssembly::closeButtonAfter);
    frame.get<eng::MenuItem>(kHelpRow)->setTarget(this, &ImmortalAssembly::clickHelpMenuAfter);
    frame.at(kHelpRow)->setScale(0.8f);
    eng::Node* assembly = frame.at(kAssemblyRow);
    // Slides the button in from the right in half a second; the advanced panel below comes in from
    // the left in the same time.
    assembly->runAction(eng::MoveTo::create(0.5f, layout::designPoint(278, 670)));
    frame.get<eng::MenuItem>(kAssemblyRow)->setTarget(this, &ImmortalAssembly::goToGeneralPKLayer);

    eng::Sprite* advanced = eng::Sprite::create("ImmortalWitsPic/cjdf1.png");
    advanced->setTag(kAdvancedPanelTag);
    advanced->setPosition(layout::designPoint(-400, 325));
    addChild(advanced);
    advanced->runAction(eng::MoveTo::create(0.5f, layout::designPoint(370, 320)));
    const layout::Placed tiers = layout::place(advanced, advancedButtons(), layout::MenuPlacement(1, 0));
    advancedMenu_ = tiers.menu;
    // Each tier gets its disabled picture by index and starts out disabled. selfMessageCallBack
    // enables those that the fighter record allows.
    for (std::size_t i = 0; i < tiers.nodes.size(); ++i) {
        auto* item = tiers.get<eng::MenuItemImage>(i);
        if (!item) continue;
        item->setDisabledImage(eng::Sprite::create(kAdvancedDisabled[i]));
        item->setTarget(this, &ImmortalAssembly::goToAdvancedPKLayer);
        item->setEnabled(false);
    }

    auto* chat = eng::MenuItemImage::create("ImmortalWitsPic/chatItem0.png", "ImmortalWitsPic/chatItem1.png");
    chat->setTarget(this, &ImmortalAssembly::enterChatLayer);
    // Anchored at its lower right corner, so the button stays 20 from the right edge and 10 from
    // the bottom whatever its picture's size.
    chat->setAnchorPoint({1, 0});
    chat->setPosition({w.width - 20, 10});
    addChild(layout::menuAtOrigin(chat, -140), kChatZ);

    // Sent once the buttons exist, since selfMessageCallBack works on advancedMenu_.
    // fighterRecord_ has nothing to show until that method stores a record.
    realtime()->sendSFSExtensionMessage("room.getFighterInfo", nullptr);
    // Marks the connection as wanted; closeButtonAfter clears the flag before it disconnects.
    realtime()->loginFlag = true;
    return true;
}

// ---- replies ----

void ImmortalAssembly::selfMessageCallBack(eng::Dictionary* params) {
    if (!params) return;
    // Tier 20, for example, is enabled by "cjdfAble20" with the value 1. A missing key, another
    // value or something that is not a number leaves the button as it is, so this loop can enable
    // but not disable.
    for (int tier : kAdvancedTiers) {
        const std::string key = "cjdfAble" + std::to_string(tier);
        if (!params->hasKey(key) || wholeNumber(params->objectForKey(key)).value_or(0) != 1) continue;
        if (auto* item = dynamic_cast<eng::MenuItem*>(advancedMenu_->getChildByTag(tier))) item->setEnabled(true);
    }
    if (params->hasKey("cjdfValidTime")) {
        eng::LabelTTF* valid = eng::LabelTTF::create(params->stringForKey("cjdfValidTime"), "Arial", 22);
        valid->setPosition({218, 230});
        if (eng::Node* panel = getChildByTag(kAdvancedPanelTag)) panel->addChild(valid, 9);
    }
    // The hall keeps its own copy because later purchases and score clearing write into the
    // record. Those edits must not reach the reply the caller passed in.
    fighterRecord_ = dynamic_cast<eng::Dictionary*>(duelhall::deepCopy(params));
}

// First step of both match replies. Null covers two cases, a reply without params and a refusal,
// so the callers simply return; for a refusal the waiting box is already gone and the message
// shown.
eng::Dictionary* ImmortalAssembly::matchReply(eng::Dictionary* event) {
    eng::Dictionary* params = replyParams(event);
    if (!params) return nullptr;
    const std::string message = messageOf(params);
    if (message.empty()) return params;
    removeChildByTag(PairedWait::kHallTag);
    listener()->addPopBox(message);
    return nullptr;
}

void ImmortalAssembly::enterRoomCallBack(eng::Dictionary* event) {
    eng::Dictionary* params = matchReply(event);
    if (!params) return;
    // The time is taken from whatever reply carries it, even one without "res", and kept in
    // matchTime until the duel opens. A value that is not a number leaves the earlier one in
    // place.
    if (params->hasKey("time")) {
        if (auto t = wholeNumber(params->objectForKey("time"))) matchTime = *t;
        else eng::log("room.join: \"time\" is not a number, %d kept", matchTime);
    }
    // Without "res" the match is not settled and the waiting box stays. With it the box goes, and
    // just the value 0 leads on to the duel.
    if (!params->hasKey("res")) return;
    removeChildByTag(PairedWait::kHallTag);
    if (params->intForKey("res") != 0) return;
    eng::Dictionary* setup = eng::Dictionary::create();
    // Copied so that the set-up handed to the duel does not share the reply's objects. When there
    // are no scores to copy, the key is left out.
    if (eng::Object* scores = duelhall::deepCopy(params->get<eng::Array>("userScores"))) setup->setObject(scores, "userScores");
    if (params->hasKey("bcard")) {
        // The deck is replaced only by a real list; otherwise the player's present deck stays and
        // the duel still opens.
        if (auto* cards = dynamic_cast<eng::Array*>(duelhall::deepCopy(params->get<eng::Array>("bcard"))))
            player()->duelPickList = cards;
        else
            eng::log("room.join: \"bcard\" is not a list, duel deck kept");
    }
    // The two tickets for the duel come off the local count at once, 5 becoming 3 for example. The
    // label follows only if the panel is open.
    ticketCount -= 2;
    if (eng::Node* strip = panel() ? panel()->getChildByTag(kWalletTag) : nullptr)
        setLabel(strip, kTicketLabelTag, std::to_string(ticketCount));
    setup->setObject(eng::Double::create(matchTime), "time");
    // The link may give no layer, in which case nothing is added. Anchor and position are zeroed
    // so that the layer lines up with the hall's own origin.
    if (eng::Node* hand = listener()->links.duelHandLayer(setup)) {
        hand->setAnchorPoint({0, 0});
        hand->setPosition({0, 0});
        addChild(hand, kHandZ);
    }
}

void ImmortalAssembly::AdvancedPkDateCallBack(eng::Dictionary* event) {
    eng::Dictionary* params = matchReply(event);
    if (!params) return;
    // Each value is stored only if present, so a partial reply keeps the earlier ones. This
    // happens before the "res" check, so a reply that opens nothing still updates them.
    if (params->hasKey("level")) level = params->intForKey("level");
    if (params->hasKey("totalBlood1")) totalBlood1 = params->intForKey("totalBlood1");
    if (params->hasKey("totalBlood2")) totalBlood2 = params->intForKey("totalBlood2");
    if (params->hasKey("magic")) magic = params->intForKey("magic");
    // Without a "res" of 0 the picking layer is not opened.
    if (!params->hasKey("res") || params->intForKey("res") != 0) return;
    removeChildByTag(PairedWait::kHallTag);
    // The picking layer gets the whole "param", not just the "params" inside it. The event cannot
    // be null here, because matchReply has already found params in it.
    if (eng::Node* picking = listener()->links.cardPickingLayer(event->get<eng::Dictionary>("param"))) {
        picking->setAnchorPoint({0, 0});
        picking->setPosition({0, 0});
        addChild(picking, kPickingZ);
    }
}

void ImmortalAssembly::xdBuySuccessServerCallBack(eng::Dictionary* params) {
    if (!params) return;
    const std::string message = messageOf(params);
    // On a refusal the dialog stays open, so the player can change the quantity and try again.
    if (!message.empty()) {
        listener()->addPopBox(message);
        return;
    }
    removeChildByTag(kPillDialogTag);
    listener()->addPopBox("购买成功");
    if (params->hasKey("addedGold")) {
        // Gold is changed before showGold, which reads the player's total to write the label.
        listener()->gainGold(params->intForKey("addedGold"));
        showGold();
    }
    if (fighterRecord_) {
        // Uses the number noted when the request was sent, not pillQuantity, which editBoxReturn
        // may have changed since. With 3 owned and 2 bought, the entry becomes "5".
        const int added = sentPillQuantity_;
        if (eng::Dictionary* entry = pillEntry(selectedPill)) {
            entry->setString(std::to_string(entry->intForKey("quantity") + added), "quantity");
        } else {
            // A pill bought for the first time has no entry, and the record may have no list
            // either. Both are created here in the form that pillEntry and sxdhRefreshLabel read,
            // with "oxider" for the kind and "quantity" for the number.
            eng::Array* pills = fighterRecord_->get<eng::Array>("oxiders");
            if (!pills) {
                pills = eng::Array::create();
                fighterRecord_->setObject(pills, "oxiders");
            }
            eng::Dictionary* fresh = eng::Dictionary::create();
            fresh->setString(std::to_string(added), "quantity");
            fresh->setString(std::to_string(selectedPill), "oxider");
            pills->addObject(fresh);
        }
    }
    // Cleared so that a repeated reply adds no further pills to the record.
    sentPillQuantity_ = 0;
    pillQuantity = 1;
    // Comes last, because it redraws the counts from the record that was just changed.
    sxdhRefreshLabel();
}

// Takes the whole event and unwraps it itself, unlike xdBuySuccessServerCallBack, which is given
// the params.
void ImmortalAssembly::removeUserIntegralCallBack(eng::Dictionary* event) {
    eng::Dictionary* params = replyParams(event);
    if (!params) return;
    const std::string message = messageOf(params);
    if (!message.empty()) {
        listener()->addPopBox(message);
        return;
    }
    // A reply without a new score changes nothing, neither gold nor record.
    if (!params->hasKey("score")) return;
    if (panel()) setLabel(panel(), 3, params->stringForKey("score"));
    const int added = params->intForKey("addedGold");
    listener()->gainGold(added);
    // The change in gold is signed and negative for a cost, so -300 is shown as 300.
    listener()->addPopBox("您花费" + std::to_string(-added) + "元宝清除了积分");
    showGold();
    // The stored record must follow, or the next sxdhRefreshLabel would read the old negative
    // score and bring the clear button back.
    if (fighterRecord_) fighterRecord_->setString("0", "score");
    // The button sits inside the panel's menu, so it is reached by two tags, and nothing happens
    // when the panel has been closed meanwhile.
    if (eng::Node* menu = panel() ? panel()->getChildByTag(kPanelMenuTag) : nullptr)
        if (eng::Node* clear = menu->getChildByTag(kClearScoreTag)) clear->setVisible(false);
}

// ---- panel ----

void ImmortalAssembly::fillUserVariables() {
    // Loads once: a dictionary with entries means an earlier call has done the work. Both ways
    // into matching call this, so either may come first.
    if (userVariables_->count() != 0) return;
    myUserId = realtime()->getMyUserId();
    realtime()->getSFSUserInfo(myUserId, userVariables_.get());
    // The id is read as a double and cut to an int.
    fighterId = static_cast<int>(userVariables_->doubleForKey("fighter_id"));
}

// Builds the panel anew on each opening and fills it at the end from the stored record. The user
// variables come first because the title is read from them.
void ImmortalAssembly::goToGeneralPKLayer(eng::Object*) {
    fillUserVariables();
    const eng::Size w = windowSize();
    eng::Layer* layer = eng::Layer::create();
    // The panel is found by this tag from now on, by HallWallet as well as here, and
    // exitGeneralPKLayer removes it by the same tag.
    layer->setTag(kPanelTag);
    addChild(layer, kPanelZ);
    ModalShape::addBlocker(layer, 0);
    global_createBg_title(layer, "InterfaceUI/ControlPic/InterfaceBg1.png", "ImmortalWitsPic/sxdhLayer13.png");

    eng::Sprite* strip = eng::Sprite::create("ImmortalWitsPic/sxdhLayer15.png");
    strip->setPosition({w.width / 2, w.height - 140});
    layer->addChild(strip, kWalletZ, kWalletTag);
    const layout::Placed wallet = layout::place(strip, walletLabels());
    // Copper and gold come from the player's data, while tickets and beans are written by
    // sxdhRefreshLabel from the fighter record.
    wallet.get<eng::LabelTTF>(kCopperRow)->setString(numConver(player()->copper));
    wallet.get<eng::LabelTTF>(kGoldRow)->setString(std::to_string(player()->gold));

    layout::place(layer, panelLabels());
    pillBar_ = eng::Sprite::create("ImmortalWitsPic/sxdhLayer1.png");
    pillBar_->setPosition({w.width / 2, 128});
    layer->addChild(pillBar_);
    eng::Menu* pills = layout::menuAtOrigin(eng::Menu::create(), 0);
    pillBar_->addChild(pills);
    for (int kind = 1; kind <= 5; ++kind) {
        // The five pills stand 120 apart: kind 1 at x 68, kind 2 at 188, and so on to kind 5 at
        // 548.
        const eng::Point at{68.0f + 120 * (kind - 1), 140};
        auto* item = eng::MenuItemImage::create("InterfaceUI/ControlPic/MallSpecial0.png",
                                                "InterfaceUI/ControlPic/MallSpecial1.png");
        item->setScale(0.8f);
        // The tag is the pill's kind, which selectXDButtonAfter reads back from the pressed
        // button.
        item->setTag(kind);
        item->setPosition(at);
        item->setTarget(this, &ImmortalAssembly::selectXDButtonAfter);
        pills->addChild(item);
        eng::Sprite* picture = eng::Sprite::create(pillPicture("XD", kind));
        picture->setPosition(at);
        // The pill's picture is a separate sprite laid over the button frame, one level above the
        // menu.
        pillBar_->addChild(picture, 1);
        eng::LabelTTF* count = eng::LabelTTF::create("", "Arial", 20);
        count->setAnchorPoint({0, 0});
        count->setPosition({at.x - 42, 94});
        // Count labels get the tags 101 to 105, clear of the kinds 1 to 5; sxdhRefreshLabel finds
        // them as 100 plus the kind.
        pillBar_->addChild(count, 1, 100 + kind);
    }

    const layout::Placed buttons = layout::place(layer, panelButtons(w), layout::MenuPlacement(1, 0));
    // Lets the later handlers find the menu, and the clear button in it, from the panel.
    buttons.menu->setTag(kPanelMenuTag);
    buttons.get<eng::MenuItem>(kPanelCloseRow)->setTarget(this, &ImmortalAssembly::exitGeneralPKLayer);
    buttons.get<eng::MenuItem>(kShopRow)->setTarget(this, &ImmortalAssembly::createShopLayer);
    buttons.get<eng::MenuItem>(kRankRow)->setTarget(this, &ImmortalAssembly::createPKRankLayer);
    buttons.get<eng::MenuItem>(kTicketsRow)->setTarget(this, &ImmortalAssembly::enterTicketsConvertLayer);
    buttons.get<eng::MenuItem>(kMatchRow)->setTarget(this, &ImmortalAssembly::matchBattleRival);
    buttons.get<eng::MenuItem>(kTitleHelpRow)->setTarget(this, &ImmortalAssembly::clickSXDHHelpMenuAfter);
    buttons.get<eng::MenuItem>(kClearRow)->setTarget(this, &ImmortalAssembly::determineClearUserIntegral);
    // Hidden by default; sxdhRefreshLabel shows it when the score is below zero.
    buttons.at(kClearRow)->setVisible(false);
    // Without a "title" entry the earlier level is kept.
    titleLevel = userVariables_->hasKey("title") ? userVariables_->intForKey("title") : titleLevel;
    // Must follow the building above: it finds the labels and the menu by tag and silently passes
    // over what is not there.
    sxdhRefreshLabel();
}

void ImmortalAssembly::exitGeneralPKLayer(eng::Object*) { removeChildByTag(kPanelTag); }

// A null parent, an unknown tag or a node that is not a label is ignored. Replies may therefore
// call this without checking which labels exist.
void ImmortalAssembly::setLabel(eng::Node* parent, int tag, const std::string& text) const {
    if (auto* label = dynamic_cast<eng::LabelTTF*>(parent ? parent->getChildByTag(tag) : nullptr))
        label->setString(text);
}

// Does nothing while the panel is closed; the next opening reads the gold afresh.
void ImmortalAssembly::showGold() {
    eng::Node* layer = panel();
    if (eng::Node* strip = layer ? layer->getChildByTag(kWalletTag) : nullptr)
        setLabel(strip, kGoldLabelTag, std::to_string(player()->gold));
}

// Searches the record's "oxiders" list for the first entry of this kind and skips items that are
// not dictionaries. The entry returned is the record's own, so writing to it changes the record;
// null means the pill is not listed.
eng::Dictionary* ImmortalAssembly::pillEntry(int kind) const {
    eng::Array* pills = fighterRecord_ ? fighterRecord_->get<eng::Array>("oxiders") : nullptr;
    if (!pills) return nullptr;
    for (std::size_t i = 0; i < pills->count(); ++i) {
        auto* entry = dynamic_cast<eng::Dictionary*>(pills->objectAtIndex(i));
        if (entry && entry->intForKey("oxider") == kind) return entry;
    }
    return nullptr;
}

void ImmortalAssembly::sxdhRefreshLabel() {
    // Without a record there is nothing to draw. The player gets a notice and the labels stay as
    // they are.
    if (!fighterRecord_) {
        listener()->addPopBox("目前没有角色信息，请检查网络。。。");
        return;
    }
    eng::Dictionary* record = fighterRecord_.get();
    // Blanked first because the list need not name all five kinds. A pill that is absent or has
    // quantity 0 then shows no number instead of a stale one.
    for (int kind = 1; kind <= 5; ++kind) setLabel(pillBar_, 100 + kind, "");
    if (eng::Array* pills = record->get<eng::Array>("oxiders")) {
        for (std::size_t i = 0; i < pills->count(); ++i) {
            auto* entry = dynamic_cast<eng::Dictionary*>(pills->objectAtIndex(i));
            if (!entry || entry->intForKey("quantity") == 0) continue;
            // An entry with "oxider" 3 goes to the label tagged 103.
            setLabel(pillBar_, 100 + entry->intForKey("oxider"), entry->stringForKey("quantity"));
        }
    }
    // The counts are updated before the panel check, so they follow the record even with the panel
    // closed.
    ticketCount = record->intForKey("ticket");
    beanCount = record->intForKey("bean");
    eng::Node* layer = panel();
    if (!layer) return;
    setLabel(layer, 2, record->stringForKey("title_tomorrow_need_score"));
    setLabel(layer, 3, record->stringForKey("score"));
    setLabel(layer, 5, record->stringForKey("score_today"));
    setLabel(layer, 6, record->stringForKey("score_rank_today"));
    // The title comes from the user variables and is turned into words; the other labels take
    // their text from the record as it is.
    setLabel(layer, 1, VelaSFSListener::levelConvertTitle(userVariables_->intForKey("title")));
    setLabel(layer, 4, record->stringForKey("score_rank"));
    if (eng::Node* strip = layer->getChildByTag(kWalletTag)) {
        setLabel(strip, kBeanLabelTag, record->stringForKey("bean"));
        setLabel(strip, kTicketLabelTag, record->stringForKey("ticket"));
    }
    refreshTrendArrow(layer);
    // This can only show the button. Hiding it is left to the building of the panel and to
    // removeUserIntegralCallBack.
    if (record->intForKey("score") < 0)
        if (eng::Node* menu = layer->getChildByTag(kPanelMenuTag))
            if (eng::Node* clear = menu->getChildByTag(kClearScoreTag)) clear->setVisible(true);
}

// One arrow node, replaced on each refresh (never stacked).
void ImmortalAssembly::refreshTrendArrow(eng::Node* layer) {
    layer->removeChildByTag(kTrendArrowTag);
    // The old arrow is already gone by now, so a record without a trend leaves the place empty.
    if (!fighterRecord_->hasKey("score_rank_today_trend")) return;
    const int trend = fighterRecord_->intForKey("score_rank_today_trend");
    // 1 draws the up picture and 2 the down one; with another value no arrow is drawn.
    if (trend != 1 && trend != 2) return;
    eng::Sprite* arrow = eng::Sprite::create(trend == 1 ? "ImmortalWitsPic/upBZ.png" : "ImmortalWitsPic/downBZ.png");
    arrow->setPosition(layout::designPoint(435, 735));
    layer->addChild(arrow, 1, kTrendArrowTag);
}

// ---- matching ----

void ImmortalAssembly::openMatching(int type) {
    // Type 0 is the general duel, while 10, 20 and 30 are the advanced tiers. The request goes out
    // whether or not the waiting box can be created.
    PairedWait::sendMatching(type);
    if (PairedWait* box = PairedWait::create(type)) {
        box->setAnchorPoint({0, 0});
        box->setPosition({0, 0});
        // The tag lets the match replies take the box away again.
        addChild(box, PairedWait::kHallZ, PairedWait::kHallTag);
    }
}

void ImmortalAssembly::matchBattleRival(eng::Object*) { openMatching(0); }

void ImmortalAssembly::goToAdvancedPKLayer(eng::Object* sender) {
    // The advanced buttons lie on the hall itself and can be pressed before the panel was ever
    // opened, so the user data may still have to be loaded.
    fillUserVariables();
    // The pressed button's tag is its tier, so the middle button starts matching with type 20.
    openMatching(senderTag(sender));
}

// ---- clearing a negative score ----

void ImmortalAssembly::determineClearUserIntegral(eng::Object*) {
    // Nothing is sent yet: the request goes out from removeUserNegativeIntegral, which is handed
    // to the box as its callback.
    listener()->addWarnBox("您确定花费300元宝清除当前积分",
                           ModalShape::targetOr(this, &ImmortalAssembly::removeUserNegativeIntegral, nullptr));
}

void ImmortalAssembly::removeUserNegativeIntegral(eng::Object* sender) {
    // The confirm box is the pressed button's third ancestor.
    auto* node = dynamic_cast<eng::Node*>(sender);
    // Stops early if a parent is missing, and then no box is removed, but the request below is
    // still sent.
    for (int up = 0; up < 3 && node; ++up) node = node->getParent();
    if (node) node->removeFromParent();
    // Gold and score stay as they are until removeUserIntegralCallBack handles the reply.
    realtime()->sendSFSExtensionMessage("room.clearMinusScore", nullptr);
}

// ---- pills ----

void ImmortalAssembly::selectXDButtonAfter(eng::Object* sender) {
    // Kept for the whole purchase: the price, the request and the update of the record all read
    // it.
    selectedPill = senderTag(sender);
    eng::LayerColor* dialog = ModalShape::addDimmer(this, 120, 0.1f, kDialogZ);
    // The dimmer is the root of the dialog, so removing this one tag takes away the blocker, the
    // box and its controls together.
    dialog->setTag(kPillDialogTag);
    ModalShape::addBlocker(dialog, -150);
    eng::Sprite* box = eng::Sprite::create("ImmortalWitsPic/tkBox.png");
    box->setPosition(ModalShape::windowCentre());
    dialog->addChild(box);
    layout::place(box, dialogPictures());
    eng::Sprite* pill = eng::Sprite::create(pillPicture("XD", selectedPill));
    pill->setPosition({115, 185});
    box->addChild(pill);
    eng::Sprite* name = eng::Sprite::create(pillPicture("xdName", selectedPill));
    name->setPosition({115, 254});
    box->addChild(name);

    eng::EditBox* quantity = eng::EditBox::create({100, 35}, eng::Scale9Sprite::create());
    // Marks the field for editBoxReturn, and lets xdBuySureOrCancelButtonAfter recognise the box
    // that holds it.
    quantity->setTag(kQuantityBoxTag);
    quantity->setInputMode(eng::EditBoxInputMode::Numeric);
    quantity->setFontColor(kDialogText);
    quantity->setAnchorPoint({0, 0});
    quantity->setPosition({145, 73});
    quantity->setPlaceHolder("1");
    // Real text, not just the placeholder, so pressing OK at once buys one pill, which fits the
    // unit price first shown.
    quantity->setText("1");
    quantity->setDelegate(this);
    box->addChild(quantity);

    eng::LabelTTF* text = eng::LabelTTF::create(duelhall::pillDescription(selectedPill), "zt", 26, {330, 170},
                                                eng::TextHAlignment::Left);
    text->setColor(kDialogText);
    text->setAnchorPoint({0, 0});
    text->setPosition({210, 100});
    box->addChild(text);
    eng::LabelTTF* price = eng::LabelTTF::create(std::to_string(duelhall::xdGetPrice(selectedPill)), "Arial", 22);
    price->setColor(kDialogText);
    price->setPosition({460, 95});
    // Tagged because editBoxReturn replaces the unit price with the total.
    box->addChild(price, 0, kPriceLabelTag);
    eng::Dictionary* owned = pillEntry(selectedPill);
    // A pill without an entry, or a hall without a record, shows "0".
    eng::LabelTTF* ownedLabel = eng::LabelTTF::create(owned ? owned->stringForKey("quantity") : "0", "Arial", 24);
    ownedLabel->setPosition({155, 140});
    box->addChild(ownedLabel);

    // The menu's -151 is set one step from the blocker's -150 above; keep the two in step if
    // either changes.
    const layout::Placed buttons = layout::place(box, dialogButtons(), layout::MenuPlacement(0, -151));
    for (eng::Node* item : buttons.nodes)
        if (auto* button = dynamic_cast<eng::MenuItem*>(item))
            button->setTarget(this, &ImmortalAssembly::xdBuySureOrCancelButtonAfter);
}

void ImmortalAssembly::editBoxReturn(eng::EditBox* box) {
    const std::optional<int> typed = duelhall::typedQuantity(box->getText());
    // Input that cannot be read as a quantity is replaced by "0", which the OK button refuses, so
    // a bad entry cannot be sent as it stands.
    if (!typed) {
        listener()->addPopBox("输入格式错误，重新输入");
        box->setText("0");
        return;
    }
    pillQuantity = *typed;
    // For another edit box the number is stored but no price is worked out.
    if (box->getTag() != kQuantityBoxTag) return;
    // The total is quantity times unit price: 4 pills at a price of 50 would cost 200. Gold equal
    // to the total is enough, since just a smaller amount is turned down.
    const int cost = pillQuantity * duelhall::xdGetPrice(selectedPill);
    if (player()->gold < cost) {
        listener()->addPopBox("黄金不足");
        box->setText("0");
        return;
    }
    // The price label is a sibling of the field, so it is looked up through the common parent.
    if (auto* price = dynamic_cast<eng::LabelTTF*>(box->getParent()->getChildByTag(kPriceLabelTag)))
        price->setString(std::to_string(cost));
}

void ImmortalAssembly::xdBuySureOrCancelButtonAfter(eng::Object* sender) {
    if (senderTag(sender) == kBuyCancelTag) {
        removeChildByTag(kPillDialogTag);
        return;
    }
    eng::Node* dialog = getChildByTag(kPillDialogTag);
    eng::Node* box = nullptr;
    // The box sprite has no tag of its own, so it is recognised as the child that contains the
    // quantity field.
    if (dialog)
        for (eng::Node* child : dialog->getChildren())
            if (child->getChildByTag(kQuantityBoxTag)) box = child;
    auto* quantity = dynamic_cast<eng::EditBox*>(box ? box->getChildByTag(kQuantityBoxTag) : nullptr);
    // Reads the field again instead of trusting pillQuantity, so the text on screen decides. A
    // missing field or unreadable text counts as 0 and is refused below.
    const int n = quantity ? duelhall::typedQuantity(quantity->getText()).value_or(0) : 0;
    if (n < 1) {
        listener()->addPopBox("请输入购买数量");
        return;
    }
    // Noted for xdBuySuccessServerCallBack, which adds this number to the record. The dialog stays
    // open until that reply arrives.
    sentPillQuantity_ = n;
    eng::Dictionary* params = eng::Dictionary::create();
    params->setObject(eng::Integer::create(selectedPill), "id");
    params->setObject(eng::Integer::create(n), "num");
    realtime()->sendSFSExtensionMessage("room.buyOxider", params);
}

// ---- popups, help, leaving ----

void ImmortalAssembly::clickSXDHHelpMenuAfter(eng::Object*) {
    eng::Layer* layer = eng::Layer::create();
    addChild(layer, kPopupZ);
    ModalShape::addDimmer(layer, 120, 0.1f, 0);
    const eng::Size w = windowSize();
    // An invisible item of at least the window's size lies over the help, so a press anywhere
    // closes it.
    auto* item = eng::MenuItem::createWithSize({w.width + 10, w.height});
    item->setAnchorPoint({0, 0});
    item->setTarget(this, &ImmortalAssembly::deleteParentClassLayer);
    layer->addChild(layout::menuAtOrigin(item, -150));
    layout::place(layer, {layout::picture("ImmortalWitsPic/descriptionTitle.png", {335, 480}).inDesign()});
}

void ImmortalAssembly::deleteParentClassLayer(eng::Object* sender) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    // Climbs from the item to its menu and on to the layer, the nesting built in
    // clickSXDHHelpMenuAfter. With either level missing, nothing is removed.
    eng::Node* layer = node && node->getParent() ? node->getParent()->getParent() : nullptr;
    if (layer) layer->removeFromParent();
}

void ImmortalAssembly::clickHelpMenuAfter(eng::Object*) {
    if (RuleLayer* rules = RuleLayer::create("pvpHelpExplain", "")) addChild(rules, kRulesZ);
}

void ImmortalAssembly::addPopup(eng::Node* popup) {
    // Accepts null, so the callers below can pass on the result of create unchecked.
    if (!popup) return;
    popup->setAnchorPoint({0, 0});
    popup->setPosition({0, 0});
    // Popups hang on the hall, not on the panel, and lie above it at 99 against 10. Closing the
    // panel does not take them along.
    addChild(popup, kPopupZ);
}

void ImmortalAssembly::createPKRankLayer(eng::Object*) { addPopup(FightRank::create()); }
void ImmortalAssembly::createShopLayer(eng::Object*) { addPopup(BuyMerchandise::create()); }
void ImmortalAssembly::enterTicketsConvertLayer(eng::Object*) { addPopup(TicketsConvert::create()); }
void ImmortalAssembly::enterChatLayer(eng::Object*) { addPopup(UserChat::create()); }

// Drops the connection with loginFlag left as it is, unlike closeButtonAfter.
void ImmortalAssembly::testkillConnection(eng::Object*) { realtime()->killConnect(); }

void ImmortalAssembly::closeButtonAfter(eng::Object*) {
    realtime()->loginFlag = false;  // this disconnection is the player's own: not reported
    realtime()->disconnectSFS();
    // Once the replaced scene is released the hall goes with it, and the destructor then clears
    // the registry slot and the chat queue.
    if (eng::Scene* board = listener()->links.boardMapScene())
        eng::Director::instance().replaceSceneWithFade(board, kCrossFade);
}

// ---- chat slide ----

void ImmortalAssembly::createLabelSlide() {
    // Shows one queued line and is called again when that line has left the screen. Lines are not
    // taken out of the queue; slideIndex moves along it.
    eng::Array* queue = realtime()->chat.slideQueue.get();
    const int length = queue ? static_cast<int>(queue->count()) : 0;
    removeChildByTag(slideIndex + 999);
    if (slideIndex >= length) {
        realtime()->slideRunning = false;
        // With fewer than 39 lines shown, queue and index stay, so a line added later is picked up
        // at the next index. From 39 on the queue is emptied and counting starts again at 0.
        if (slideIndex > 38) {
            if (queue) queue->removeAllObjects();
            slideIndex = 0;
        }
    }
    // Nothing left to show: the chain ends here, with slideRunning already cleared above.
    if (!queue || queue->count() == 0 || slideIndex >= static_cast<int>(queue->count())) return;
    realtime()->slideRunning = true;
    auto* line = dynamic_cast<eng::Dictionary*>(queue->objectAtIndex(slideIndex));
    // A missing flag counts as private, which changes the words put between nickname and message.
    const bool isPublic = line && line->get<eng::Bool>("isPublicBool") && line->get<eng::Bool>("isPublicBool")->value();
    const std::string nickname = line ? line->stringForKey("nickname") : "";
    const std::string message = line ? line->stringForKey("message") : "";
    const std::string text = nickname + (isPublic ? ": " : "对您说: ") + message + "   ";
    // The width is estimated from the length in bytes, not characters: 50 bytes give 20 steps of
    // 30, so 600.
    const float width = static_cast<int>(text.size() / 2.5) * 30.0f;
    eng::LabelTTF* label = eng::LabelTTF::create(text, "Arial", 30, {width, 40}, eng::TextHAlignment::Left);
    label->setAnchorPoint({0, 0});
    const eng::Size w = windowSize();
    // Starts just outside the right edge and is moved in from there.
    label->setPosition({w.width, 20});
    addChild(label, kSlideZ, slideIndex + 1000);
    // Longer lines get more time to leave: 600 wide gives 7 whole seconds, the fraction being
    // dropped.
    const int outSeconds = static_cast<int>(width) / 80;
    // Four seconds in, 2.5 seconds at rest, then out to the left until the whole width has passed
    // the edge. Only then does the callback ask for the next line.
    label->runAction(eng::Sequence::create(eng::MoveTo::create(4.0f, {10, 20}), eng::DelayTime::create(2.5f),
                                           eng::MoveTo::create(static_cast<float>(outSeconds), {-width, 20}),
                                           eng::CallFunc::create([this] { createLabelSlide(); })));
    // Moved on now, so that the callback finds the next line and can work out this label's tag.
    slideIndex += 1;
}
