// The item bag's use button on its map treasures: the board-only treasures hand over to the
// board map through useingPropId_int, the others are sent under SceneCode 3 and applied from
// the reply, with the day's jade-qilin cost and the square's pearl cost paid in gold.
#include <string>
#include <vector>

#include "Frame/CheckedFormat.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Frame/SceneCode.h"
#include "Frame/UserInfo.h"
#include "Map/BoardGeometry.h"
#include "Map/BoardSquares.h"
#include "Map/ItemBagRules.h"
#include "Map/ItemBagUse.h"
#include "Map/JadeQilinRefill.h"
#include "Map/MapSpecialty.h"
#include "Map/ReplayTreasureOffer.h"
#include "Map/WildCaseRetry.h"
#include "Other/DiceTreasureRule.h"
#include "Other/GainBoxLayer.h"
#include "Other/MyScrollView.h"
#include "Other/PropsBox.h"
#include "Other/WarnBox.h"
#include "engine/base/Log.h"
#include "engine/core/MenuItemImage.h"

namespace {
using Rules = ItemBagRules;
using Use = ItemBagUse;

constexpr int kRewardTitle = 7;
constexpr int kChestTitle = 10;
const char* const kNoGold = "您的元宝数量不够,是否前往充值?";
const char* const kUsed = "使用成功!";
const char* const kCooldownCleared = "挑战时间清0";
const char* const kPvpTimes = "当前挑战次数:%d次";

void askTopUp() { listener()->addWarnBox(kNoGold, [](eng::Object* s) { listener()->toRechargeScene(s); }); }

// The jade qilin's question of the bag: the uses line, then what is held and what is missing.
std::string jadeQilinText(const JadeQilinRefill::Offer& offer) {
    // The offer can report a negative count, which is read as none, so the subtraction below
    // charges for the full need and the text never shows a negative stock.
    const int held = offer.owned < 0 ? 0 : offer.owned;
    std::string text =
        CheckedFormat::formatted("今日第%d次使用玉麒麟,需消耗%d个", {offer.refill, offer.need}) + "\n";
    if (held < offer.need) {
        // The extra cost is price times shortfall: with 1 held, 3 needed and a price of 10 the
        // line reads 20, followed by the offer's unit.
        text += CheckedFormat::formatted("当前拥有%d个玉麒麟,需额外%d%s。",
                                         {held, offer.price * (offer.need - held), offer.unit});
    } else {
        text += CheckedFormat::formatted("当前拥有%d个玉麒麟。", {held});
    }
    return text;
}

// Creates the player's in-use array on first need, so the effects below always have a list to
// write to. The array stays owned by the player data, and callers only borrow the pointer.
eng::Array* inUseList() {
    UserInfo* info = UserInfo::shareSingleton();
    if (!info->usedTreasures) info->usedTreasures.reset(eng::Array::create());
    return info->usedTreasures.get();
}
}  // namespace

// Takes the selected treasure, lets the use rules decide how it is used, and opens the matching
// question or acts at once. Nothing is deducted here: board-only treasures leave with
// useingPropId_int set, while the others go through useOfProps and are settled when the reply
// reaches sutraUseOk.
void MapSpecialty::useMapTreasure() {
    MyListener* l = listener();
    const UserInfo* info = UserInfo::shareSingleton();
    const int treasure = selection_;
    // Remembered apart from the selection because the confirm button and the reply come later,
    // when another cell may be selected. useOfProps and sutraUseOk both read asked_.
    asked_ = treasure;
    // Snapshot taken before any case below writes useingPropId_int, so the decision sees the
    // treasure that was already pending, not the one just tapped.
    const Use::State state{useingPropId_int, info->dices, info->god, info->nextBeatTime};
    const Use::Decision decision = Use::decide(treasure, state);
    const auto cancel = eng::bindWeak(this, &MapSpecialty::cancelUse);
    switch (decision.kind) {
        case Use::Kind::Message: l->addPopBox(decision.text); return;
        case Use::Kind::MapConfirmation:
            // Set before the question opens because confirming only closes the bag, and the board
            // map picks the treasure up from this global. Cancelling puts it back to 0.
            useingPropId_int = treasure;
            l->addWarnBox(Use::kConfirmText, eng::bindWeak(this, &MapSpecialty::exitFairClose), cancel);
            return;
        case Use::Kind::UseConfirmation:
            l->addWarnBox(Use::kConfirmText, eng::bindWeak(this, &MapSpecialty::useOfProps), cancel);
            return;
        // No question was opened, so the null sender tells useOfProps that there is no box to
        // close.
        case Use::Kind::UseAtOnce: useOfProps(nullptr); return;
        case Use::Kind::JadeQilin: askJadeQilin(); return;
        case Use::Kind::ReplayPearl: askReplayPearl(); return;
    }
}

// Marks the qilin as pending and asks with the day's current cost. The mark is dropped again by
// cancelUse or, after a successful use, by sutraUseOk.
void MapSpecialty::askJadeQilin() {
    const UserInfo* info = UserInfo::shareSingleton();
    useingPropId_int = Use::kJadeQilin;
    const JadeQilinRefill::Offer offer =
        JadeQilinRefill::offer(info->yqlUseTimes, info->userTreasures.get(), mallGlobal_array.get());
    listener()->addWarnBox(jadeQilinText(offer), eng::bindWeak(this, &MapSpecialty::useOfProps),
                           eng::bindWeak(this, &MapSpecialty::cancelUse));
}

void MapSpecialty::askReplayPearl() {
    const UserInfo* info = UserInfo::shareSingleton();
    const ReplayTreasureOffer offer =
        ReplayTreasureOffer::of(info->dfzUseTimes, info->userTreasures.get(), mallGlobal_array.get());
    useingPropId_int = ReplayTreasureOffer::kTreasure;
    // With enough pearls the bag simply closes and the board does the replay. Otherwise the
    // missing ones are bought first, and buyDFZCallBack closes the bag afterwards.
    const auto confirm = offer.needsPurchase() ? eng::bindWeak(this, &MapSpecialty::buyDFZ)
                                               : eng::bindWeak(this, &MapSpecialty::exitFairClose);
    listener()->addWarnBox(offer.bagText(), confirm, eng::bindWeak(this, &MapSpecialty::cancelUse));
}

// Shared cancel of the use questions: besides closing the box it clears the pending treasure,
// since a leftover id would still be there when the board map is entered.
void MapSpecialty::cancelUse(eng::Object* sender) {
    WarnBox::closeHolding(sender);
    useingPropId_int = 0;
}

// Sends the use request for asked_. It is reached from a confirm button or directly with a null
// sender, and the stock is left alone until the reply.
void MapSpecialty::useOfProps(eng::Object* sender) {
    eng::KeepAlive alive(this);
    const int treasure = asked_;
    if (treasure == Use::kJadeQilin) {
        const UserInfo* info = UserInfo::shareSingleton();
        // The offer is worked out again from the present stock and use count instead of being
        // carried over from the question. When gold falls short, the top-up question appears and
        // no request is sent.
        const JadeQilinRefill::Offer offer =
            JadeQilinRefill::offer(info->yqlUseTimes, info->userTreasures.get(), mallGlobal_array.get());
        if (info->gold < offer.goldNeeded()) {
            askTopUp();
            return;
        }
    }
    // The scene code has to be in place before the request goes out, as it marks the use as coming
    // from the bag.
    currentScene_int = SceneCode::kTreasureFromBag;
    RequestParam params;
    params.addParam("proId", std::to_string(treasure));
    sendRegistered(kUseTreasureTag, params.toString("&"));
    if (sender) WarnBox::closeHolding(sender);
}

void MapSpecialty::buyDFZ(eng::Object* sender) {
    eng::KeepAlive alive(this);
    const UserInfo* info = UserInfo::shareSingleton();
    const ReplayTreasureOffer offer =
        ReplayTreasureOffer::of(info->dfzUseTimes, info->userTreasures.get(), mallGlobal_array.get());
    // This test counts 65 gold a missing pearl, whatever price the question showed: 2 missing
    // pearls need 130 gold.
    if (!offer.goldCovers(info->gold)) {
        askTopUp();
        return;
    }
    WarnBox::closeHolding(sender);
    RequestParam params;
    params.addParam("proId", std::to_string(ReplayTreasureOffer::kTreasure));
    // Only the shortfall is bought. With 1 pearl held for a third replay the request asks for 2.
    params.addParam("buyNum", std::to_string(offer.missing()));
    sendRegistered(kBuyTag, params.toString("&"));
}

void MapSpecialty::buyDFZCallBack(eng::Dictionary* reply) {
    if (!reply) return;
    eng::KeepAlive alive(this);
    if (reply->hasKey("addedGold")) {
        const UserInfo* info = UserInfo::shareSingleton();
        // Must be computed before the pearls are credited, because missing() depends on the stock.
        // For a third replay with 1 held it gives 2, bringing the stock to the 3 needed.
        const ReplayTreasureOffer offer =
            ReplayTreasureOffer::of(info->dfzUseTimes, info->userTreasures.get(), mallGlobal_array.get());
        listener()->gainGold(reply->intForKey("addedGold"));
        listener()->gainProps(ReplayTreasureOffer::kTreasure, offer.missing());
    }
    // The board replays the square when it is entered (useingPropId_int is still 90).
    exitFairClose(nullptr);
}

// Settles a successful use in a fixed order: costs and stock first, then the treasure's effect,
// then the display, which reads the stock just changed. A null reply changes nothing.
void MapSpecialty::sutraUseOk(eng::Dictionary* reply) {
    if (!reply) return;
    // A relocation closes the bag from within applyUseEffect, yet the lines after it still use
    // this screen, so it is kept alive until the method ends.
    eng::KeepAlive alive(this);
    MyListener* l = listener();
    UserInfo* info = UserInfo::shareSingleton();
    const int treasure = asked_;
    if (treasure == Use::kJadeQilin) {
        // The costs are paid here, so the reward popup shows only the vigour.
        if (reply->hasKey("addedGold")) {
            l->gainGold(reply->intForKey("addedGold"));
            reply->removeObjectForKey("addedGold");
        }
        if (reply->hasKey("addedCopper")) {
            l->gainCopper(reply->intForKey("addedCopper"));
            reply->removeObjectForKey("addedCopper");
        }
        // The reply says how many qilins were taken, which can be fewer than the use needs when
        // gold covered the rest. The other treasures always cost exactly one.
        const int used = reply->intForKey("useNum");
        if (used > 0) l->useProps(Use::kJadeQilin, used);
        // Raises the day's count, so the next offer is priced as the following use.
        info->yqlUseTimes += 1;
        if (useingPropId_int == Use::kJadeQilin) useingPropId_int = 0;
        if (GainBoxLayer* popup = GainBoxLayer::create(kRewardTitle, reply, nullptr)) {
            popup->getBoxLayer()->setScale(0);
            addChild(popup, kRewardPopupZ);
        }
    } else {
        l->useProps(treasure, 1);
    }
    applyUseEffect(treasure, reply);
    // Chests leave early because afterChest rebuilds the lists from the player data, which makes
    // the single-cell update below unnecessary.
    if (Use::isChest(treasure)) {
        afterChest(treasure, reply);
        return;
    }
    if (treasure != Use::kJadeQilin) l->addPopBox(kUsed);
    showNewQuantity(treasure);
}

// Applies what the used treasure does to the player data and globals. Treasures without a case,
// such as those whose whole result is in a popup, fall through to the default and change nothing
// here.
void MapSpecialty::applyUseEffect(int treasure, eng::Dictionary* reply) {
    MyListener* l = listener();
    UserInfo* info = UserInfo::shareSingleton();
    switch (treasure) {
        case Use::kStepTreasure:
        case Use::kBattleTreasure: Use::extendInUse(inUseList(), treasure, Use::stepsAdded(treasure)); return;
        case Use::kMonsterCooldown:
            info->nextBeatTime = 0;
            l->addPopBox(kCooldownCleared);
            return;
        case DiceTreasureRule::kThreeDice:
        case DiceTreasureRule::kTwoDice:
            DiceTreasureRule::putInUse(inUseList(), treasure);
            // The in-use list and the selected dice number are set together so that both name the
            // same treasure.
            selectDice_int = DiceTreasureRule::diceCount(treasure);
            return;
        case Use::kRelocation: {
            const int position = reply->intForKey("pos");
            const int direction = reply->intForKey("direction");
            // The position must be on the board and also have a square there. If either test
            // fails, the player keeps the old position and direction, but the bag still closes.
            if (!BoardGeometry::isOnBoard(position) || !BoardSquares(posGlobal_array.get()).squareAt(position)) {
                eng::log("移位：回复的位置 %d 不在地图上", position);
            } else {
                info->position = position;
                // Only directions 1 to 4 are accepted. Any other value, including a missing one
                // read as 0, keeps the current direction.
                if (direction >= 1 && direction <= 4) info->direction = direction;
            }
            exitFairClose(nullptr);
            return;
        }
        case Use::kBoots: Use::addUnlimitedBoots(inUseList()); return;
        case Use::kGodSending: l->farewellGod(); return;
        case Use::kPvpTimes:
            if (reply->hasKey("pvpTimes")) {
                info->pvpTimes = reply->intForKey("pvpTimes");
                l->addPopBox(CheckedFormat::formatted(kPvpTimes, {info->pvpTimes}));
            }
            return;
        default: return;
    }
}

void MapSpecialty::afterChest(int treasure, eng::Dictionary* reply) {
    // Read before initPropsInfo, which rebuilds the scroll view and would lose the page the player
    // was on.
    const float keptX = scrollView_ ? scrollView_->getContentOffset().x : 0;
    if (GainBoxLayer* popup = GainBoxLayer::create(kChestTitle, reply, nullptr)) {
        popup->getBoxLayer()->setScale(0);
        addChild(popup, kChestPopupZ);
    }
    initPropsInfo();
    // The cell is looked up after the rebuild, as earlier cell pointers belong to the old lists.
    // It is null when the last chest was used or another tab is open, and the selection is then
    // cleared.
    PropsBox* cell = tab_ == Rules::kMapTreasures ? cellOf(Rules::kMapTreasures, treasure) : nullptr;
    if (!cell || !scrollView_) {
        clearSelection();
        return;
    }
    scrollView_->setContentOffset(eng::Point(keptX, 0));
    // Kept equal to the restored scroll position by hand, so the page state matches what is shown.
    pageOffset_ = keptX;
    // Runs the cell's own callback as a tap would, so the same chest is selected again and can be
    // opened repeatedly.
    cell->menuItem->activate();
}

// While some are left only the number in the cell changes. At zero the record is removed and the
// tab's grid is laid out again, closing the gap.
void MapSpecialty::showNewQuantity(int treasure) {
    const int held = WildCaseRetry::heldQuantity(UserInfo::shareSingleton()->userTreasures.get(), treasure);
    if (held > 0) {
        if (PropsBox* cell = cellOf(Rules::kMapTreasures, treasure)) cell->settingQty(held);
        return;
    }
    // Tabs count from 1 and the arrays from 0, hence the subtraction here and for the layer.
    eng::Array* records = lists_[Rules::kMapTreasures - 1].get();
    for (std::size_t i = 0; i < records->count(); ++i) {
        const auto* record = records->at<eng::Dictionary>(i);
        if (record && record->intForKey("id") == treasure) {
            records->removeObjectAtIndex(i);
            // Removal shifts the later records down, so the loop stops instead of going on with a
            // stale index.
            break;
        }
    }
    refreshPropsScrollUI(layers_[Rules::kMapTreasures - 1].get(), records, tab_ == Rules::kMapTreasures);
}
