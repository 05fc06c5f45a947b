#pragma once
// One record of the playback queue: what the player is to see of a change the battle already
// made. Records name battle cards by their instance id; "cardId" keeps the card type for the
// formats that leave the battle. A step is a list of records played together.
#include <string>
#include <vector>

namespace battle {

struct PlaybackRecord {
    enum class Kind { Card, Aim, Name, Hero, Power, Blood };

    Kind kind = Kind::Card;
    int cardTag = 0;    // side 0/10, hero 60/70, banner 121, MP bar 111/113, HP bar 103/105
    int cardId = 0;     // the card type of the acting card
    int instance = 0;   // the acting battle card, 0 for none
    int actionTag = 0;  // ActionCode, or a box or hand tag for moves
    int attackAdd = 0;
    int hpSub = 0;
    int cardId2 = 0;    // Aim: the target's card type (above 99) or a hero tag
    int instance2 = 0;  // Aim: the target battle card
    std::string nameStr;
    // Power records.
    int changeValue = 0;
    int box = 0;
    // Blood records.
    std::string bloodStr;
    int hpValue = 0;
    int hpBox = 0;
    float fromPercent = 0;
    float toPercent = 0;

    static PlaybackRecord card(int side, int cardId, int instance, int actionTag, int attackAdd = 0, int hpSub = 0);
    static PlaybackRecord aim(int side, int cardId, int instance, int targetId, int targetInstance, int actionTag);
    static PlaybackRecord name(int side, int cardId, int instance, int actionTag, const std::string& picture);
    static PlaybackRecord hero(int heroTag, int actionTag);
};

using PlaybackStep = std::vector<PlaybackRecord>;

}  // namespace battle
