/*
 * Raises a player's stored level, life and caps and records the values on both sides of the
 * change. Life, card and goods caps are read from the progress before and after it is overwritten,
 * while magic and vigour caps are not stored there and are computed from the rules for each level.
 */
#include "Frame/PlayerLevelUp.h"

#include <string>

namespace {
void setNumberText(eng::Dictionary* record, long long value, const char* key) {
    record->setString(std::to_string(value), key);
}
}  // namespace

eng::Dictionary* PlayerLevelUp::apply(Progress& progress, int newLevel, eng::Dictionary* rewards,
                                      const RuleFormulas& rules) {
    eng::Dictionary* record = eng::Dictionary::create();
    // An equal level also ends here: 10 to 10 leaves the progress untouched and the rewards out of
    // the record.
    if (progress.level >= newLevel) return record;

    const int oldLevel = progress.level;
    setNumberText(record, oldLevel, "oldlv");
    setNumberText(record, newLevel, "lv");
    // Must be read before the assignments below, or old and new would be equal.
    setNumberText(record, progress.life, "oldLife");
    setNumberText(record, rules.power(oldLevel), "oldMagic");
    setNumberText(record, progress.cardCaps, "oldCardCaps");
    setNumberText(record, progress.goodsCaps, "oldGoodsCaps");
    setNumberText(record, rules.vigorCaps(oldLevel), "oldVigorCaps");

    progress.level = newLevel;
    progress.life = rules.blood(newLevel);
    progress.cardCaps = rules.cardCaps(newLevel);
    progress.goodsCaps = rules.goodsCaps(newLevel);

    setNumberText(record, progress.life, "newLife");
    setNumberText(record, rules.power(newLevel), "newMagic");
    setNumberText(record, progress.cardCaps, "newCardCaps");
    setNumberText(record, progress.goodsCaps, "newGoodsCaps");
    setNumberText(record, rules.vigorCaps(newLevel), "newVigorCaps");
    if (rewards) record->setObject(rewards, "getDic");
    return record;
}
