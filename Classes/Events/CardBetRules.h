#pragma once
// The arithmetic of card betting, apart from any node: the thirteen bet types (the server names
// a type by its code, the screen by its button, code / 10), the stake checks, the bet body, the
// types a drawn card wins and the list of past draws.
#include <array>
#include <string>

#include "engine/base/Values.h"

class CardBetRules {
public:
    static constexpr int kTypes = 13;
    static constexpr int kCapPerType = 1000;
    static constexpr int kMinimumBet = 10;
    using PerType = std::array<int, kTypes>;  // index n - 1 for button n

    static int codeOf(int button) { return 10 * button; }
    // The stake of a stake button (301, 302, 303), 0 for any other tag.
    static int stakeOfButton(int tag);

    enum class StakeCheck { Taken, NotEnoughGold, OverCap };
    // One more tap of `stake` on a type: the pending stakes of every type together and the
    // type's own pending and already placed stakes. Gold is checked first.
    static StakeCheck checkStake(int stake, int pendingTotal, int pendingOnType, int placedOnType, int gold);

    // "code,stake;" for each type with a pending stake, in button order (the last pair ends
    // with a semicolon too).
    static std::string betsText(const PerType& pending);
    static int sum(const PerType& stakes);

    // The odds and the stakes already placed of each type, from a period reply's "bets". A
    // type without an entry has odds 0 and nothing placed; `placedShown` false shows every
    // type as not yet bet on. Entries that are not dictionaries are skipped with a log line.
    struct TypeRows {
        std::array<double, kTypes> odds{};
        PerType placed{};
    };
    static TypeRows readBets(const eng::Array* bets, bool placedShown);

    // The three buttons a drawn card wins: its element (1..5), its star class (6..10) and its
    // level range (11..13). A card missing from the card table, or with an element or star out
    // of range, wins no element or star button (0).
    struct Winners {
        int element = 0;
        int star = 0;
        int level = 0;
    };
    static Winners winners(const eng::Dictionary* cardTemplate, int level);
    static int levelButton(int level);

    // The rules popup's list of past draws: "\n", then per entry "第%d期 " and, when its card is
    // in the table, element, star, level, name and a line break.
    static std::string pastDraws(const eng::Array* results, const eng::Array* cardTable);
};
