#pragma once
// The item bag's lists and pages, as plain rules: what each of its four tabs holds (built from
// the player's record and the data tables), where the n-th cell of a tab stands, where a drag
// snaps to, and the demand-city text of a specialty. No nodes.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Values.h"

class ItemBagRules {
public:
    enum Tab { kMapTreasures = 1, kBattleTreasures = 2, kSpecialties = 3, kSpiritStones = 4 };
    static constexpr int kTabCount = 4;
    static constexpr int kBattleTreasureType = 20;
    static constexpr int kCellsPerPage = 9;
    static constexpr float kPageWidth = 490;
    static constexpr float kPageHeight = 520;
    static constexpr float kSnapDistance = 30;
    static constexpr int kFirstUniversalStone = 801;

    // Tab 1 (battle false) or tab 2 (battle true): a deep copy of each owned treasure's table
    // entry with "qty" = the quantity held; owned treasures the table lacks are left out.
    static eng::Array* treasureRecords(const eng::Array* owned, const eng::Array* props, bool battle);
    // Tab 3: one {"id": text, "qty": the table "price"} a unit held, for specialties in the table.
    static eng::Array* specialtyRecords(const eng::Array* specials, const eng::Array* products);
    // Tab 4: the universal stones held, then each owned card's souls, by star from 5 down to 1.
    static eng::Array* spiritStoneRecords(const eng::Array* universalStones, const eng::Array* cards,
                                          const eng::Array* cardTable);

    static int pages(std::size_t count);
    // The n-th cell (from 1) of a tab's layer; specialty and spirit-stone cells sit a little off.
    static eng::Point cellPoint(int n, int tab);
    // The page offset a drag ends on: one page forward or back past 30 points, otherwise the same.
    static float snappedPage(float contentX, float pageX);

    // "需求城市:" and each city's name with its realm, each followed by ",".
    static std::string demandText(const eng::Array* cityPositions, const eng::Array* squares);
};
