#pragma once
// The ZhuXianZhen challenge's plain rules: the run read from a guardian list (who is beaten,
// whether the run is lost), what a building tap or the restart button leads to, the vigour a
// grade costs and the page the points shop snaps to after a drag. They know no nodes.
#include <string>
#include <vector>

#include "engine/base/Values.h"

class ZhuXianZhenRules {
public:
    static constexpr int kGuardians = 6;
    static constexpr int kGrades[] = {10, 20, 30};

    // One guardian of a run, as the server deals it: "status" 0 not yet challenged, 1 beaten by
    // the player, -1 the player lost to it.
    struct Guardian {
        int status = 0;
        int guId = 0;
        int level = 0;
        int head = 0;
        std::string nickname;
    };
    static constexpr int kBeaten = 1;
    static constexpr int kLostTo = -1;

    // The run a guardian list describes. Entries that are not dictionaries or lack "guId" are
    // left out (and named in `skipped`, 1-based); at most six are kept.
    struct Run {
        std::vector<Guardian> guardians;
        int beaten = 0;
        bool lost = false;
        std::vector<int> skipped;
    };
    static Run readGuardians(const eng::Array* list);
    // The guardian as the battle set-up and the screen's list keep it.
    static eng::Dictionary* guardianRecord(const Guardian& guardian);

    // What a tap on a building does.
    enum class Tap { PickGrade, RefuseLost, RefuseCleared, RefuseBeaten, Challenge, Nothing };
    // `level` 0: no run open. `guardian` null: the building has no guardian of the run.
    static Tap buildingTap(int level, bool lost, int beaten, const Guardian* guardian);
    // The refusal's message, empty for the taps that are no refusal.
    static std::string refusalText(Tap tap);

    // The restart of a lost or cleared run asks nothing of the server.
    static bool restartAsksServer(bool lost, int beaten) { return !lost && beaten < kGuardians; }

    // The vigour a grade costs: "needDices30" for 30, "needDices20" for 20, else "needDices10".
    struct Costs {
        int grade10 = 0, grade20 = 0, grade30 = 0;
    };
    static int costOf(int grade, const Costs& costs);
    // The three costs of a reply; false (and `costs` unchanged) when one is missing.
    static bool readCosts(const eng::Dictionary* reply, Costs& costs);

    // The points shop's pages: `page` is 0, -1, -2 ... as the content moves left; a drag that
    // leaves the content more than 50 points past the page turns it, within the pages there are.
    static int pageAfterDrag(int page, float offsetX, int pageCount);
    static int pageCount(int goods);
};
