/*
 * Unpacks the dictionary of a round message into optional values. DuelRoundMessage::read asks
 * textAt, numberAt and resultAt for each key; they give nothing for an absent key as well as for a
 * value of the wrong kind, but log only the latter. A null dictionary yields a message with
 * nothing set.
 */
#include "Battle/DuelRoundMessage.h"

#include "City/WholeNumber.h"
#include "engine/base/Log.h"
#include "engine/base/Values.h"

namespace {

// These helpers use params without a null test, so read and resultAt test their dictionary first.
std::optional<std::string> textAt(const eng::Dictionary* params, const char* key) {
    if (!params->hasKey(key)) return std::nullopt;
    if (const auto* text = params->get<eng::String>(key)) return text->str();
    eng::log("duel round: \"%s\" is not a text, left out", key);
    return std::nullopt;
}

std::optional<int> numberAt(const eng::Dictionary* params, const char* key) {
    if (!params->hasKey(key)) return std::nullopt;
    const std::optional<int> value = wholeNumber(params->objectForKey(key));
    if (!value) eng::log("duel round: \"%s\" is not a whole number, left out", key);
    return value;
}

std::optional<DuelRoundResult> resultAt(const eng::Dictionary* params, int mySeat) {
    if (!params->hasKey("battleOver")) return std::nullopt;
    const auto* over = params->get<eng::Dictionary>("battleOver");
    if (over == nullptr) {
        eng::log("duel round: \"battleOver\" is not a dictionary, left out");
        return std::nullopt;
    }
    DuelRoundResult result;
    // A missing or unusable winner counts as 0.
    result.winner = numberAt(over, "winner").value_or(0);
    // The presence of seat 1's key marks a score result, whichever seat is ours; seat 2 then reads
    // addedScore2.
    if (over->hasKey("addedScore1")) result.addedScore = numberAt(over, ("addedScore" + std::to_string(mySeat)).c_str());
    else result.addedGold = numberAt(over, "addedGold");
    return result;
}

}  // namespace

DuelRoundMessage DuelRoundMessage::read(const eng::Dictionary* params, int mySeat) {
    DuelRoundMessage message;
    if (params == nullptr) return message;
    message.round = numberAt(params, "round");
    message.time = numberAt(params, "time");
    message.handleCard = textAt(params, "handleCard");
    message.cards = textAt(params, "cards");
    message.battleOver = resultAt(params, mySeat);
    message.battle = textAt(params, "battle");
    message.embattle = textAt(params, "embattle");
    message.embattleInfo = textAt(params, "embattleInfo");
    return message;
}
