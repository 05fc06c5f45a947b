/*
 * Walks the keys of a reward in the order its variant sets, changes the player's data for each and
 * records a cell for the popup to show. Changes mostly go through MyListener, while specialties
 * taken away and dice treasures put in use are written straight to the player's lists. Some keys
 * only produce a cell. Experience is applied after the keys, and the Outcome carries the cells,
 * the new cards, both levels and the level-up record back to the caller.
 */
#include "Other/GainsApplier.h"

#include "Frame/CardLevelUp.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/PlayerStock.h"
#include "Frame/Saturating.h"
#include "Frame/UserInfo.h"
#include "Other/DiceTreasureRule.h"

namespace {

// Ties a reward key to two different numberings: fire, for example, is kind 4 for the stock but
// code 40 for the cell. Swapping them would credit or show the wrong element.
struct ElementKey {
    const char* key;
    int gainKind;     // MyListener::gainEle's kind
    int elementCode;  // ElementCode shown by the cell
};
const ElementKey kElementKeys[] = {
    {"addedGoldEle", 1, 10}, {"addedWoodEle", 2, 20}, {"addedWaterEle", 3, 30},
    {"addedFireEle", 4, 40}, {"addedEarthEle", 5, 50},
};

// In the order in which a rise that passes several of them reports one.
const char* const kUnlockKeys[] = {"jjcUnlockLv", "fstUnlockLv", "zxzUnlockLv", "szkUnlockLv"};

UserInfo& player() { return *UserInfo::shareSingleton(); }

// Keeps a missing key apart from a stored 0, which plain intForKey would leave to its own default.
// An "expRate" of 0 stays 0, a missing one becomes -1.
int intOr(const eng::Dictionary& d, const char* key, int absent) {
    return d.objectForKey(key) ? d.intForKey(key) : absent;
}

// Applies `fn` to one id, or to each id of a list, whichever arrived.
template <class Fn>
void forEachId(const eng::Object* value, Fn fn) {
    // The cast of a null pointer gives null, so a missing value passes both tests and fn is not
    // called.
    if (const auto* list = dynamic_cast<const eng::Array*>(value)) {
        for (const auto& item : *list) fn(eng::readInt(item.get()));
    } else if (value) {
        fn(eng::readInt(value));
    }
}

// Removes the first specialty equal to the id (count 1) or every one (count 0); answers how
// many went.
int removeSpecialties(int specialtyId, bool all) {
    // A player without a list has nothing to lose, and the answer is 0.
    eng::Array* specials = player().specials.get();
    if (!specials) return 0;
    int removed = 0;
    for (std::size_t i = 0; i < specials->count();) {
        if (eng::readInt(specials->objectAtIndex(i)) != specialtyId) {
            ++i;
            continue;
        }
        // The index stays where it is, because the next entry moves into the freed place. With 4,
        // 7, 7, 9 and id 7, removing all of them takes index 1 twice and answers 2; advancing here
        // would miss the second 7.
        specials->removeObjectAtIndex(i);
        ++removed;
        if (!all) break;
    }
    return removed;
}

}  // namespace

GainsApplier::Outcome GainsApplier::apply(const eng::Dictionary* gains) const {
    Outcome out;
    // Both levels start equal, so a caller sees no rise when there is no reward or no experience
    // is applied.
    out.oldLevel = out.newLevel = player().level;
    if (!gains) return out;
    // The variant's order is also the order of the cells in the popup, and a key it leaves out is
    // neither credited nor shown.
    for (const GainKey key : variant_.order) applyKey(key, *gains, out);
    // Runs after the keys, wherever GuExp stands among them, because that key only adds the cell.
    // A variant without this flag can show experience but does not credit it.
    if (variant_.appliesExperience) applyExperience(*gains, out);
    return out;
}

void GainsApplier::applyKey(GainKey key, const eng::Dictionary& gains, Outcome& out) const {
    auto value = [&gains](const char* name) { return gains.objectForKey(name); };
    // Records a cell without touching the player's data. The test is for presence, so an amount of
    // 0 still gets a cell.
    auto amountCell = [&](const char* name, int kind) {
        if (value(name)) out.cells.push_back({kind, gains.intForKey(name), 0});
    };
    switch (key) {
        case GainKey::GuExp: amountCell("addedGuExp", kExperience); break;
        case GainKey::Copper: applyCopper(gains, out); break;
        case GainKey::Gold: applyGold(gains, out); break;
        case GainKey::Dices:
            if (value("addedDices")) {
                listener()->gainDices(gains.intForKey("addedDices"));
                amountCell("addedDices", kVigour);
            }
            break;
        case GainKey::Elements: applyElements(gains, out); break;
        case GainKey::RobbedSpecial: applyRobbedSpecial(value("robbedSpecial"), out); break;
        case GainKey::SpecialId:
            if (value("specialId")) {
                listener()->gainGoods(gains.intForKey("specialId"));
                out.cells.push_back({kSpecialty, 0, gains.intForKey("specialId")});
            }
            break;
        case GainKey::Specials:
            if (const auto* list = gains.get<eng::Array>("specials")) {
                // Repeated ids are not merged: two equal entries mean two gains and two cells.
                for (const auto& item : *list) {
                    const int id = eng::readInt(item.get());
                    listener()->gainGoods(id);
                    out.cells.push_back({kSpecialty, 0, id});
                }
            }
            break;
        case GainKey::SupSpecialId:
            if (value("supSpecialId")) applySupSpecial(gains.intForKey("supSpecialId"), out);
            break;
        case GainKey::TreasureId:
            if (value("treasureId")) applyTreasure(gains.intForKey("treasureId"), out);
            break;
        case GainKey::Treasures: applyTreasureList(value("treasures"), out); break;
        case GainKey::Card:
            if (value("card")) applyCard(gains, out);
            break;
        case GainKey::Soul:
            if (value("addSoul")) applySoul(gains, out);
            break;
        case GainKey::Cards: applyCardList(value("cards"), out); break;
        case GainKey::PvpPoint: amountCell("addedPvpPoint", kPvpPoints); break;
        case GainKey::ZxzPoint: amountCell("addedZxzPoint", kZxzPoints); break;
        case GainKey::Score: amountCell("addedScore", kScore); break;
    }
}

void GainsApplier::applyCopper(const eng::Dictionary& gains, Outcome& out) const {
    // "cszCopper" only ever comes as an extra beside "addedCopper".
    if (!gains.objectForKey("addedCopper")) return;
    // Added through Saturating because overflow of a plain int sum is undefined in C++.
    const int sum = Saturating::toInt(Saturating::sum(gains.intForKey("addedCopper"), gains.intForKey("cszCopper")));
    // For the boundary stone under title rules the copper is shown but not credited here. Both
    // conditions must hold, since the context counts as a title code only for variants with title
    // rules.
    if (!(variant_.titleRules && context_ == kTitleBoundaryStone)) listener()->gainCopper(sum);
    out.cells.push_back({kCopper, sum, 0});
}

void GainsApplier::applyGold(const eng::Dictionary& gains, Outcome& out) const {
    const int gold = gains.intForKey("addedGold");
    // Unlike the copper case above, the small box skips the cell as well as the credit. Zero and
    // negative amounts are dropped for every title.
    if (gold <= 0 || (variant_.titleRules && context_ == kTitleSmallBox)) return;
    listener()->gainGold(gold);
    out.cells.push_back({kGold, gold, 0});
}

void GainsApplier::applyElements(const eng::Dictionary& gains, Outcome& out) const {
    // Cells follow the order of the table, not that of the reward. An "addedWaterEle" of 25 calls
    // gainEle(3, 25) and adds a cell with 25 and code 30.
    for (const ElementKey& element : kElementKeys) {
        if (!gains.objectForKey(element.key)) continue;
        const int amount = gains.intForKey(element.key);
        listener()->gainEle(element.gainKind, amount);
        out.cells.push_back({kElement, amount, element.elementCode});
    }
}

void GainsApplier::applyRobbedSpecial(const eng::Object* value, Outcome& out) const {
    // Servers send one id or a list of ids under this key.
    forEachId(value, [&out](int id) {
        // Takes one copy per id, so an id listed twice costs two. The cell shows -1 whether or not
        // a copy was found.
        removeSpecialties(id, false);
        out.cells.push_back({kSpecialty, -1, id});
    });
}

void GainsApplier::applySupSpecial(int specialtyId, Outcome& out) const {
    // Takes every copy and shows the number really removed: three copies give a cell with -3, none
    // gives no cell.
    const int removed = removeSpecialties(specialtyId, true);
    if (removed > 0) out.cells.push_back({kSpecialty, -removed, specialtyId});
}

void GainsApplier::applyTreasure(int treasureId, Outcome& out) const {
    // The rule is optional, so it is tested before it is called. A treasure put in use goes to
    // usedTreasures instead of the stock, while the cell is the same either way.
    if (variant_.diceTreasureInUse && variant_.diceTreasureInUse(context_, treasureId)) {
        putDiceTreasureInUse(treasureId);
    } else {
        listener()->gainProps(treasureId, 1);
    }
    out.cells.push_back({kTreasure, 1, treasureId});
}

void GainsApplier::putDiceTreasureInUse(int treasureId) const {
    UserInfo& p = player();
    // putInUse receives the bare list pointer, so the list must exist before the call.
    if (!p.usedTreasures) p.usedTreasures.reset(eng::Array::create());
    // With wildLandWalkFlags on, both flags end up true when putInUse answers above 0 and false
    // when it answers 0. Without it, isBuShu_bool can only be cleared here and the other flag
    // keeps its value.
    if (variant_.wildLandWalkFlags) {
        isBuShu_bool = true;
        isGet_SBX_QL_bool = false;
    }
    const int carried = DiceTreasureRule::putInUse(p.usedTreasures.get(), treasureId);
    if (variant_.wildLandWalkFlags && carried > 0) isGet_SBX_QL_bool = true;
    if (carried == 0) isBuShu_bool = false;

    MyListener& l = *listener();
    // The screen and its link may each be missing, in which case only the refresh is skipped; the
    // treasure is already in use by now.
    if (l.registry.mainInterface && l.links.settingVigour)
        l.links.settingVigour(l.registry.mainInterface, DiceTreasureRule::diceCount(treasureId));
    if (l.registry.mainMapLayer && l.links.refreshUseingProp) l.links.refreshUseingProp(l.registry.mainMapLayer, 0);
}

void GainsApplier::applyTreasureList(const eng::Object* value, Outcome& out) const {
    const auto* list = dynamic_cast<const eng::Array*>(value);
    if (!list) return;
    for (const auto& item : *list) {
        const auto* entry = dynamic_cast<const eng::Dictionary*>(item.get());
        // An entry that is not a dictionary is passed over and the rest of the list still counts.
        if (!entry) continue;
        const int id = entry->intForKey("id");
        const int num = entry->intForKey("num");
        listener()->gainProps(id, num);
        out.cells.push_back({kTreasure, num, id});
    }
}

// Serves both the single "card" key, where the whole reward is the entry, and each entry of a card
// list.
void GainsApplier::applyCard(const eng::Dictionary& entry, Outcome& out) const {
    const int cardId = entry.intForKey("card");
    const int level = intOr(entry, "cardLevel", -1);
    const int experience = intOr(entry, "cardExp", -1);
    // A card counts as new only when both keys are missing. With "cardExp" alone it is an owned
    // card, and gainCard receives -1 as the level.
    const bool isNew = !entry.objectForKey("cardLevel") && !entry.objectForKey("cardExp");
    listener()->gainCard(cardId, level, experience);
    out.cells.push_back({kCard, isNew ? 0 : 1, cardId});
    if (!isNew) return;
    out.newCards.push_back(cardId);
    const eng::Dictionary* cardTemplate = CardLevelUp::findTemplate(cardGlobal_array.get(), cardId);
    // The flag is raised and not lowered again, so one new five-star card in a batch is enough. A
    // card missing from the table does not raise it.
    if (variant_.newFiveStarShares && cardTemplate && cardTemplate->intForKey("star") == kFiveStars)
        out.fiveStarNewCard = true;
}

void GainsApplier::applySoul(const eng::Dictionary& entry, Outcome& out) const {
    const int soulId = entry.intForKey("addSoul");
    const int souls = entry.intForKey("soulNum");
    // The souls land only on a card the player owns; both cell kinds look alike.
    const bool owned = PlayerStock(player()).ownedCard(soulId - PlayerStock::kCardSoulOffset) != nullptr;
    listener()->gainCardSoul(soulId, souls);
    out.cells.push_back({owned ? kOwnedSoul : kSoul, souls, soulId});
}

void GainsApplier::applyCardList(const eng::Object* value, Outcome& out) const {
    const auto* list = dynamic_cast<const eng::Array*>(value);
    if (!list) return;
    for (const auto& item : *list) {
        const auto* entry = dynamic_cast<const eng::Dictionary*>(item.get());
        if (!entry) continue;
        // "addSoul" is tested first, so an entry that also has "card" is handled as souls.
        if (entry->objectForKey("addSoul")) {
            applySoul(*entry, out);
        } else {
            applyCard(*entry, out);
        }
    }
}

void GainsApplier::applyExperience(const eng::Dictionary& gains, Outcome& out) const {
    // "addedGuExp" only tells that experience came; what is passed on below is "guExp" and
    // "guLevel".
    if (!gains.objectForKey("addedGuExp")) return;
    out.experienceApplied = true;
    // Read again right before gainExp, so the two levels enclose this step alone and not what the
    // keys did earlier.
    out.oldLevel = player().level;
    eng::Dictionary* record = listener()->gainExp(gains.intForKey("guExp"), gains.intForKey("guLevel"),
                                                 intOr(gains, "expRate", -1), gains.get<eng::Dictionary>("updateAward"));
    out.newLevel = player().level;
    // For a null or empty record levelUpRecord stays unset.
    if (record && !record->empty()) {
        // A deep copy: the level-up popup reads the reward under "getDic".
        eng::Dictionary* copy = eng::Dictionary::create();
        copyOtherDic(record, copy);
        out.levelUpRecord.reset(copy);
    }
}

// Answers the unlock level that a rise has reached, or 0 for none or without help texts.
int GainsApplier::unlockedFeatureLevel(int oldLevel, int newLevel, const eng::Dictionary* helpTexts) {
    if (!helpTexts) return 0;
    for (const char* key : kUnlockKeys) {
        if (!helpTexts->objectForKey(key)) continue;
        const int level = helpTexts->intForKey(key);
        // The old level is excluded and the new one included, so an unlock is reported on the rise
        // that reaches it and not on the next. Key order beats level order: with "jjcUnlockLv" 12
        // and "fstUnlockLv" 10, a rise from 9 to 12 answers 12.
        if (oldLevel < level && level <= newLevel) return level;
    }
    return 0;
}
