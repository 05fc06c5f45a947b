#pragma once
// Where the attached god stands beside the player's piece for the direction the piece faces:
// in front of it and unmirrored when walking up and right, behind it when walking down.
#include "engine/base/Geometry.h"

class GodBeside {
public:
    struct Placement {
        eng::Point at;      // the god sprite's anchor (the middle of its lower edge)
        bool mirrored;
        int zFromPlayer;    // +1 in front of the piece, -1 behind it
    };

    // `piece` is the piece's lower-left corner, `godWidth` the god sprite's width.
    static Placement place(int direction, const eng::Point& piece, float godWidth);
};
