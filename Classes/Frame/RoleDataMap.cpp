/*
 * Builds one flat text map in which numbers become decimal strings. The channel id picks the
 * variant: one channel gets types 1 and 2 exchanged and two more entries, another gets a block of
 * placeholder entries.
 */
#include "Frame/RoleDataMap.h"

namespace {
const char* const kExchangesLoginAndCreate = "160115";
const char* const kWantsProfession = "000023";
}  // namespace

RoleDataMap::TextMap RoleDataMap::build(int type, const Player& player) {
    const bool exchanges = player.channelId == kExchangesLoginAndCreate;
    // Subtracting from 3 swaps the two values, 1 to 2 and 2 to 1; type 4 passes unchanged.
    if (exchanges && (type == 1 || type == 2)) type = 3 - type;
    TextMap role = {
        {"dataType", std::to_string(type)},
        {"zoneId", player.zoneId},
        {"zoneName", player.zoneName},
        {"roleId", player.roleId},
        {"roleName", player.roleName},
        {"roleLevel", std::to_string(player.level)},
        {"balance", "1"},
        {"partyName", std::to_string(player.gold)},
        {"vipLevel", "0"},
    };
    if (player.channelId == kWantsProfession) {
        for (const char* key : {"professionid", "professionroleid", "power", "partyid", "partyroleid"}) role[key] = "0";
        for (const char* key : {"profession", "gender", "professionrolename", "partyrolename", "friendlist", "ranking"})
            role[key] = "无";
        // This channel leaves here, so its map has neither roleCTime nor roleLevelMTime.
        return role;
    }
    role["roleCTime"] = "1540318110";
    role["roleLevelMTime"] = "-1";
    if (exchanges) {
        role["roleGender"] = player.sex == 1 ? "男" : "女";
        role["otherInfors"] = kExchangesLoginAndCreate;
    }
    return role;
}
