#pragma once
// The rules of the card chooser list, apart from its nodes: which owned cards a view lists
// (deck view, advance-ready view, filters), their order, which are hooked and what a hook
// action does for each kind of host, and where pages and faces go in the sideways list.
#include <array>
#include <string>
#include <vector>

#include "Cards/CardChooserHost.h"
#include "engine/base/Geometry.h"

class UserInfo;

// One owned card as the chooser reads it from its face.
struct ChooserCard {
    int baseId = 0;
    int level = 0;
    int experience = 0;
    int hierarchy = 0;
    int star = 0;
    int type = 0;    // ElementCode
    int group = 0;   // FormationGroup
    std::array<int, 3> skills{};  // zero, five, ten
    int attack = 0;
    int hp = 0;
    int soul = 0;
};

class CardListRules {
public:
    enum SortType { kStoredOrder = 1, kByLevel = 2, kByAttack = 3, kByHp = 4 };
    enum SortDirection { kAscending = 1, kDescending = 2 };
    enum FilterSet { kElementSet = 0, kStarSet = 1, kGroupSet = 2, kSkillSet = 3 };
    static constexpr int kFilterSetCount = 4;
    static constexpr int kMaxStar = 5;

    // The outcome of one hook action, for the nodes to follow.
    struct HookOutcome {
        enum class Kind { Hooked, Unhooked, Refused, Kept };
        Kind kind = Kind::Kept;
        std::string refusal;                // the message box of a refused hook
        std::vector<std::size_t> unhooked;  // places in `cards()` whose mark goes
        bool rebuild = false;               // an unhook in the deck view rebuilds the list
    };

    static constexpr const char* kDeckFullText = "当前卡组卡牌数量已达到上限";
    static constexpr const char* kBossDeckFullText = "编组卡牌达到上限,最多只能三张卡牌出战";
    static constexpr int kBossDeckLimit = 3;
    static constexpr int kPricedLevelLimit = 10;

    CardListRules() = default;
    CardListRules(std::vector<ChooserCard> cards, std::array<int, kMaxStar + 1> universalSouls);
    // The player's owned cards in stored order (cards without "baseId" skipped with a log
    // line), their values from the card table, and the universal souls of each star.
    static CardListRules fromPlayer(const UserInfo& player);

    const std::vector<ChooserCard>& cards() const { return cards_; }
    // The card's values changed elsewhere; a negative value stays as it was.
    void updateCard(int baseId, int level, int experience, int hierarchy, int soul);

    // ---- Views and order ----
    bool deckView = false;
    bool advanceView = false;
    bool showHookedInDeckView = false;
    int sortType = kStoredOrder;
    int sortDirection = kDescending;

    // The places in `cards()` that the list shows, in display order. `currentDeck` is the
    // player's current deck, read by the deck view unless it shows the hooked cards.
    std::vector<std::size_t> shownPlaces(const std::vector<int>& currentDeck) const;
    bool advanceReady(const ChooserCard& card) const;
    int universalSouls(int star) const;

    // ---- Filters (the all-cards view only) ----
    // Adds the value to the set, or takes it out when present; false for a set outside 0..3.
    bool toggleFilter(int set, int value);
    bool inFilter(int set, int value) const;
    void clearFilters();
    bool passesFilters(const ChooserCard& card) const;
    int countPassingFilters() const;

    // ---- Hooks ----
    const std::vector<int>& hookedIds() const { return hookedIds_; }
    bool isHooked(std::size_t place) const { return place < hooked_.size() && hooked_[place]; }
    // Hooks exactly the cards of `ids` (hookedIds becomes `ids`, in their order); answers the
    // number of ids.
    int settingHookCard(const std::vector<int>& ids);
    // Hooks or unhooks the card at `place` under the host's rule and tells the host.
    // `capacity` is the deck capacity the deck editor's deck is held to.
    HookOutcome hook(std::size_t place, CardChooserHost* host, int capacity);

    // ---- Pages of the sideways list ----
    static constexpr int kPerPage = 8;
    static constexpr int kColumns = 4;
    static constexpr float kPageWidth = 570;
    static constexpr float kContainerMargin = 40;
    static constexpr float kContainerHeight = 410;

    // Page 1 at offset 0; the integer part of -x / 570 + 1, so (0.01, 0) gives page 0.
    static int pageFor(float offsetX);
    static float containerWidth(std::size_t count);
    // Where the face of a 0-based place stands in the container, and its frame's centre.
    static eng::Point facePosition(std::size_t place);
    static eng::Point framePosition(std::size_t place);
    // The places [first, last) of a 1-based page, clipped to `count`.
    static std::pair<std::size_t, std::size_t> placesOfPage(int page, std::size_t count);
    // The pages around `page` whose faces are laid out (p-1..p+1) and dropped (p-2, p+2); pages
    // below 1 are skipped.
    struct PageWork {
        std::vector<int> layOut;
        std::vector<int> drop;
    };
    static PageWork pagesAround(int page);

private:
    std::vector<ChooserCard> cards_;
    std::array<int, kMaxStar + 1> universalSouls_{};
    std::vector<bool> hooked_;
    std::vector<int> hookedIds_;
    std::vector<int> filters_[kFilterSetCount];

    void sortPlaces(std::vector<std::size_t>& places) const;
    int sortKey(const ChooserCard& card) const;
    void unhookAllForSingleChoice(HookOutcome& outcome);
    void tellHost(CardChooserHost& host, const ChooserCard& card, bool hooked) const;
    static bool contains(const std::vector<int>& values, int value);
};
