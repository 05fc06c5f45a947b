/*
 * Turns a battle's state into lines of text, appended to one string in the order the calls come.
 * The heads-up lines read the two sides as they stand at the call, so a round has to be written
 * before its fight changes them, and the fight's lines come from the queued playback. Numbers pass
 * through one small formatter, and names and other strings are joined on outside it.
 */
#include "Transcript.h"

#include <cstdio>

#include "Battle.h"

namespace battlesim {
namespace {
// Takes exactly five numbers: a pattern with fewer places ignores the rest, hence the zeros
// callers pass, and one with more would read arguments that are not there. Text past 95 characters
// is cut off.
std::string format(const char* pattern, int a, int b, int c, int d, int e) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, a, b, c, d, e);
    return text;
}

std::string hero(const char* name, const battle::BattleSide& side) {
    return std::string(name) + format(" hp %d/%d mp %d/%d discount %d", side.hp, side.hpMax, side.mp, side.mpMax, side.costDiscount);
}
}  // namespace

void Transcript::round(const battle::Battle& battle) {
    line(format("round %d", battle.round(), 0, 0, 0, 0) + " | " + hero("own", battle.side(true)) + " | " +
         hero("opp", battle.side(false)));
    for (const battle::PlacementRecord& placed : battle.placements()) {
        // Records marked kDrawn share the list with the placements but get no line.
        if (placed.player == battle::PlacementRecord::kDrawn) continue;
        line(format("  place %d card %d#%d tag %d", placed.player, placed.cardId, placed.instance, placed.cardTag, 0));
    }
}

void Transcript::fight(const battle::Battle& battle) {
    for (const battle::PlaybackStep& step : battle.playback()) {
        std::string text = "  ";
        // A step's records share one line, parted by " | "; a step without records still leaves a
        // line of two spaces.
        for (std::size_t i = 0; i < step.size(); ++i) text += (i ? " | " : "") + record(step[i]);
        line(text);
    }
}

void Transcript::end(const battle::Battle& battle) {
    line(std::string("end ") + (battle.won() ? "won" : "lost") + format(" round %d zhaoCai %d", battle.round(), battle.zhaoCaiCount, 0, 0, 0) +
         " | " + hero("own", battle.side(true)) + " | " + hero("opp", battle.side(false)));
    line("hpLog " + battle.hpLogText());
}

std::string Transcript::record(const battle::PlaybackRecord& r) {
    using Kind = battle::PlaybackRecord::Kind;
    switch (r.kind) {
        // Needs more than five values, so two calls are joined. The number before the attack/HP
        // pair is a constant 0: tag 3, card 501#7, action 2, attack 20 and HP 50 read "C 3 501#7 2
        // 0 20/50".
        case Kind::Card: return format("C %d %d#%d %d %d", r.cardTag, r.cardId, r.instance, r.actionTag, 0) + format(" %d/%d", r.attackAdd, r.hpSub, 0, 0, 0);
        case Kind::Aim: return format("A %d %d#%d %d -> %d", r.cardTag, r.cardId, r.instance, r.actionTag, r.cardId2) + format("#%d", r.instance2, 0, 0, 0, 0);
        case Kind::Name: return format("N %d %d#%d %d ", r.cardTag, r.cardId, r.instance, r.actionTag, 0) + r.nameStr;
        case Kind::Hero: return format("H %d %d", r.cardTag, r.actionTag, 0, 0, 0);
        case Kind::Power: return format("P %d %d", r.cardTag, r.changeValue, 0, 0, 0);
        case Kind::Blood: return format("B %d %d ", r.cardTag, r.hpValue, 0, 0, 0) + r.bloodStr;
    }
    return "?";
}

}  // namespace battlesim
