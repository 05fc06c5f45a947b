#pragma once
// The mall's rules, apart from its nodes: which list a tab asks for, where an offer's cell
// goes, how pages move, whether the wallet covers a purchase, and the countdown's text.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Values.h"

class MallRules {
public:
    static constexpr int kRechargeTab = 5;
    static constexpr int kOffersPerPage = 6;
    static constexpr float kPageWidth = 506;

    // Tabs 1-4: the list type sent and the reply key read; null for any other tab.
    static const char* listType(int tab);
    static const char* listKey(int tab);

    enum Shortfall { kEnough = 0, kGoldShort = 1, kCopperShort = 2 };
    // The selected offer (the last one with that "treasureId" counts) bought `quantity` times:
    // "unit" 1 compares with the gold, 2 with the copper, anything else with nothing.
    static Shortfall checkMoneyEnough(const eng::Array* offers, int selected, int quantity, int gold, int copper);
    static const eng::Dictionary* findOffer(const eng::Array* offers, int treasureId);

    // Pages are 0, -1, -2 ...; a list of n offers has ceil(n / 6) of them (at least one).
    static int pageCount(int offers);
    static eng::Point cellPoint(int index);
    // A finished drag: more than 50 points past the page turns it; never past the ends.
    static int pageAfterDrag(int page, float offsetX, int pages);
    static int pageAfterArrow(int page, bool right, int pages);
    static bool leftArrowShown(int page) { return page != 0; }
    static bool rightArrowShown(int page, int pages) { return page != 1 - pages; }

    static std::string countdownText(int seconds);
    // The picture of a card-pack cell: the ten-packs 910-950 and 710 share their single's.
    static int packPictureId(int treasureId);
    static bool isTenPack(int treasureId);
    // Treasure chests are sold one at a time.
    static bool isChest(int treasureId) { return treasureId == 510 || treasureId == 520; }
};
