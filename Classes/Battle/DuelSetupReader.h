#pragma once
// Reads the duel screen's set-up dictionary (the opponent reply of a general duel, the
// enlarged round-0 message of an advanced duel, or the resume set-up). Every key is optional;
// a value that is present but not a whole number is logged by name and read as absent, so the
// screen takes its default for it.
#include <optional>
#include <string>

namespace eng {
class Dictionary;
}

struct DuelSetupValues {
    int roomId = 0;
    bool isReconnect = false;
    std::optional<int> fightFirst;
    std::optional<int> level;
    std::optional<int> totalBlood1, totalBlood2;
    std::optional<int> magic;
    bool hasNickname = false;
    bool hasRound = false;
};

class DuelSetupReader {
public:
    static DuelSetupValues read(const eng::Dictionary* setup);
    // A whole number under the key: none when absent, none and a log line when malformed.
    static std::optional<int> number(const eng::Dictionary* source, const char* key);
};
