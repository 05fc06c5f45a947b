#pragma once
// The rules of a square's event that know nothing of nodes: which event a SquareType fires,
// the boundary stones' texts, and which language entry (with which server values) tells a
// wild-land event. The board map reads them when the player arrives.
#include <string>
#include <vector>

#include "Frame/CheckedFormat.h"
#include "engine/base/Values.h"

enum class SquareEvent {
    Village, WildLand, ScenicSpot, BoundaryStone, FairyCave, Inn, TravelShop, Lottery, BlackMarket,
    WildMonster, GoddessTemple, Divination, Prefecture, CaveMaze, DeerMesa, City,
};

class SquareEventRules {
public:
    // The event of a SquareType; a type of no kind of its own is a city (`known` false then).
    static SquareEvent eventOf(int squareType, bool* known = nullptr);

    // The boundary stone's text for the player's position and facing; "" for other squares.
    static std::string boundaryText(int position, int direction);
    // Whether a boundary stone stands on that square (the one list of the stones).
    static bool isBoundaryStone(int position);

    // A wild-land event's language entry and its arguments, in the entry's order.
    struct WildLandText {
        std::string key;
        std::vector<CheckedFormat::Arg> args;
    };
    // False when the event shows no text (event 17, an unknown number, or a key it needs is
    // missing). `products` is the specialty table, for the names of events 14 and 15.
    static bool wildLandText(int event, const eng::Dictionary& store, const eng::Array* products, WildLandText* out);

    // Events 8 and 12 bring the player's new specialty list.
    static bool replacesSpecialties(int event) { return event == 8 || event == 12; }
    static constexpr int kRandomTeleport = 17;

    // The "name" of the table entry whose "id" is `id`; "" when there is none.
    static std::string nameOf(const eng::Array* table, int id);
    // One id or a list of ids, whichever arrived: how many.
    static int idCount(const eng::Object* value);
    static int firstId(const eng::Object* value);
};
