#pragma once
// The gods that can stand on a square or join the player: name, what they bring on arrival
// (a step limit, or a timer read from the reply) and the vigour period while attached.
#include <string>

#include "engine/base/Values.h"

class GodTable {
public:
    struct Row {
        int id;
        const char* name;
        int stepsOnArrival;  // -1: no step limit
        bool timed;          // seconds come from the reply's "godRemainTime"
        int vigourPeriod;    // minutes per vigour point while attached
    };

    static constexpr int kTreasureChest = 510;
    static constexpr int kNormalPeriod = 15;

    // Null for an id that is not in the table.
    static const Row* find(int godId);
    // The empty text for ids not in the table.
    static std::string name(int godId);
    static int vigourPeriodFor(int godId);
};

// The attached god as UserInfo keeps it.
struct AttachedGod {
    int god = 0;
    int steps = -1;
    long long seconds = -1;
    int vigourPeriod = GodTable::kNormalPeriod;

    // `godId` joins the player with the steps, timer and period its arrival brings; a timed
    // god takes its seconds and period only when `reply` holds "godRemainTime" (milliseconds).
    void attach(int godId, const eng::Dictionary* reply);
    void detach();
};
