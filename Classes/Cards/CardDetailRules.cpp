/*
 * Fills in what the popup shows, in one call: the badge comes from the grade alone, then only a
 * card found in the table gets its text, scaled attack and hit points and skills. A skill's place,
 * 0 to 2, indexes the table keys and the result's array and selects the unlock level and lock
 * picture, so all of them must keep the same order.
 */
#include "Cards/CardDetailRules.h"

#include "Frame/CardLevelUp.h"
#include "Frame/Globals.h"
#include "Frame/RuleFormulas.h"
#include "Other/CardRules.h"
#include "engine/base/Log.h"

namespace {
const char* const kLockPictures[] = {"", "InterfaceUI/CardDetailed/SkillInfo/lock5.png",
                                     "InterfaceUI/CardDetailed/SkillInfo/lock10.png"};
const char* const kSkillKeys[] = {"zero_skill", "five_skill", "ten_skill"};
}  // namespace

int CardDetailRules::unlockLevel(int place) {
    switch (place) {
        case 1: return CardRules::kFiveSkillLevel;
        case 2: return CardRules::kTenSkillLevel;
        default: return 0;
    }
}

const char* CardDetailRules::lockPicture(int place) { return place >= 1 && place <= 2 ? kLockPictures[place] : ""; }

CardDetailRules::Detail CardDetailRules::of(int cardId, int level, int hierarchy) {
    Detail detail;
    // Set before the lookup, so a card missing from the table still has its badge.
    if (hierarchy > 0) detail.badge = CardRules::badgePicture(cardId, hierarchy);
    const eng::Dictionary* entry = CardLevelUp::findTemplate(cardGlobal_array.get(), cardId);
    if (!entry) {
        eng::log("card %d is not in the card table: its detail shows no values", cardId);
        return detail;
    }
    detail.found = true;
    detail.description = entry->stringForKey("comment");
    detail.group = entry->intForKey("group");
    detail.attack = std::to_string(backCardAtt(entry->intForKey("attack"), level, hierarchy));
    detail.hp = std::to_string(backCardHp(entry->intForKey("hp"), level, hierarchy));
    for (int place = 0; place < 3; ++place) {
        Skill& skill = detail.skills[static_cast<std::size_t>(place)];
        skill.id = entry->intForKey(kSkillKeys[place]);
        if (skill.id == 0) continue;
        // The skill opens at exactly the level unlockLevel returns: an equal level is no longer
        // below it.
        skill.locked = level < unlockLevel(place);
        if (skill.locked) skill.lockPicture = lockPicture(place);
        // A skill without a record keeps its id and lock; only name and memo stay empty.
        if (const eng::Dictionary* record = CardRules::skillEntry(skill.id)) {
            skill.name = record->stringForKey("name");
            skill.memo = record->stringForKey("memo");
        } else {
            eng::log("skill %d is not in the skill table", skill.id);
        }
    }
    return detail;
}
