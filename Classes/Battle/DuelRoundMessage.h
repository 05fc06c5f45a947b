#pragma once
// The parameters of a "game.round" message, read key by key in the order the round cycle
// unpacks them: "round", "time", "handleCard", "cards", "battleOver", "battle", "embattle" (and
// the resume snapshot "embattleInfo"). A part of the wrong kind (a round that is not a whole
// number, a text that is not a string, a "battleOver" that is not a dictionary) is logged by
// its key and left out; the rest of the message still counts.
#include <optional>
#include <string>

namespace eng {
class Dictionary;
}

struct DuelRoundResult {
    int winner = 0;
    std::optional<int> addedScore;  // the own seat's "addedScore%d"
    std::optional<int> addedGold;
};

struct DuelRoundMessage {
    static constexpr const char* kKeyOrder[] = {"round", "time", "handleCard", "cards", "battleOver", "battle", "embattle"};

    std::optional<int> round;
    std::optional<int> time;
    std::optional<std::string> handleCard, cards, battle, embattle, embattleInfo;
    std::optional<DuelRoundResult> battleOver;

    // The own seat names the score key of a general duel's result.
    static DuelRoundMessage read(const eng::Dictionary* params, int mySeat);
};
