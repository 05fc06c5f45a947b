/*
 * Copies the loaded card and skill arrays, entry by entry, into a fresh BattleTables that is
 * returned by value. Entries that are not dictionaries are skipped, and a null array just leaves
 * its table unfilled.
 */
#include "Battle/BattleTableReader.h"

#include "Frame/Globals.h"
#include "Frame/RuleFormulas.h"
#include "engine/base/Values.h"

battle::BattleTables BattleTableReader::fromLoadedTables() {
    return read(cardGlobal_array.get(), skillGlobal_array.get());
}

battle::BattleTables BattleTableReader::read(const eng::Array* cards, const eng::Array* skills) {
    battle::BattleTables tables;
    if (cards)
        for (const auto& item : *cards) {
            const auto* entry = dynamic_cast<const eng::Dictionary*>(item.get());
            if (!entry) continue;
            battle::CardRow row;
            row.id = entry->intForKey("id");
            row.name = entry->stringForKey("name");
            row.attack = entry->intForKey("attack");
            row.hp = entry->intForKey("hp");
            row.star = entry->intForKey("star");
            // The element is stored under the key "type", so the key and the field differ in name
            // here.
            row.element = entry->intForKey("type");
            row.group = entry->intForKey("group");
            row.zeroSkill = entry->intForKey("zero_skill");
            row.fiveSkill = entry->intForKey("five_skill");
            row.tenSkill = entry->intForKey("ten_skill");
            tables.addCard(row);
        }
    if (skills)
        for (const auto& item : *skills) {
            const auto* entry = dynamic_cast<const eng::Dictionary*>(item.get());
            if (!entry) continue;
            tables.addSkill({entry->intForKey("id"), entry->stringForKey("name"), entry->intForKey("value")});
        }
    // Growth is set even when both arrays are null, so tables from this reader have their formulas
    // in every case.
    tables.setGrowth(backCardAtt, backCardHp);
    return tables;
}
