// The card picking: pool, pick lists, turns and the bars that count each turn down.
#include "Battle/SelectedCardPK.h"

#include <optional>
#include <vector>

#include "Battle/DuelHallRules.h"
#include "Battle/DuelPlayerBadge.h"
#include "Battle/DuelSetupReader.h"
#include "Battle/FirstAttack.h"
#include "City/WholeNumber.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/TableRow.h"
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
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "engine/ui/ProgressTimer.h"

namespace {
VelaSFSListener* realtime() { return VelaSFSListener::sharedListener(); }
UserInfo* player() { return UserInfo::shareSingleton(); }
eng::Size windowSize() { return eng::Director::instance().winSize(); }

constexpr int kBlockerPriority = 0;
constexpr int kObstructPriority = -290;
constexpr int kPoolPriority = -300;
constexpr int kRightStripPriority = -500;
constexpr int kBackZ = 0, kPanelZ = 2, kListZ = 3, kObstructZ = 6, kPoolCardZ = 1, kTakenZ = 2;
constexpr int kOwnBadgeTag = 20, kOpponentBadgeTag = 21;
constexpr float kCardScale = 0.8f;
constexpr float kBarScale = 0.8f;
constexpr float kBarDropSeconds = 0.1f;
constexpr float kSlideSeconds = 1.5f;
const eng::Size kPoolView{588, 530};
const eng::Point kPoolAt{25, 228};
const eng::Size kListView{430, 110};
constexpr float kListHeight = 100;
// This is kPoolAt.x plus the pool view's width, 25 + 588 = 613. kRightStripAt repeats the number,
// so moving or resizing the pool means changing all of them together.
constexpr float kPoolRightEdge = 613;
constexpr float kRightStripHeight = 550;  // its width is what the window leaves right of the pool
const eng::Point kRightStripAt{613, 250};
const eng::Point kTakenMarkShift{10, 0};
const char* const kHeadPattern = "OtherPic/CardsHeadPic/h%d.pvr.ccz";
const char* const kElementFrame = "ImmortalWitsPic/boxType%d.png";
const char* const kCombinationMark = "ImmortalWitsPic/combination%d.png";

// The upper strip follows the window height, so in a window 960 high it is placed at 930, while
// the last picture is given in design coordinates.
std::vector<layout::Row> backPictures(const eng::Size& w) {
    return {
        layout::picture("ImmortalWitsPic/cjdfDT.png", {0, 0}, kBackZ).fromCentre(),
        layout::picture("ImmortalWitsPic/selectedCardPK3.png", {0, w.height - 30}, kBackZ, layout::kNoTag, {0, 1}),
        layout::picture("ImmortalWitsPic/selectedCardPK4.png", {0, 30}, kBackZ, layout::kNoTag, {0, 0}),
        layout::picture("ImmortalWitsPic/selectedCardPK1.png", {320, 500}, kBackZ).inDesign(),
    };
}

// The two player panels: the opponent above the pool, the own one below it.
struct PanelPlaces {
    DuelBadgePlaces badge;
    eng::Point frame, strip, score, list, bar;
    const char* framePicture;
    const char* stripPicture;
};
// The values are matched by position: first the badge's places, then frame, strip, score, list and
// bar, then the two pictures. Reordering the fields of PanelPlaces would shift them without a
// compile error, since the points share one type.
const PanelPlaces kOwnPanel{{{18, 151}, {18, 148}, {21, 73}, {100, 73}, {100, 140}, {100, 140}, {150, 190}, {150, 191}},
                            {100, 132}, {320, 14}, {405, 44}, {190, 96}, {405, 72},
                            "ImmortalWitsPic/firstAttack5.png", "ImmortalWitsPic/firstAttack7.png"};
const PanelPlaces kOpponentPanel{{{18, 855}, {18, 852}, {25, 775}, {100, 775}, {100, 840}, {100, 840}, {150, 890}, {150, 892}},
                                 {100, 832}, {320, 946}, {405, 932}, {190, 795}, {405, 775},
                                 "ImmortalWitsPic/firstAttack4.png", "ImmortalWitsPic/firstAttack6.png"};

// A panel's score (its text by the reply) and the frame of its countdown bar.
const layout::Row kScoreRow = layout::label("", "Arial", 20, {0, 0}, kPanelZ).inDesign();
const layout::Row kBarFrameRow =
    layout::picture("ImmortalWitsPic/countdownp3.png", {0, 0}, kPanelZ).inDesign().scaled(kBarScale);

// A pick list entry: the card's head, its element frame and its group's mark (pictures by the
// card), measured from the entry's x.
enum EntryRow { kEntryHeadRow, kEntryFrameRow, kEntryGroupRow };
// EntryRow indexes this table, so both must keep the same order.
const std::vector<layout::Row> kEntryRows = {
    layout::picture("", {1.5f, 6}, 0, layout::kNoTag, {0, 0}).scaled(0.665f),
    layout::picture("", {-2, 2}, 0, layout::kNoTag, {0, 0}).scaled(0.93f),
    layout::picture("", {20, 55}, 0, layout::kNoTag, {0, 0}).scaled(0.9f),
};

// The row moved to `p` (a place chosen by the panel or the entry).
layout::Row rowAt(const layout::Row& row, const eng::Point& p) {
    // Works on a copy because the shared rows are constants used for both panels.
    layout::Row placed = row;
    placed.at = p;
    return placed;
}

std::vector<layout::Row> panelPictures(const PanelPlaces& panel) {
    return {
        layout::picture(panel.framePicture, panel.frame).inDesign(),
        layout::picture(panel.stripPicture, panel.strip).inDesign(),
    };
}

// Unwraps event, "param" and "params" and gives null when either outer level is absent, so a
// caller needs one test only.
eng::Dictionary* replyParams(eng::Dictionary* event) {
    eng::Dictionary* param = event ? event->get<eng::Dictionary>("param") : nullptr;
    return param ? param->get<eng::Dictionary>("params") : nullptr;
}

// Meaningful for seats 1 and 2 only, as every value other than 1 gives 1.
int otherSeat(int seat) { return seat == 1 ? 2 : 1; }

// The seconds of a turn under `key`; a missing or malformed value is logged and the first
// turn's length is taken.
float turnSeconds(const eng::Dictionary* params, const char* key) {
    // Zero is accepted and gives a countdown of no length; -3 is treated like a missing value and
    // gives 15 s.
    const std::optional<int> seconds = DuelSetupReader::number(params, key);
    if (seconds && *seconds >= 0) return static_cast<float>(*seconds);
    eng::log("card picking: \"%s\" missing or below 0, a turn of %g s", key, SelectedCardPK::kFirstTurnSeconds);
    return SelectedCardPK::kFirstTurnSeconds;
}

bool isSeat(int seat) { return seat == 1 || seat == 2; }

// The element and the group of a card type from the card table (0 for a type not in it).
int tableValue(int cardType, const char* key) {
    // A row whose value under the key is no whole number also gives 0. For "group" drawPickList
    // takes 0 as no mark, but for "type" the 0 still goes into the frame's file name.
    const eng::Dictionary* row = findRow(cardGlobal_array.get(), cardType);
    return row ? wholeNumber(row->objectForKey(key)).value_or(0) : 0;
}

// The row's own x is an offset inside the entry: the group mark with its 20 lands at 120 for an
// entry starting at x 100.
void addEntryPicture(eng::Node* content, EntryRow kind, const std::string& file, float x) {
    layout::Row row = kEntryRows[kind].withFile(file.c_str());
    row.at.x += x;
    layout::place(content, {row});
}
}  // namespace

// Until autorelease the object belongs to this function, which is why a failed start deletes it
// directly. Afterwards the caller must add it to a parent or retain it to keep it alive.
SelectedCardPK* SelectedCardPK::create(eng::Dictionary* param) {
    auto* picking = new SelectedCardPK();
    if (!picking->init() || !picking->initWith(param)) {
        delete picking;
        return nullptr;
    }
    picking->autorelease();
    return picking;
}

SelectedCardPK::~SelectedCardPK() { ScreenRegistry::leave(listener()->registry.selectedCardPK, this); }

// The order of the steps matters. The own seat decides which restored list is whose and whose turn
// it is; addTurnControls makes the lists, bars and blocking button that restorePicks and setTurn
// use without a null check; and the pool must exist before the restored picks can be taken out of
// it.
bool SelectedCardPK::initWith(eng::Dictionary* param) {
    listener()->registry.selectedCardPK = this;
    // The own picks live in UserInfo, not in this layer, so a new picking has to start them with a
    // fresh array or the cards of an earlier one would remain in it.
    player()->duelPickList = eng::Array::create();
    rivalPicks_ = eng::Array::create();
    poolCards_ = eng::Array::create();
    mySeat_ = realtime()->getMySeatId(player()->duelRoomId);
    // A wrong seat is logged and the picking is still built. Such a seat equals no chooser that
    // setTurn accepts, so each accepted turn then counts as the opponent's.
    if (mySeat_ != 1 && mySeat_ != 2) eng::log("card picking: own seat %d in room %d", mySeat_, player()->duelRoomId);
    const eng::Size w = windowSize();
    setContentSize(w);
    ModalShape::addBlocker(this, kBlockerPriority);
    layout::place(this, backPictures(w));

    eng::Dictionary* params = param ? param->get<eng::Dictionary>("params") : nullptr;
    // An empty dictionary stands in for the missing one so that the lookups below need no null
    // checks. The result is empty panels, the wheel of a fresh picking and a pool without cards.
    if (!params) {
        eng::log("card picking: the reply has no params, an empty pool");
        params = eng::Dictionary::create();
    }
    if (auto gold = DuelSetupReader::number(params, "addedGold")) listener()->gainGold(*gold);
    if (auto copper = DuelSetupReader::number(params, "addedCopper")) listener()->gainCopper(*copper);
    addPlayerPanels(params->get<eng::Array>("userScores"));
    addTurnControls();

    // One of the two keys is enough to mark a resumed picking. Only a fresh one gets the wheel,
    // whose answer arrives in WaitPlayersChooseCardProcess and starts the first turn.
    if (params->hasKey("cards1") || params->hasKey("cards2")) {
        restorePicks(params);
    } else if (FirstAttack* wheel = FirstAttack::create("game.takingCardPos", player()->duelRoomId)) {
        wheel->setAnchorPoint({0, 0});
        wheel->setPosition({0, 0});
        addChild(wheel, kWheelZ);
    }
    createSlideCard(params->get<eng::Array>("cards"));
    // This has to follow createSlideCard, because the resume step looks up every earlier pick in
    // pool_ and replaces its face. A key the reply lacks is not copied: without "clockRemainTime"
    // the turn falls back to 15 s.
    if (params->hasKey("curChooserId")) {
        eng::Dictionary* resume = eng::Dictionary::create();
        for (const char* key : {"clockRemainTime", "curChooserId"})
            if (eng::Object* value = params->objectForKey(key)) resume->setObject(value, key);
        deleteAlreadyChooseCards(resume);
    }
    return true;
}

void SelectedCardPK::addPlayerPanels(eng::Array* scores) {
    for (const PanelPlaces* panel : {&kOwnPanel, &kOpponentPanel}) layout::place(this, panelPictures(*panel));
    if (!scores) {
        eng::log("card picking: no \"userScores\", the panels stay empty");
        return;
    }
    const int me = realtime()->getMyUserId();
    for (const auto& item : *scores) {
        const auto* entry = dynamic_cast<const eng::Dictionary*>(item.get());
        const std::optional<int> userId = entry ? wholeNumber(entry->objectForKey("userId")) : std::nullopt;
        if (!userId) {
            eng::log("card picking: a score without \"userId\" is left out");
            continue;
        }
        // Whoever is not the own user goes to the opponent's panel. It must stay a reference,
        // since the tag below is chosen by comparing its address with that of kOwnPanel.
        const PanelPlaces& panel = *userId == me ? kOwnPanel : kOpponentPanel;
        eng::Dictionary* variables = eng::Dictionary::create();
        realtime()->getSFSUserInfo(*userId, variables);
        DuelPlayerBadge::add(this, DuelPlayerBadge::read(variables, "level"), panel.badge, kPanelZ,
                             &panel == &kOwnPanel ? kOwnBadgeTag : kOpponentBadgeTag);
        const std::string score = "积分：" + entry->stringForKey("score");
        layout::place(this, {rowAt(kScoreRow, panel.score).withFile(score.c_str())});
    }
}

void SelectedCardPK::addTurnControls() {
    ownList_ = addPickList(kOwnPanel.list);
    rivalList_ = addPickList(kOpponentPanel.list);
    // The button has the size and place of the pool view and lies above it, so while visible it
    // covers the whole pool. A tap on it only shows the "opponent is picking" box; setTurn decides
    // when it is hidden.
    blocker_ = eng::MenuItem::createWithSize(kPoolView);
    blocker_->setTarget(this, &SelectedCardPK::obstructButtonAfter);
    blocker_->setAnchorPoint({0, 0});
    blocker_->setPosition(layout::designPoint(kPoolAt));
    addChild(layout::menuAtOrigin(blocker_, kObstructPriority), kObstructZ);
    addBars();
}

MyScrollView* SelectedCardPK::addPickList(const eng::Point& at) {
    // No content node is handed over; drawPickList fills the view's own container instead.
    MyScrollView* view = MyScrollView::create(kListView, nullptr);
    view->setDirection(kMyScrollViewDirectionHorizontal);
    view->setDelegate(this);
    view->setPosition(layout::designPoint(at));
    view->setContentSize({cardpick::kListViewWidth, kListHeight});
    addChild(view, kListZ);
    return view;
}

void SelectedCardPK::addBars() {
    for (const PanelPlaces* panel : {&kOwnPanel, &kOpponentPanel}) {
        layout::place(this, {rowAt(kBarFrameRow, panel->bar)});
        // A progress bar is a kind a row does not make.
        eng::ProgressTimer* bar = eng::ProgressTimer::create(eng::Sprite::create("ImmortalWitsPic/countdownp1.png"));
        bar->setType(eng::ProgressTimerType::Bar);
        // The midpoint at the left edge and a change rate in x only make the bar shrink towards
        // the left while its height stays the same.
        bar->setMidpoint({0, 0.5f});
        bar->setBarChangeRate({1, 0});
        bar->setPercentage(100);
        bar->setScale(kBarScale);
        bar->setPosition(layout::designPoint(panel->bar));
        addChild(bar, kPanelZ + 1);
        (panel == &kOwnPanel ? ownBar_ : rivalBar_) = bar;
    }
}

// Seat 2 owns "cards2"; any other seat reads "cards1" as its own. Only the two lists are filled
// here. The faces in the pool are dealt with later by deleteAlreadyChooseCards, since the pool
// does not exist yet.
void SelectedCardPK::restorePicks(eng::Dictionary* params) {
    const char* ownKey = mySeat_ == 2 ? "cards2" : "cards1";
    const char* rivalKey = mySeat_ == 2 ? "cards1" : "cards2";
    auto copyInto = [params](const char* key, eng::Array* into) {
        if (!params->hasKey(key)) return;
        // The cards are copied so that the lists share no objects with the reply, and they are
        // added to the existing arrays, not put in their place. One malformed list does not keep
        // the other from being restored.
        auto* picks = dynamic_cast<eng::Array*>(duelhall::deepCopy(params->get<eng::Array>(key)));
        if (!picks) {
            eng::log("card picking: \"%s\" is not a list, left out", key);
            return;
        }
        for (const auto& card : *picks) into->addObject(card.get());
    };
    copyInto(ownKey, player()->duelPickList.get());
    copyInto(rivalKey, rivalPicks_.get());
    createSelfChooseCardsScrollView();
    createRivalChooseCardsScrollView();
}

// ---- pool ----

void SelectedCardPK::createSlideCard(eng::Array* cards) {
    // One position identifies a card everywhere: in ids, poolCards_ and pool_, as the face's tag
    // and in poolPlace. A card without "Id" is therefore skipped in both lists at once. If the
    // second of three cards is left out, the third has position 1 throughout.
    std::vector<int> ids;
    if (cards) {
        for (const auto& item : *cards) {
            const std::optional<int> id = cardpick::cardId(item.get());
            if (!id) {
                eng::log("card picking: a pool card without \"Id\" is left out");
                continue;
            }
            poolCards_->addObject(duelhall::deepCopy(item.get()));
            ids.push_back(*id);
        }
    } else {
        eng::log("card picking: no \"cards\", an empty pool");
    }
    pool_ = cardpick::Pool(ids);

    eng::Node* content = eng::Layer::create();
    content->setContentSize({cardpick::poolWidth(ids.size()), cardpick::kPoolHeight});
    poolView_ = MyScrollView::create(kPoolView, content);
    poolView_->setDirection(kMyScrollViewDirectionHorizontal);
    poolView_->setDelegate(this);
    poolView_->setTouchPriority(kPoolPriority);
    poolView_->setPosition(layout::designPoint(kPoolAt));
    addChild(poolView_, kPoolZ);

    const eng::Size w = windowSize();
    // A button without picture or target over the area right of the pool, so a tap there triggers
    // nothing. In a window 640 wide it is 640 - 613 = 27 wide.
    auto* rightStrip = eng::MenuItem::createWithSize({w.width - kPoolRightEdge, kRightStripHeight});
    rightStrip->setAnchorPoint({0, 0});
    rightStrip->setPosition(kRightStripAt);
    addChild(layout::menuAtOrigin(rightStrip, kRightStripPriority), kPoolZ);

    for (std::size_t i = 0; i < ids.size(); ++i) {
        const auto* card = static_cast<const eng::Dictionary*>(poolCards_->objectAtIndex(i));
        const int tag = static_cast<int>(i);
        // A missing "Lv" or "Hie" counts as 0. The position is passed as tag because
        // selectCardAfter reads the tapped item's tag as the index into poolCards_.
        CardLayer* face = CardLayer::battleCreate(ids[i], wholeNumber(card->objectForKey("Lv")).value_or(0),
                                                  wholeNumber(card->objectForKey("Hie")).value_or(0), tag, 0, 1, true);
        // A card without a face keeps its position in pool_ and poolCards_, so the tags of the
        // cards after it do not shift.
        if (!face) continue;
        if (face->cardItem) face->cardItem->setTarget(this, &SelectedCardPK::selectCardAfter);
        face->setScale(kCardScale);
        face->setPosition(cardpick::poolPlace(i));
        content->addChild(face, kPoolCardZ, tag);
    }
}

// Only the picture changes here; the caller has already taken the card from pool_, and poolCards_
// keeps its entry so that later positions stay valid. The mark goes where the face was, or to the
// computed place if there was no face. Its tag is 1000 plus the position, 1007 for position 7,
// which keeps it apart from face tags while the pool has fewer than 1000 cards.
void SelectedCardPK::removeFromPool(std::size_t index) {
    eng::Node* content = poolView_->getContainer();
    const int tag = static_cast<int>(index);
    eng::Point at = cardpick::poolPlace(index);
    if (eng::Node* face = content->getChildByTag(tag)) {
        at = face->getPosition();
        content->removeChild(face);
    }
    eng::Sprite* mark = eng::Sprite::create("ImmortalWitsPic/AlreadyChoose.png");
    mark->setAnchorPoint({0, 0});
    mark->setPosition({at.x + kTakenMarkShift.x, at.y + kTakenMarkShift.y});
    content->addChild(mark, kTakenZ, kTakenMarkTag + tag);
}

// A tap only sends a request. The pool, the lists and the turn stay as they are until
// selectCardCallBack gets the answer, so a refused pick leaves nothing to undo. The tag is checked
// against the pool's size before it is used as an index, and a card already taken sends nothing.
void SelectedCardPK::selectCardAfter(eng::Object* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item || item->getTag() < 0 || static_cast<std::size_t>(item->getTag()) >= poolCards_->count()) return;
    const std::size_t index = static_cast<std::size_t>(item->getTag());
    if (pool_.isTaken(index)) return;
    const std::optional<int> id = cardpick::cardId(poolCards_->objectAtIndex(index));
    if (!id) return;
    eng::Dictionary* params = eng::Dictionary::create();
    params->setObject(eng::Integer::create(*id), "cardId");
    realtime()->sendSFSExtensionRoomMessage("game.chooseCard", player()->duelRoomId, params);
}

// ---- turns ----

void SelectedCardPK::setTurn(int chooserSeat, float seconds, float delay) {
    // Leaving before anything is touched keeps the stored chooser, the blocking button and both
    // bars in agreement when the seat is invalid.
    if (!isSeat(chooserSeat)) {
        eng::log("card picking: chooser %d is no seat, the turn stays", chooserSeat);
        return;
    }
    player()->duelChooserSeat = chooserSeat;
    const bool ownTurn = chooserSeat == mySeat_;
    blocker_->setVisible(!ownTurn);
    eng::ProgressTimer* running = ownTurn ? ownBar_ : rivalBar_;
    eng::ProgressTimer* idle = ownTurn ? rivalBar_ : ownBar_;
    // Both bars may still be running from the turn before. Without the stop, the old countdown
    // would go on setting the percentage against the new action.
    running->stopAllActions();
    idle->stopAllActions();
    running->setPercentage(100);
    // The bar stays full during the delay and then drains. For the first turn that is 6 s of pause
    // and 15 s of draining, so it is empty after 21 s; later turns pass a delay of 0.
    running->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::ProgressFromTo::create(seconds, 100, 0)));
    // The drop starts from whatever the bar still shows, so it does not jump back to full first.
    idle->runAction(eng::ProgressFromTo::create(kBarDropSeconds, idle->getPercentage(), 0));
}

void SelectedCardPK::WaitPlayersChooseCardProcess(int seat) { setTurn(seat, kFirstTurnSeconds, kFirstTurnDelay); }

void SelectedCardPK::obstructButtonAfter(eng::Object*) { listener()->addPopBox(kOpponentPicking); }

// Applies the server's answer to a pick by either player: the card leaves the pool, the turn moves
// on, and the card joins the list of the seat that picked it. Each part is checked by itself, so a
// missing chooser does not lose the card and an unknown card does not hold up the turn.
void SelectedCardPK::selectCardCallBack(eng::Dictionary* event) {
    eng::Dictionary* params = replyParams(event);
    if (!params) return;
    const std::string message = params->stringForKey("message");
    // A message means the pick was not carried out: the pool is covered again, and neither the
    // turn, the lists nor the pick count change.
    if (!message.empty()) {
        listener()->addPopBox(message);
        blocker_->setVisible(true);
        return;
    }
    eng::Object* picked = nullptr;
    const std::optional<int> cardId = DuelSetupReader::number(params, "cardId");
    const std::optional<std::size_t> index = cardId ? pool_.take(*cardId) : std::nullopt;
    if (index) {
        // The list gets a copy of its own, while the original stays in poolCards_ to hold its
        // position.
        picked = duelhall::deepCopy(poolCards_->objectAtIndex(*index));
        removeFromPool(*index);
    } else {
        eng::log("game.chooseCard: card %s is not in the pool, nothing taken",
                 params->stringForKey("cardId").c_str());
    }

    if (auto next = DuelSetupReader::number(params, "curChooserId")) setTurn(*next, turnSeconds(params, "time"), 0);
    else eng::log("game.chooseCard: no \"curChooserId\", the turn stays");

    if (picked) {
        const std::optional<int> act = DuelSetupReader::number(params, "act");
        // "act" is the seat that made this pick, whereas "curChooserId" above names the one to
        // pick next. With own seat 2, act 2 fills the own deck and act 1 the opponent's list.
        if (act && *act == mySeat_) {
            player()->duelPickList->addObject(picked);
            createSelfChooseCardsScrollView();
        } else if (act && *act == otherSeat(mySeat_)) {
            rivalPicks_->addObject(picked);
            createRivalChooseCardsScrollView();
        } else {
            eng::log("game.chooseCard: \"act\" names no seat, card %d in no list", *cardId);
        }
    }
    // Counts each answer without a message, even if its card was not in the pool. The test for
    // equality lets the pool slide by one page just once, at the fifteenth such answer, and not
    // again at the sixteenth.
    pickCount_ += 1;
    if (pickCount_ == kSlidePicks) poolView_->setContentOffsetInDuration({-cardpick::kPageWidth, 0}, kSlideSeconds);
}

// Expects both lists to be filled already and only brings the pool in line with them; the lists
// themselves are not changed. A pick the pool does not hold is logged and the rest are still
// handled.
void SelectedCardPK::deleteAlreadyChooseCards(eng::Dictionary* dict) {
    for (const eng::Array* picks : {static_cast<const eng::Array*>(player()->duelPickList.get()),
                                    static_cast<const eng::Array*>(rivalPicks_.get())}) {
        for (const auto& card : *picks) {
            const std::optional<int> id = cardpick::cardId(card.get());
            const std::optional<std::size_t> index = id ? pool_.take(*id) : std::nullopt;
            if (index) removeFromPool(*index);
            else eng::log("card picking: a pick the pool does not hold");
        }
    }
    // The turn comes last and on its own: without a chooser the picks above are still removed, but
    // no bar starts.
    const std::optional<int> chooser = DuelSetupReader::number(dict, "curChooserId");
    if (!chooser) {
        eng::log("card picking: no \"curChooserId\" to resume, the turn stays");
        return;
    }
    setTurn(*chooser, turnSeconds(dict, "clockRemainTime"), 0);
}

// ---- pick lists ----

void SelectedCardPK::createSelfChooseCardsScrollView() { drawPickList(ownList_, player()->duelPickList.get()); }
void SelectedCardPK::createRivalChooseCardsScrollView() { drawPickList(rivalList_, rivalPicks_.get()); }

// Redraws the whole list after every change, so it needs no record of which entries are already
// shown. A null list is drawn as an empty one.
void SelectedCardPK::drawPickList(MyScrollView* view, const eng::Array* picks) {
    eng::Node* content = view->getContainer();
    content->removeAllChildren();
    const std::size_t count = picks ? picks->count() : 0;
    // The width depends on the number of picks and must be set before the inset is updated and the
    // offset is applied at the end.
    view->setContentSize({cardpick::pickListWidth(count), kListHeight});
    view->updateInset();
    for (std::size_t k = 0; k < count; ++k) {
        // An entry without a readable id is drawn as type 0 and still takes up its place, so the
        // entries after it do not move.
        const int type = cardpick::cardId(picks->objectAtIndex(k)).value_or(0);
        const float x = cardpick::pickEntryX(k);
        // The number goes into the pattern's %d: type 126 gives
        // "OtherPic/CardsHeadPic/h126.pvr.ccz".
        addEntryPicture(content, kEntryHeadRow, numberedName(kHeadPattern, type), x);
        addEntryPicture(content, kEntryFrameRow, numberedName(kElementFrame, tableValue(type, "type")), x);
        const int group = tableValue(type, "group");
        if (group > 0) addEntryPicture(content, kEntryGroupRow, numberedName(kCombinationMark, group), x);
    }
    view->setContentOffset({cardpick::pickListOffset(count), 0}, false);
}
