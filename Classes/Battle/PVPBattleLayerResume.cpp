// Resuming a duel: the screen asks for a snapshot and rebuilds both sides from it. A snapshot
// may come twice (a later round gap asks again) or onto a live screen, so everything it sets
// is reset first and no bonus is applied on top of an earlier one.
#include <algorithm>
#include <cstdlib>

#include "Battle/DuelSetupReader.h"
#include "Battle/BattleBackdropPanel.h"
#include "Battle/DuelTexts.h"
#include "Battle/DuelTreasureIcons.h"
#include "Battle/DuelTreasureRules.h"
#include "Battle/PVPBattleLayer.h"
#include "Frame/VelaSFSListener.h"
#include "Other/BattleCardLayer.h"
#include "engine/base/Log.h"

namespace {

constexpr int kCardBonus = 20;
constexpr int kLastCardTag = 79;
constexpr int kSoulBanner = 280;
// Fields 0 to 5 of a field card are its box, id, attack, hp, base attack and base hp; the
// treasures it carries follow from index 6.
constexpr std::size_t kFirstFieldTreasure = 6;

std::vector<std::string> split(const std::string& text, char separator) {
    return duel::strtokDetailToArray(text, separator);
}

// Each group: items by "!", fields by ",".
std::vector<duel::Item> itemsOf(const std::string& group) {
    // "12,3!15,1" gives {12,3} and {15,1}. Empty items are dropped, so an empty group or a
    // trailing "!" adds nothing.
    std::vector<duel::Item> items;
    for (const std::string& item : split(group, '!'))
        if (!item.empty()) items.push_back(split(item, ','));
    return items;
}

// Flattens both separators into one list: "12,15!7" gives 12, 15, 7.
std::vector<int> idsOf(const std::string& group) {
    std::vector<int> ids;
    for (const duel::Item& item : itemsOf(group))
        for (const std::string& id : item)
            if (!id.empty()) ids.push_back(std::atoi(id.c_str()));
    return ids;
}

}  // namespace

// Sent without parameters. A message that carries "embattleInfo" comes back in through
// getBattleDateFromServer, which hands it to reconnect.
void PVPBattleLayer::sendReconnectRequire() {
    VelaSFSListener::sharedListener()->sendSFSExtensionRoomMessage("game.toContinueFight", model_.roomId, nullptr);
}

void PVPBattleLayer::clearForSnapshot() {
    eng::Node* field = battleField();
    // Several nodes may carry the same tag, so each tag is emptied in a loop instead of by a
    // single removal.
    for (int tag = 1; tag <= kLastCardTag; ++tag)
        while (eng::Node* node = field->getChildByTag(tag)) node->removeFromParent();
    ownCards_->removeAllObjects();
    rivalCards_->removeAllObjects();
    // The draw piles are left alone here; rebuildSide clears and refills the pile of the seat it
    // rebuilds.
    for (DuelSide* side : {&model_.own, &model_.rival}) {
        side->cards.clear();
        side->hand.clear();
        side->field.clear();
        side->grave.clear();
        side->costCut = 0;
        side->hpBoost = side->cardHpBonus = side->cardAtkBonus = 0;
    }
    pickedProps.clear();
    usedProps->removeAllObjects();
    icons_->clearHead();
}

void PVPBattleLayer::reconnect(eng::Dictionary* params) {
    // getBattleDateFromServer drops round messages while this flag is set, so clearing it lets the
    // rounds after the snapshot through.
    model_.isReconnect = false;
    clearForSnapshot();
    if (auto style = DuelSetupReader::number(params, "autoFight")) {
        battleStyle = *style;
        autoShown = *style != 0;
        setAutoMenuDisplay(autoShown);
    }
    const std::vector<std::string> sections = split(params->stringForKey("embattleInfo"), '#');
    // A short snapshot is logged and the sections that did arrive are still rebuilt.
    if (sections.size() < 2) eng::log("duel: the snapshot has %zu seat sections of 2", sections.size());
    std::string dealt;
    for (std::size_t seat = 1; seat <= sections.size() && seat <= 2; ++seat) {
        const std::string next = rebuildSide(static_cast<int>(seat), sections[seat - 1]);
        dealt += next;
    }
    // Seat 1 closes its part with "!", so ids 12 and 15 for seat 1 and 7 for seat 2 give
    // "12,15!7"; with nothing for seat 1 the text is "!7".
    embattleText = dealt;
    if (auto round = DuelSetupReader::number(params, "round")) {
        model_.round = *round;
        setRoundDataAndDisplay(*round + 1);
    }
    if (auto clock = DuelSetupReader::number(params, "clockRemainTime")) {
        // One second is taken off the server's clock and the result never falls below 0: 20
        // becomes 19, 0 stays 0. Both sides share the same clock.
        model_.own.countdown = model_.rival.countdown = std::max(0, *clock - 1);
        setProgressTimerStatus(true, model_.own.countdown);
        setProgressTimerStatus(false, model_.rival.countdown);
        restartCountdown();
    }
    backdrop_->resetBanners();
    getFightFirst(params, true);
    refreshBlood();
    updateStackCount(true);
    updateStackCount(false);
    updateGraveCardCount(-1, true);
    // Placing opens again before the hands are laid out, and acceptsRound turns true, so the next
    // round message is taken even if a round gap had closed it.
    setDateToNormalStauts();
    addCard();
}

// One seat's section; answers its part of the text of the next deal (seat 1's ends in "!").
std::string PVPBattleLayer::rebuildSide(int seat, const std::string& section) {
    const bool own = seat == model_.mySeat;
    // A section of a seat that is neither player's is skipped and adds nothing to the deal text.
    if (!own && seat != model_.rivalSeat) return "";
    DuelSide& side = model_.side(own);
    const std::vector<std::string> groups = split(section, '@');
    // The own section has one group more, the picked treasures at index 6, which moves its bonus
    // group from index 6 to 7.
    const std::size_t expected = own ? 8 : 7;
    if (groups.size() < expected)
        eng::log("duel: the snapshot's seat %d has %zu groups of %zu, rebuilt as far as present", seat, groups.size(),
                 expected);
    // A missing group reads as empty text, so the steps below run through without entries for it.
    const auto group = [&groups](std::size_t k) { return k < groups.size() ? groups[k] : std::string(); };

    const std::vector<duel::Item> head = itemsOf(group(0));
    const duel::Item hero = head.empty() ? duel::Item{} : head[0];
    // The snapshot has a single power value; it serves as the current, the shown and the maximum
    // power.
    side.power = side.powerShown = side.powerMax = duel::field(hero, 1);
    side.costCut = duel::field(hero, 2) == 1 ? 1 : 0;
    if (own && duel::field(hero, 3) == 1) addTreasureIcon(kSoulBanner, nullptr);

    // The pile has to be filled before any createCard call below, because createCard takes its
    // card from the pile and returns null for an id that is not there.
    side.stack.clear();
    for (const duel::Item& item : itemsOf(group(1)))
        side.stack.push_back({duel::field(item, 0), duel::field(item, 1), duel::field(item, 2)});

    for (const duel::Item& item : itemsOf(group(2))) {
        const int box = duel::field(item, 0);
        if (box < 1 || box > 6) {
            eng::log("duel: the snapshot's field card %d has box %d", duel::field(item, 1), box);
            continue;
        }
        // A card the pile does not hold is skipped; past this check its model entry and its face
        // are used without another test.
        if (!createCard(duel::field(item, 1), kOntoField, own, box)) continue;
        DuelCard* card = side.card(duel::field(item, 1));
        BattleCardLayer* face = cardNode(own, card->typeId);
        // Field cards take their values as the snapshot gives them, overwriting whatever
        // createCard set.
        card->attack = card->attackShown = duel::field(item, 2);
        card->hp = card->hpShown = duel::field(item, 3);
        card->baseAttack = duel::field(item, 4);
        card->baseHp = duel::field(item, 5);
        face->attack = face->shownAttack = card->attack;
        face->hp = face->shownHp = card->hp;
        face->baseAttack = card->baseAttack;
        face->baseHp = card->baseHp;
        face->attAndHpSet();
        // A treasure id of 0 marks an empty place and gets no icon.
        for (std::size_t k = kFirstFieldTreasure; k < item.size(); ++k)
            if (const int propId = duel::field(item, k)) addTreasureIcon(propId, face);
    }
    for (int id : idsOf(group(3))) createCard(id, kIntoHand, own, 0);
    std::string dealt;
    for (int id : idsOf(group(4))) dealt += (dealt.empty() ? "" : ",") + std::to_string(id);
    if (seat == 1) dealt += "!";
    for (int id : idsOf(group(5))) createCard(id, kIntoGrave, own, 0);
    if (own) {
        // Each item is a treasure id and a count, and pickedProps wants one entry a pick: "5,2"
        // adds 5 twice.
        for (const duel::Item& item : itemsOf(group(6)))
            for (int k = 0; k < duel::field(item, 1); ++k) pickedProps.push_back(duel::field(item, 0));
    }

    // Start bonuses last, onto the freshly made cards, so they count once.
    const std::vector<duel::Item> bonus = itemsOf(group(own ? 7 : 6));
    const duel::Item flags = bonus.empty() ? duel::Item{} : bonus[0];
    side.hpBoost = duel::field(flags, 2);
    side.cardHpBonus = duel::field(flags, 3);
    side.cardAtkBonus = duel::field(flags, 4);
    // Worked out from the set-up maximum and not from bloodMax, so a second snapshot gives the
    // same result: 1001 becomes 1001 + 500 = 1501 each time.
    side.bloodMax = side.hpBoost == 1 ? side.bloodSetupMax + side.bloodSetupMax / 2 : side.bloodSetupMax;
    // The maximum must be known first, since the snapshot's blood is capped by it.
    side.blood = side.bloodShown = std::min(duel::field(hero, 0), side.bloodMax);
    for (DuelCard& card : side.cards) {
        const DuelZone zone = side.zoneOf(card.typeId);
        // Field cards are left out because their values came straight from the snapshot; adding
        // the bonus here would change them.
        if (zone != DuelZone::Hand && zone != DuelZone::Grave) continue;
        BattleCardLayer* face = cardNode(own, card.typeId);
        const int hp = side.cardHpBonus == 1 ? kCardBonus : 0;
        const int attack = side.cardAtkBonus == 1 ? kCardBonus : 0;
        // The start values rise together with the current ones. roundAgain resets hand cards to
        // their start values, so a bonus missing there would vanish after one round: 100 with the
        // bonus is 120 in all four fields.
        card.hp += hp, card.hpShown += hp, card.baseHp += hp, card.startHp += hp;
        card.attack += attack, card.attackShown += attack, card.baseAttack += attack, card.startAttack += attack;
        if (!face) continue;
        face->hp = face->shownHp = face->baseHp = face->originalHp = card.hp;
        face->attack = face->shownAttack = face->baseAttack = face->originalAttack = card.attack;
        face->attAndHpSet();
    }
    return dealt;
}

// A treasure used before the break, marked again: on a card, or on the own head without one.
void PVPBattleLayer::addTreasureIcon(int propId, BattleCardLayer* face) {
    // A treasure without a row in the rules is marked as not permanent.
    const DuelTreasureRow* row = DuelTreasureRules::row(propId);
    const bool permanent = row && row->permanent;
    if (face) icons_->addSmallIconOnCard(propId, face, permanent, 0);
    else icons_->addSmallIconOnHead(propId, permanent, 0);
}
