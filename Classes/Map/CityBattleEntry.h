#pragma once
// The rules of a city battle's entry: the attack kind the server is asked for, the battle
// set-up made of its reply, and the fight again after a lost battle with sobering items
// (treasure 170): the confirm text, whether items must be bought, and the copper test.
#include <string>

#include "Other/TreasureIds.h"
#include "engine/base/Values.h"

class CityBattleEntry {
public:
    static constexpr int kSoberingItem = TreasureId::kSoberingItem;
    static constexpr int kCityBattleType = 60;
    // The copper test of the purchase counts this much a missing item, whatever the mall's
    // price and unit: the server takes the real price.
    static constexpr long long kCopperPerMissingItem = 5000;

    // "20" for a foreign city; for the own city "60" when revitalising (choice 2), else "30".
    static std::string attackType(bool ownCity, int chosenBattle);
    // The city BattleSetup of a "city!attackCity" reply: {"cards", "level", "type" 60} and
    // "remainBlood", "nickname", "head" when present; null without "cards".
    static eng::Dictionary* setupFrom(const eng::Dictionary* reply);
    // Whether the held set-up is a city battle's, kept after it was lost, so that fighting
    // again starts from it. Any other set-up (a wild monster's, left behind when the
    // tutorial did not reopen its encounter) is not this city's enemy.
    static bool isHeldCitySetup(const eng::Dictionary* setup);

    struct Offer {
        std::string text;
        bool needsItemPurchase = false;
    };
    // The fight-again confirm text for the (useTimes + 1)-th use on this square.
    static Offer offer(int useTimes, const eng::Array* mall, const eng::Array* ownedTreasures);
    // Whether the player has the copper the purchase asks for (n - c + 1 items at 5000).
    static bool copperEnough(int useTimes, int owned, long long copper);
    // The owned quantity of the sobering item; 0 without an entry.
    static int ownedItems(const eng::Array* ownedTreasures);
    static bool ownsEntry(const eng::Array* ownedTreasures);
};
