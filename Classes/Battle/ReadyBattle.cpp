// The pre-duel hand: building, choosing and replacing cards, paging, ready and the way into
// the duel.
#include "Battle/ReadyBattle.h"

#include <string>
#include <vector>

#include "Battle/DuelHallRules.h"
#include "Battle/DuelHandRules.h"
#include "City/WholeNumber.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/GlobalNodeHelpers.h"
#include "Frame/MyListener.h"
#include "Frame/RealtimeEvent.h"
#include "Frame/UserInfo.h"
#include "Frame/VelaSFSListener.h"
#include "Other/CardLayer.h"
#include "Other/Layout.h"
#include "Other/ModalShape.h"
#include "Other/MyScrollView.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ProgressTimer.h"

namespace {
VelaSFSListener* realtime() { return VelaSFSListener::sharedListener(); }
UserInfo* player() { return UserInfo::shareSingleton(); }

// Higher values draw over lower ones: the countdown bar at 7 lies on its frame at 6, its title at
// 8 covers both, and the ready marks at 9 top them all.
constexpr int kButtonsZ = 2, kListZ = 5, kBarFrameZ = 6, kBarZ = 7, kBarTitleZ = 8, kMarkZ = 9;
constexpr int kListPriority = -300;
constexpr float kCardScale = 0.88f;
constexpr float kReplacedScale = 0.8f;
constexpr float kHeadScale = 0.85f;
constexpr float kReadyBarSeconds = 0.1f;
// Marks wait at negative coordinates, out of sight, and the handlers only move them into view.
const eng::Point kParked{-130, -130};
const eng::Point kMarkParked{-200, -200};
const eng::Point kMarkShift{90, 135};
const eng::Point kOwnReadyAt{130, 815};
const eng::Point kRivalReadyAt{485, 815};
const eng::Point kListAt{51, 242};
const eng::Color3B kTitleText{76, 46, 33};

// The fixed pictures, prices and marks.
std::vector<layout::Row> framePictures() {
    // The two ready marks are parked at raw positions without inDesign;
    // readyEnterBattleSnatchFirstAttack converts the point when it moves them. The "5" is only a
    // starting text that replaceCardsCallBack rewrites through its tag, while the "50" has no tag
    // and stays as it is.
    return {
        layout::picture("ImmortalWitsPic/readyBattle9.png", {320, 860}, 0, ReadyBattle::kHeaderTag, {0.5f, 1})
            .inDesign(),
        layout::picture("ImmortalWitsPic/goldBox.png", {165, 50}).inDesign(),
        layout::label("", "Arial", 24, {175, 52}, 1, ReadyBattle::kGoldLabelTag).inDesign(),
        layout::picture("InterfaceUI/ControlPic/LeftArrow.png", {32, 433}).inDesign(),
        layout::picture("InterfaceUI/ControlPic/RightArrow.png", {606, 433}).inDesign(),
        layout::picture("ImmortalWitsPic/readyBattle18.png", kParked, kMarkZ, ReadyBattle::kOwnReadyTag),
        layout::picture("ImmortalWitsPic/readyBattle19.png", kParked, kMarkZ, ReadyBattle::kRivalReadyTag),
        layout::label("50", "Arial", 24, {120, 107}, 1).inDesign(),
        layout::label("5", "Arial", 24, {253, 107}, 1, ReadyBattle::kOnePriceTag).inDesign(),
        layout::picture("ImmortalWitsPic/xpdjs.png", {320, 672}, kBarTitleZ).inDesign(),
        layout::picture("ImmortalWitsPic/countdownp3.png", {320, 659}, kBarFrameZ).inDesign(),
    };
}

// These are indices into the list below. initWithSetup fetches the items by them, so a row added
// or moved in one must be matched in the other.
enum ButtonRow { kReadyRow, kReplaceAllRow, kReplaceOneRow };
std::vector<layout::Row> buttons() {
    return {
        layout::button("ImmortalWitsPic/readyBattle1.png", "ImmortalWitsPic/readyBattle2.png", {488, 123}).inDesign(),
        layout::button("ImmortalWitsPic/readyBattle5.png", "ImmortalWitsPic/readyBattle6.png", {107, 153}, 0,
                       ReadyBattle::kReplaceAllTag)
            .inDesign(),
        layout::button("ImmortalWitsPic/readyBattle7.png", "ImmortalWitsPic/readyBattle8.png", {240, 153}, 0,
                       ReadyBattle::kReplaceOneTag)
            .inDesign(),
    };
}

// One player's plate, around the head at `x` (own on the left, the opponent on the right).
constexpr float kOwnPlateX = 130, kRivalPlateX = 485, kPlateY = 770;
// The order must match the rows of plate(), since addPlayer picks the name, level and title labels
// by these indices.
enum PlateRow { kBannerRow, kHeadFrameRow, kLevelBoxRow, kTitleBoxRow, kDashRow, kNameRow, kLevelRow, kTitleRow };
// Everything is offset from the head's centre, so both plates share one shape. With x = 130 the
// level box stands at 185, 720 and the name at 160, 698; with x = 485 the same box stands at 540,
// 720.
std::vector<layout::Row> plate(float x, bool own) {
    const char* banner = own ? "ImmortalWitsPic/firstAttack5.png" : "ImmortalWitsPic/firstAttack4.png";
    return {
        layout::picture(banner, {x + 20, kPlateY - 10}, 0).inDesign(),
        layout::picture("ImmortalWitsPic/headBox1.png", {x, kPlateY}, 3).inDesign(),
        layout::picture("ImmortalWitsPic/lvbox1.png", {x + 55, kPlateY - 50}, 3).inDesign(),
        layout::picture("ImmortalWitsPic/xhp.png", {x - 85, kPlateY}, 3).inDesign(),
        layout::label("-", "Arial", 18, {x - 30, kPlateY - 72}, 3).inDesign(),
        layout::label("", "Arial", 18, {x + 30, kPlateY - 72}, 3).inDesign(),
        layout::label("", "Arial", 20, {x + 55, kPlateY - 49}, 4).inDesign(),
        layout::label("", "Arial", 20, {x - 85, kPlateY}, 4).inDesign(),
    };
}

// The reply's values lie two levels down, in "params" inside the event's own param. The callers
// test the result for null before they read from it.
eng::Dictionary* replyParams(eng::Dictionary* event) {
    return RealtimeEvent::dictionaryAt(RealtimeEvent::param(event), "params");
}
int senderTag(eng::Object* sender) {
    // A null sender or one that is no node gives -1, which selectCardAfter rejects as an index and
    // which equals no button tag used here.
    auto* node = dynamic_cast<eng::Node*>(sender);
    return node ? node->getTag() : -1;
}
// A whole number of a reply or a list entry, or `fallback` (logged) when it is none.
int numberOr(const eng::Dictionary* dict, const char* key, int fallback, const char* what) {
    // A null dictionary or a missing key takes the fallback silently; only a value that is present
    // but unusable is logged.
    if (!dict || !dict->hasKey(key)) return fallback;
    if (auto n = wholeNumber(dict->objectForKey(key))) return *n;
    eng::log("%s: \"%s\" is not a whole number, %d used", what, key, fallback);
    return fallback;
}
// A dealt card as the duel deck keeps it: "Id", "Lv", "Hie" as texts.
eng::Dictionary* deckEntry(const eng::Dictionary* card) {
    // All three keys are written even if the reply lacks one, which then reads "0", so addCardFace
    // finds the same shape in each replaced entry.
    eng::Dictionary* entry = eng::Dictionary::create();
    entry->setString(std::to_string(numberOr(card, "Lv", 0, "room.refreshCards")), "Lv");
    entry->setString(std::to_string(numberOr(card, "Id", 0, "room.refreshCards")), "Id");
    entry->setString(std::to_string(numberOr(card, "Hie", 0, "room.refreshCards")), "Hie");
    return entry;
}
// The list can be null, so code that indexes it first checks the index against dealtCount().
eng::Array* dealt() { return player()->duelPickList.get(); }
}  // namespace

ReadyBattle* ReadyBattle::create(eng::Dictionary* setup) {
    auto* hand = new ReadyBattle();
    if (!hand->initWithSetup(setup)) {
        delete hand;
        return nullptr;
    }
    hand->autorelease();
    return hand;
}

// The registry holds a plain pointer set in initWithSetup, so the screen has to leave it before it
// is gone. This also runs when create() deletes a hand whose init failed.
ReadyBattle::~ReadyBattle() { ScreenRegistry::leave(listener()->registry.readyBattle, this); }

// The order matters: framePictures() brings the gold label that showGold() looks up by tag, and
// resizeList() needs both cardsLayer and scroll_ before the cards are laid out.
bool ReadyBattle::initWithSetup(eng::Dictionary* setup) {
    if (!eng::Layer::init()) return false;
    listener()->registry.readyBattle = this;
    ModalShape::addBlocker(this, 0);
    global_createBg_title(this, "InterfaceUI/ControlPic/InterfaceBg1.png", "ImmortalWitsPic/xpTitle.png");
    layout::place(this, framePictures());
    showGold();

    const layout::Placed placed = layout::place(this, buttons(), layout::MenuPlacement(kButtonsZ, 0));
    readyButton = placed.get<eng::MenuItemImage>(kReadyRow);
    // Shown once readyEnterBattleSnatchFirstAttack disables the button after the server has
    // confirmed this seat.
    readyButton->setDisabledImage(eng::Sprite::create("ImmortalWitsPic/readyBattle3.png"));
    readyButton->setTarget(this, &ReadyBattle::chooseCardsEndEnterBattle);
    placed.get<eng::MenuItem>(kReplaceAllRow)->setTarget(this, &ReadyBattle::replaceCardsButtonAfter);
    placed.get<eng::MenuItem>(kReplaceOneRow)->setTarget(this, &ReadyBattle::replaceCardsButtonAfter);

    showingHimselfWithOpponent();

    cardsLayer = eng::Layer::create();
    scroll_ = MyScrollView::create({duelhand::kPageWidth, duelhand::kViewHeight}, cardsLayer);
    scroll_->setDirection(kMyScrollViewDirectionHorizontal);
    scroll_->setTouchPriority(kListPriority);
    scroll_->setPosition(layout::designPoint(kListAt));
    // As the delegate this screen gets scrollViewMoveOver, where the list is snapped to a page.
    scroll_->setDelegate(this);
    addChild(scroll_, kListZ);
    resizeList(duelhand::kViewHeight);
    creatingCardsScroll();

    // A setup without a usable "time" counts down 30 seconds.
    addCountdown(static_cast<float>(numberOr(setup, "time", 30, "ReadyBattle")));
    return true;
}

void ReadyBattle::addCountdown(float seconds) {
    auto* bar = eng::ProgressTimer::create(eng::Sprite::create("ImmortalWitsPic/countdownp1.png"));
    bar->setType(eng::ProgressTimerType::Bar);
    // A midpoint at x 0 and a change rate of 1 in x and 0 in y hold the left edge still, so the
    // bar shortens towards the left at full height.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(100);
    bar->setPosition(layout::designPoint(319, 661.5f));
    addChild(bar, kBarZ, kCountdownTag);
    // Running out changes nothing here: the server decides when the duel starts.
    bar->runAction(eng::ProgressFromTo::create(seconds, 100, 0));
}

void ReadyBattle::showGold() {
    if (auto* gold = dynamic_cast<eng::LabelTTF*>(getChildByTag(kGoldLabelTag)))
        gold->setString(std::to_string(player()->gold));
}

// A missing list counts as 0 cards, so the test selectedIndex < dealtCount() fails for each index
// and the list is not dereferenced.
int ReadyBattle::dealtCount() const { return dealt() ? static_cast<int>(dealt()->count()) : 0; }

// ---- building ----

void ReadyBattle::showingHimselfWithOpponent() {
    // The listener fills the empty dictionary passed to it. Fields it leaves out fall back in
    // addPlayer to head 1, level 0 and title 0.
    eng::Dictionary* own = eng::Dictionary::create();
    realtime()->getSFSUserInfo(realtime()->getMyUserId(), own);
    addPlayer(own, true);
    eng::Dictionary* rival = eng::Dictionary::create();
    realtime()->roomIdGetBattleRivalInfo(player()->duelRoomId, rival);
    addPlayer(rival, false);
}

void ReadyBattle::addPlayer(eng::Dictionary* record, bool own) {
    const float x = own ? kOwnPlateX : kRivalPlateX;
    // Head 1, also the fallback, gives "OtherPic/CardsHeadPic/h1.pvr.ccz".
    const std::string head = "OtherPic/CardsHeadPic/h" + std::to_string(numberOr(record, "head", 1, "ReadyBattle")) +
                             ".pvr.ccz";
    eng::Sprite* face = eng::Sprite::create(head);
    face->setScale(kHeadScale);
    face->setPosition(layout::designPoint(x, kPlateY));
    addChild(face, 2);
    const layout::Placed placed = layout::place(this, plate(x, own));
    placed.get<eng::LabelTTF>(kNameRow)->setString(record->stringForKey("nickname"));
    placed.get<eng::LabelTTF>(kLevelRow)->setString(std::to_string(numberOr(record, "level", 0, "ReadyBattle")));
    // The title stands in the vertical frame, one character a line.
    eng::LabelTTF* oldTitle = placed.get<eng::LabelTTF>(kTitleRow);
    const std::string title = VelaSFSListener::levelConvertTitle(numberOr(record, "title", 0, "ReadyBattle"));
    // The placed label has no box size and cannot wrap as needed. A box 20 wide at font size 20
    // breaks the title after each character; the old label only lends its converted position and
    // is then removed.
    eng::LabelTTF* titleBox = eng::LabelTTF::create(title, "Arial", 20, {20, 48}, eng::TextHAlignment::Center,
                                                    eng::TextVAlignment::Center);
    titleBox->setColor(kTitleText);
    titleBox->setPosition(oldTitle->getPosition());
    oldTitle->removeFromParent();
    addChild(titleBox, 4);
    // "serverName" is in the record too; the plate does not show it.
}

// The width follows the number of dealt cards, so this must run again whenever the list is
// exchanged, after duelPickList has its new value. The layer and the scroll view get the same size
// before the inset is updated.
void ReadyBattle::resizeList(float height) {
    cardsLayer->setContentSize({duelhand::contentWidth(dealtCount()), height});
    scroll_->setContentSize(cardsLayer->getContentSize());
    scroll_->updateInset();
}

void ReadyBattle::addCardFace(eng::Dictionary* entry, int index, const eng::Point& at, float scale) {
    const int id = numberOr(entry, "Id", 0, "duel deck");
    CardLayer* face = CardLayer::battleCreate(id, numberOr(entry, "Lv", 0, "duel deck"),
                                              numberOr(entry, "Hie", 0, "duel deck"), index, 0, 1, true);
    // The entry stays in the list without a face, so its place is blank and the other indices do
    // not shift.
    if (!face) {
        eng::log("ReadyBattle: card %d of the duel deck has no face", id);
        return;
    }
    // The tag is the list index: selectCardAfter and replaceCardsCallBack find the face by it, and
    // it leads to the entry in duelPickList as well.
    face->setTag(index);
    face->setScale(scale);
    face->setPosition(at);
    if (face->cardItem) face->cardItem->setTarget(this, &ReadyBattle::selectCardAfter);
    cardsLayer->addChild(face);
}

void ReadyBattle::creatingCardsScroll() {
    // The choice mark is made here and not once in init, because a rebuilt hand clears all
    // children of cardsLayer, the mark included. Its order 1 keeps it above the faces.
    eng::Sprite* mark = eng::Sprite::create("InterfaceUI/ControlPic/CardHook.png");
    mark->setPosition(kMarkParked);
    cardsLayer->addChild(mark, 1, kMarkTag);
    const int count = dealtCount();
    for (int i = 0; i < count; ++i) {
        auto* entry = dynamic_cast<eng::Dictionary*>(dealt()->objectAtIndex(i));
        // A skipped entry keeps its number: if entry 1 is no card, entries 0 and 2 still stand at
        // places 0 and 2 with tags 0 and 2.
        if (!entry) {
            eng::log("ReadyBattle: entry %d of the duel deck is not a card", i);
            continue;
        }
        addCardFace(entry, i, duelhand::cardPosition(i), kCardScale);
    }
}

// ---- choosing and replacing ----

void ReadyBattle::selectCardAfter(eng::Object* sender) {
    const int index = senderTag(sender);
    eng::Node* face = cardsLayer->getChildByTag(index);
    // The mark lives in the same layer as the faces, so its tag must not pass for a card index.
    if (index < 0 || index == kMarkTag || !face) return;
    selectedIndex = index;
    // Kept because the replacing face is put here after the old one has been removed. For a card
    // at 100, 200 the mark goes to 190, 335.
    selectedPos = face->getPosition();
    if (eng::Node* mark = cardsLayer->getChildByTag(kMarkTag))
        mark->setPosition({selectedPos.x + kMarkShift.x, selectedPos.y + kMarkShift.y});
}

// Both replacements use the same command; a "cardId" in the parameters asks for one card, null
// parameters for the whole hand. The gold checks only spare a request: nothing is deducted here,
// and gold and cards change when replaceCardsCallBack gets the reply.
void ReadyBattle::replaceCardsButtonAfter(eng::Object* sender) {
    const int gold = player()->gold;
    if (senderTag(sender) == kReplaceAllTag) {
        if (gold >= duelhand::kReplaceAllPrice)
            realtime()->sendSFSExtensionRoomMessage("game.refreshCards", player()->duelRoomId, nullptr);
        else
            listener()->addPopBox("元宝不足");
        return;
    }
    // The index is checked again at this point, since the list may have changed after the card was
    // chosen.
    auto* entry = selectedIndex >= 0 && selectedIndex < dealtCount()
                      ? dynamic_cast<eng::Dictionary*>(dealt()->objectAtIndex(selectedIndex))
                      : nullptr;
    if (!entry) {
        listener()->addPopBox("您还未选择要替换的卡牌");
        return;
    }
    if (gold < duelhand::replaceOnePrice(replaceCount)) {
        listener()->addPopBox("元宝不足");
        return;
    }
    eng::Dictionary* params = eng::Dictionary::create();
    params->setObject(eng::Integer::create(numberOr(entry, "Id", 0, "duel deck")), "cardId");
    realtime()->sendSFSExtensionRoomMessage("game.refreshCards", player()->duelRoomId, params);
}

// One handler serves both kinds of reply: "card" carries a single new card, "bcard" with "res" 0 a
// whole new hand. A non-empty "message" is shown and ends the handling with hand, gold and price
// untouched.
void ReadyBattle::replaceCardsCallBack(eng::Dictionary* event) {
    eng::Dictionary* params = replyParams(event);
    if (!params) {
        eng::log("room.refreshCards: no params, ignored");
        return;
    }
    const std::string message = params->stringForKey("message");
    if (!message.empty()) {
        listener()->addPopBox(message);
        return;
    }
    // Gold is settled before the cards, so the label is right even when the new card or hand is
    // turned down below.
    if (params->hasKey("addedGold")) {
        listener()->gainGold(numberOr(params, "addedGold", 0, "room.refreshCards"));
        showGold();
    }
    if (auto* card = params->get<eng::Dictionary>("card")) {
        // The count goes up first, so the label shows the price of the next replacement. It also
        // goes up when the chosen card is no longer there.
        replaceCount += 1;
        if (auto* price = dynamic_cast<eng::LabelTTF*>(getChildByTag(kOnePriceTag)))
            price->setString(std::to_string(duelhand::replaceOnePrice(replaceCount)));
        // The chosen card may be gone (the hand was rebuilt since): nothing to put back then.
        if (selectedIndex < 0 || selectedIndex >= dealtCount()) {
            eng::log("room.refreshCards: no chosen card (index %d), the new card is not shown", selectedIndex);
            return;
        }
        eng::Dictionary* entry = deckEntry(card);
        dealt()->replaceObjectAtIndex(selectedIndex, entry);
        // The old face must go before the new one comes, as both carry the same tag. selectedIndex
        // stays, so the same place can be replaced again without another tap.
        cardsLayer->removeChildByTag(selectedIndex);
        addCardFace(entry, selectedIndex, selectedPos, kReplacedScale);
        return;
    }
    // A missing "res" reads as -1 and is treated like a refusal: the hand stays as it is.
    if (numberOr(params, "res", -1, "room.refreshCards") != 0 || !params->hasKey("bcard")) return;
    // The hand gets its own copy, so later changes to it do not reach into the reply.
    auto* cards = dynamic_cast<eng::Array*>(duelhall::deepCopy(params->get<eng::Array>("bcard")));
    if (!cards) {
        eng::log("room.refreshCards: \"bcard\" is not a list, hand kept");
        return;
    }
    // The list is exchanged first because resizeList and creatingCardsScroll both read it. The
    // choice is cleared with it, since an old index would point to a different card in the new
    // hand.
    player()->duelPickList = cards;
    cardsLayer->removeAllChildren();
    selectedIndex = -1;
    selectedPos = kMarkParked;
    resizeList(duelhand::kRebuiltHeight);
    creatingCardsScroll();
}

// ---- paging ----

void ReadyBattle::scrollViewMoveOver(MyScrollView* view) {
    if (view != scroll_) return;
    // pageOffset still holds the page settled on before this drag, and the new page is worked out
    // from it and the offset the drag ended at. Only x is snapped; y is passed through.
    pageOffset = duelhand::pageAfterDrag(pageOffset, view->getContentOffset().x, dealtCount());
    view->setContentOffsetInDuration({pageOffset, view->getContentOffset().y}, MyScrollView::kAnimatedMoveSeconds);
}

// ---- ready and the way into the duel ----

void ReadyBattle::chooseCardsEndEnterBattle(eng::Object*) {
    // Nothing changes on screen yet: the button, the mark and the bar wait for the server's
    // answer.
    realtime()->sendSFSExtensionRoomMessage("game.sReady", player()->duelRoomId, nullptr);
}

// The reply gives the seat states as "p1" and "p2", and only state 3 has an effect. With this
// player in seat 1, p1 = 3 and p2 = 0, the own mark appears and the button is disabled, while the
// rival's mark stays parked.
void ReadyBattle::readyEnterBattleSnatchFirstAttack(eng::Dictionary* event) {
    eng::Dictionary* params = replyParams(event);
    if (!params) {
        eng::log("game.sReady: no params, ignored");
        return;
    }
    const int mySeat = realtime()->getMySeatId(player()->duelRoomId);
    for (int seat : {1, 2}) {
        const std::string key = "p" + std::to_string(seat);
        if (numberOr(params, key.c_str(), 0, "game.sReady") != kReadySeatState) continue;
        if (seat == mySeat) {
            readyButton->setEnabled(false);
            if (eng::Node* mark = getChildByTag(kOwnReadyTag)) mark->setPosition(layout::designPoint(kOwnReadyAt));
            if (eng::Node* bar = getChildByTag(kCountdownTag)) {
                // The running countdown is stopped first, or two actions would set the percentage
                // at once. The short one starts from the current value, so the bar empties from
                // where it stands instead of jumping back to full.
                bar->stopAllActions();
                auto* timer = dynamic_cast<eng::ProgressTimer*>(bar);
                bar->runAction(eng::ProgressFromTo::create(kReadyBarSeconds, timer ? timer->getPercentage() : 100, 0));
            }
        } else if (eng::Node* mark = getChildByTag(kRivalReadyTag)) {
            mark->setPosition(layout::designPoint(kRivalReadyAt));
        }
    }
    if (numberOr(params, "tType", 0, "game.sReady") != kBothReady) return;
    if (opponentAsked_) {
        eng::log("game.sReady: both ready again, the opponent was already asked for");
        return;
    }
    // Set before sending, so a repeated reply with both seats ready does not ask a second time.
    opponentAsked_ = true;
    realtime()->sendSFSExtensionRoomMessage("game.getOpponentInfo", player()->duelRoomId, nullptr);
}

// Null parameters return before duelOpened_ is set, so a later complete reply can still open the
// duel.
void ReadyBattle::getHostilityInfo(eng::Dictionary* params) {
    if (!params) return;
    if (duelOpened_) {
        eng::log("game.getOpponentInfo: the duel is already open, reply dropped");
        return;
    }
    duelOpened_ = true;
    // The room id is added to the reply's own dictionary, which then serves as the setup of the
    // duel scene.
    params->setObject(eng::Integer::create(player()->duelRoomId), "roomId");
    if (eng::Scene* duel = listener()->links.duelScene(params)) eng::Director::instance().replaceScene(duel);
}

// The room is left before duelRoomId is cleared, because the call needs the id. The list is
// emptied but kept, so dealtCount() gives 0 afterwards. removeFromParent() comes last, as it may
// release the last reference to this screen.
void ReadyBattle::menuCloseCallback(eng::Object*) {
    UserInfo* me = player();
    realtime()->byRoomIdExitCurrentRoom(me->duelRoomId);
    if (me->duelPickList) me->duelPickList->removeAllObjects();
    me->duelRoomId = 0;
    removeFromParent();
}
