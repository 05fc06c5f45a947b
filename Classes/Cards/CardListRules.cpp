/*
 * Holds a copy of the player's cards and answers what the chooser needs without drawing: which
 * cards show and in what order, which pass the filters, which are hooked, and where faces stand on
 * the pages. cards_ stays in stored order; sorting moves only indexes into it, and hook takes such
 * an index. The choice is kept twice, by index in hooked_ and by card id in hookedIds_, so both
 * must change together. After a change, hook reports to the host through tellHost.
 */
#include "Cards/CardListRules.h"

#include <algorithm>
#include <cmath>

#include "Frame/RuleFormulas.h"
#include "Frame/TableRow.h"
#include "Frame/UserInfo.h"
#include "Other/CardRules.h"
#include "Other/SoulAdvanceRule.h"
#include "engine/base/Log.h"

namespace {
// Page geometry: faces 144 apart in four columns, rows 200 apart, frames centred beside them.
constexpr float kFirstColumnX = -10;
constexpr float kColumnStep = 144;
constexpr float kTopRowY = 200;
constexpr float kRowStep = 200;
const eng::Point kFrameFromFace{80, 102};
}  // namespace

// hooked_ takes its size from cards_, as the parameter has been moved from by then; cards_ must
// therefore be declared before hooked_.
CardListRules::CardListRules(std::vector<ChooserCard> cards, std::array<int, kMaxStar + 1> universalSouls)
    : cards_(std::move(cards)), universalSouls_(universalSouls), hooked_(cards_.size(), false) {}

CardListRules CardListRules::fromPlayer(const UserInfo& player) {
    std::vector<ChooserCard> cards;
    if (player.cards) {
        for (const auto& item : *player.cards) {
            const auto* owned = dynamic_cast<const eng::Dictionary*>(item.get());
            if (!owned || !owned->hasKey("baseId")) {
                eng::log("owned card without baseId left out of the card list");
                continue;
            }
            ChooserCard card;
            card.baseId = owned->intForKey("baseId");
            card.level = owned->intForKey("level");
            card.experience = owned->intForKey("experience");
            card.hierarchy = owned->intForKey("hierarchy");
            card.soul = owned->intForKey("soul");
            // The player's row holds only progress; star, type, group, skills and fighting values
            // are worked out from the card's id, level and grade.
            const CardRules::Values values = CardRules::plainValues(card.baseId, card.level, card.hierarchy);
            card.star = values.star;
            card.type = values.type;
            card.group = values.group;
            card.skills = {values.zeroSkill, values.fiveSkill, values.tenSkill};
            card.attack = values.attack;
            card.hp = values.hp;
            cards.push_back(card);
        }
    }
    std::array<int, kMaxStar + 1> souls{};
    for (int star = 1; star <= kMaxStar; ++star) {
        // Universal souls have one id per star, ten apart: star 3 is the base + 30. Stars without
        // an entry keep 0, and slot 0 of the array stays unused.
        const int soulId = SoulAdvanceRule::kUniversalSoulBase + 10 * star;
        if (!player.universalSouls) break;
        if (const eng::Dictionary* entry = findRow(player.universalSouls.get(), soulId, "baseId"))
            souls[star] = entry->intForKey("quantity");
    }
    return CardListRules(std::move(cards), souls);
}

// ---- Views and order ----

void CardListRules::updateCard(int baseId, int level, int experience, int hierarchy, int soul) {
    for (ChooserCard& card : cards_) {
        if (card.baseId != baseId) continue;
        if (level >= 0) card.level = level;
        if (experience >= 0) card.experience = experience;
        if (hierarchy >= 0) card.hierarchy = hierarchy;
        if (soul >= 0) card.soul = soul;
        const CardRules::Values values = CardRules::plainValues(card.baseId, card.level, card.hierarchy);
        card.attack = values.attack;
        card.hp = values.hp;
    }
}

int CardListRules::universalSouls(int star) const {
    return star >= 1 && star <= kMaxStar ? universalSouls_[star] : 0;
}

// The shared souls of the card's star count on top of its own: 5 own and 10 shared are tested as
// 15. Nothing is reserved, so several cards can be ready on the strength of the same shared souls.
bool CardListRules::advanceReady(const ChooserCard& card) const {
    return SoulAdvanceRule::reachesNextStep(card.hierarchy, card.soul + universalSouls(card.star));
}

// The deck view comes before the advance view, and the filters count only when both are off. With
// both views on, a card must be in the deck and ready to advance.
std::vector<std::size_t> CardListRules::shownPlaces(const std::vector<int>& currentDeck) const {
    std::vector<std::size_t> places;
    if (deckView) {
        // The hooked ids replace the caller's deck here, so cards hooked or unhooked since then
        // already show their new state.
        const std::vector<int>& deck = showHookedInDeckView ? hookedIds_ : currentDeck;
        for (std::size_t i = 0; i < cards_.size(); ++i) {
            if (!contains(deck, cards_[i].baseId)) continue;
            if (advanceView && !advanceReady(cards_[i])) continue;
            places.push_back(i);
        }
    } else if (advanceView) {
        for (std::size_t i = 0; i < cards_.size(); ++i)
            if (advanceReady(cards_[i])) places.push_back(i);
    } else {
        for (std::size_t i = 0; i < cards_.size(); ++i)
            if (passesFilters(cards_[i])) places.push_back(i);
    }
    sortPlaces(places);
    return places;
}

int CardListRules::sortKey(const ChooserCard& card) const {
    switch (sortType) {
        case kByLevel: return card.level;
        case kByAttack: return card.attack;
        case kByHp: return card.hp;
        default: return 0;
    }
}

// Cards of equal keys keep their stored order in either direction.
void CardListRules::sortPlaces(std::vector<std::size_t>& places) const {
    // Stored order counts as descending, so ascending turns it round: 0, 1, 2 becomes 2, 1, 0.
    // Sort types out of range are treated as stored order too.
    if (sortType == kStoredOrder || sortType < kStoredOrder || sortType > kByHp) {
        if (sortDirection == kAscending) std::reverse(places.begin(), places.end());
        return;
    }
    const bool ascending = sortDirection == kAscending;
    // The direction swaps the comparison instead of reversing the result, which would also reverse
    // equal cards. Levels 5, 7, 5 give places 0, 2, 1 ascending and 1, 0, 2 descending. Both
    // comparisons must stay strict, as the sort requires.
    std::stable_sort(places.begin(), places.end(), [&](std::size_t a, std::size_t b) {
        const int ka = sortKey(cards_[a]);
        const int kb = sortKey(cards_[b]);
        return ascending ? ka < kb : ka > kb;
    });
}

// ---- Filters ----

bool CardListRules::toggleFilter(int set, int value) {
    // False means only that the set number is out of range; the value itself is not checked.
    if (set < 0 || set >= kFilterSetCount) return false;
    std::vector<int>& values = filters_[set];
    auto it = std::find(values.begin(), values.end(), value);
    if (it != values.end()) {
        values.erase(it);
    } else {
        values.push_back(value);
    }
    return true;
}

bool CardListRules::inFilter(int set, int value) const {
    return set >= 0 && set < kFilterSetCount && contains(filters_[set], value);
}

void CardListRules::clearFilters() {
    for (auto& values : filters_) values.clear();
}

// Values within a set are alternatives, while the sets must all agree, and an empty set lets every
// card through. Types 10 and 20 with star 5 pass five-star cards of either type.
bool CardListRules::passesFilters(const ChooserCard& card) const {
    auto matches = [](const std::vector<int>& set, int value) { return set.empty() || contains(set, value); };
    if (!matches(filters_[kElementSet], card.type)) return false;
    if (!matches(filters_[kStarSet], card.star)) return false;
    if (!matches(filters_[kGroupSet], card.group)) return false;
    const std::vector<int>& skills = filters_[kSkillSet];
    if (skills.empty()) return true;
    // One matching skill is enough. Id 0 marks an empty skill place and must not count as a match.
    return std::any_of(card.skills.begin(), card.skills.end(), [&](int id) { return id != 0 && contains(skills, id); });
}

int CardListRules::countPassingFilters() const {
    return static_cast<int>(std::count_if(cards_.begin(), cards_.end(), [this](const ChooserCard& card) {
        return passesFilters(card);
    }));
}

// ---- Hooks ----

int CardListRules::settingHookCard(const std::vector<int>& ids) {
    // Replaces the whole choice, so cards not named lose their hook. An id the player has no card
    // for hooks nothing but stays in hookedIds_ and in the returned count.
    for (std::size_t i = 0; i < cards_.size(); ++i) hooked_[i] = contains(ids, cards_[i].baseId);
    hookedIds_ = ids;
    return static_cast<int>(ids.size());
}

// Records each cleared place in the outcome so the caller can tell which cards lost their hook.
// hookedIds_ is read inside the loop and may be emptied only after it.
void CardListRules::unhookAllForSingleChoice(HookOutcome& outcome) {
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        if (hooked_[i] && contains(hookedIds_, cards_[i].baseId)) {
            hooked_[i] = false;
            outcome.unhooked.push_back(i);
        }
    }
    hookedIds_.clear();
}

// Toggles the hook of one card. A refusal returns before any hook changes, and roles that allow a
// single choice drop the old hook before the new one is set. Without a host no limit applies, and
// the role set below is a mere filler.
CardListRules::HookOutcome CardListRules::hook(std::size_t place, CardChooserHost* host, int capacity) {
    HookOutcome outcome;
    if (place >= cards_.size()) return outcome;
    using Role = CardChooserHost::Role;
    const bool hasRole = host != nullptr;
    const Role role = hasRole ? host->chooserRole() : Role::DeckEditor;
    if (hasRole && role == Role::DeckEditor) host->enableSaveButton();

    const ChooserCard& card = cards_[place];
    if (hooked_[place]) {
        if (hasRole && role == Role::UpgradeScreen) return outcome;  // the choice stays
        hooked_[place] = false;
        auto it = std::find(hookedIds_.begin(), hookedIds_.end(), card.baseId);
        if (it != hookedIds_.end()) hookedIds_.erase(it);
        outcome.kind = HookOutcome::Kind::Unhooked;
        outcome.unhooked.push_back(place);
        // The deck view may be listing the hooked cards themselves, so an unhooked card can drop
        // out of it.
        outcome.rebuild = deckView;
    } else {
        // The limit is checked against the host's own deck size, and only when adding: with a
        // capacity of 5, a deck of 4 takes one more and a deck of 5 refuses.
        if (hasRole && role == Role::DeckEditor && host->deckSize() >= capacity) {
            outcome.kind = HookOutcome::Kind::Refused;
            outcome.refusal = kDeckFullText;
            return outcome;
        }
        if (hasRole && role == Role::WorldBoss && host->deckSize() >= kBossDeckLimit) {
            outcome.kind = HookOutcome::Kind::Refused;
            outcome.refusal = kBossDeckFullText;
            return outcome;
        }
        if (hasRole && (role == Role::DeerTerrace || role == Role::AlchemyRoom || role == Role::UpgradeScreen))
            unhookAllForSingleChoice(outcome);
        hooked_[place] = true;
        hookedIds_.push_back(card.baseId);
        outcome.kind = HookOutcome::Kind::Hooked;
    }
    if (hasRole) tellHost(*host, card, hooked_[place]);
    return outcome;
}

void CardListRules::tellHost(CardChooserHost& host, const ChooserCard& card, bool hooked) const {
    using Role = CardChooserHost::Role;
    switch (host.chooserRole()) {
        case Role::DeerTerrace: {
            // Sends the experience still missing to the next level, so a need of 1000 with 300
            // gained gives 700. Unhooking, or a level at the limit or above, sends -1 instead.
            const bool priced = hooked && card.level < kPricedLevelLimit;
            host.copperNumSetStr(priced ? static_cast<int>(backNeedExp(card.level, card.star) - card.experience) : -1);
            break;
        }
        case Role::AlchemyRoom: host.selectNumAdd(hooked); break;
        case Role::DeckEditor:
        case Role::WorldBoss: host.groupAddCard(card.baseId, hooked); break;
        case Role::UpgradeScreen: break;
    }
}

bool CardListRules::contains(const std::vector<int>& values, int value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// ---- Pages ----

int CardListRules::pageFor(float offsetX) { return static_cast<int>(-offsetX / kPageWidth + 1); }

// Rounds up, so one card beyond a full page adds a whole page; no cards leave just the margin.
float CardListRules::containerWidth(std::size_t count) {
    const std::size_t pages = (count + kPerPage - 1) / kPerPage;
    return static_cast<float>(pages) * kPageWidth + kContainerMargin;
}

// Places count from 0 and fill a row before the next one below. Column 2 of row 1 on the first
// page stands at x = -10 + 288 = 278 and y = 200 - 200 = 0.
eng::Point CardListRules::facePosition(std::size_t place) {
    const int page = static_cast<int>(place / kPerPage) + 1;
    const float x0 = static_cast<float>(page - 1) * kPageWidth + kFirstColumnX;
    const int column = static_cast<int>(place % kColumns);
    const int row = static_cast<int>((place % kPerPage) / kColumns);
    return {x0 + kColumnStep * column, kTopRowY - kRowStep * row};
}

eng::Point CardListRules::framePosition(std::size_t place) {
    const eng::Point face = facePosition(place);
    return {face.x + kFrameFromFace.x, face.y + kFrameFromFace.y};
}

// The range is half open: first belongs to the page, last does not. A page past the end gives an
// empty range at count. Pages below 1 are caught first, as page - 1 would wrap round when cast to
// an unsigned type.
std::pair<std::size_t, std::size_t> CardListRules::placesOfPage(int page, std::size_t count) {
    if (page < 1) return {0, 0};
    const std::size_t first = std::min(count, static_cast<std::size_t>(page - 1) * kPerPage);
    const std::size_t last = std::min(count, static_cast<std::size_t>(page) * kPerPage);
    return {first, last};
}

// Lays out the page and its neighbours and drops those two away: page 3 lays out 2, 3, 4 and drops
// 1 and 5, page 1 lays out 1, 2 and drops 3. Pages past the last are not left out here;
// placesOfPage gives them an empty range.
CardListRules::PageWork CardListRules::pagesAround(int page) {
    PageWork work;
    for (int p = page - 2; p <= page + 2; ++p) {
        if (p < 1) continue;
        if (p == page - 2 || p == page + 2) {
            work.drop.push_back(p);
        } else {
            work.layOut.push_back(p);
        }
    }
    return work;
}
