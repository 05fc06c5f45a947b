#pragma once
// The role data that channel platforms collect ("submitLoginGameRole"), built from the player
// and the chosen server; some channels want extra or exchanged entries.
#include <map>
#include <string>

class RoleDataMap {
public:
    using TextMap = std::map<std::string, std::string>;

    struct Player {
        std::string channelId;
        std::string zoneId;    // the chosen game server's id
        std::string zoneName;  // the chosen server's name
        std::string roleId;    // the channel user's id
        std::string roleName;
        int level = 0;
        int gold = 0;
        int sex = 1;
    };

    // type: 1 after a login, 2 after role creation, 4 before the channel's exit page.
    static TextMap build(int type, const Player& player);
};
