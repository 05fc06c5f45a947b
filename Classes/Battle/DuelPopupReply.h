#pragma once
// How the duel hall's popups take a real-time reply: the data under "param" → "params"; a
// refusal ("message") is shown unchanged and changes nothing; a reply without any of the keys
// its step needs, or one that no request of the popup awaits (a reply twice), is logged and
// changes nothing.
#include <initializer_list>

#include "engine/base/Values.h"

class DuelPopupReply {
public:
    // The params to apply, or null. `awaited` (none: every reply is welcome) is cleared when
    // the reply is taken.
    static eng::Dictionary* accepted(eng::Dictionary* event, std::initializer_list<const char*> needsOneOf,
                                     bool* awaited, const char* screen);
};
