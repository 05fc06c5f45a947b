/*
 * Turns the loosely typed set-up dictionary into a plain struct, with number() deciding for each
 * numeric key whether it yields a value or an empty optional.
 */
#include "Battle/DuelSetupReader.h"

#include "City/WholeNumber.h"
#include "engine/base/Log.h"
#include "engine/base/Values.h"

std::optional<int> DuelSetupReader::number(const eng::Dictionary* source, const char* key) {
    if (source == nullptr || !source->hasKey(key)) return std::nullopt;
    const std::optional<int> value = wholeNumber(source->objectForKey(key));
    if (!value) eng::log("duel set-up: \"%s\" is not a whole number, default taken", key);
    return value;
}

DuelSetupValues DuelSetupReader::read(const eng::Dictionary* setup) {
    DuelSetupValues values;
    if (setup == nullptr) return values;
    // These two get a fixed fallback here, so callers cannot tell an absent key from a 0; the
    // numbers below stay optional to keep that difference.
    values.roomId = number(setup, "roomId").value_or(0);
    values.isReconnect = number(setup, "isReconnect").value_or(0) != 0;
    values.fightFirst = number(setup, "fightFirst");
    values.level = number(setup, "level");
    values.totalBlood1 = number(setup, "totalBlood1");
    values.totalBlood2 = number(setup, "totalBlood2");
    values.magic = number(setup, "magic");
    values.hasNickname = setup->hasKey("nickname");
    values.hasRound = setup->hasKey("round");
    return values;
}
