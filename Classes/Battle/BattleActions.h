#pragma once
// The motions of the battle playback by action code, the frame animations of the skill
// effects, and where each battle slot stands on the board. Durations are those before the
// playback speed, which the playback applies around every action.
#include <string>

#include "engine/base/Geometry.h"

namespace eng {
class ActionInterval;
class FiniteTimeAction;
}  // namespace eng

class BattleActions {
public:
    struct Effect {
        int code;
        const char* sheet;
        const char* prefix;
        int frames;
    };
    static constexpr float kFrameDelay = 0.15f;

    explicit BattleActions(const eng::Size& window) : window_(window) {}

    // The motion of a code, or null (logged) for a code without one. Moves to a grave take
    // their end point from the caller (graveMove).
    eng::FiniteTimeAction* actionPlay(int code) const;
    eng::FiniteTimeAction* graveMove(const eng::Point& target) const;
    // The effect's frames (loaded into the sprite-frame cache on first use), 0.15 s a frame;
    // the one-shot effects fade out at the end. A sheet that cannot be read still takes the
    // frames' time.
    eng::ActionInterval* effect(int code) const;
    eng::ActionInterval* animationCreate(const std::string& sheet, const std::string& prefix, int frames) const;
    static const Effect* effectRow(int code);
    // The board position of a battle slot tag; (0, 0) and a log line for any other tag.
    eng::Point getCardPos(int tag) const;

private:
    eng::Size window_;
};
