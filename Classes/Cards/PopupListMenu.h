#pragma once
// The menu of a scrolled list inside the chooser's filter popup: the list menu's drag rule and
// visible rectangle, at the popup lists' priority, so that it is asked before the popup's own
// box item, which keeps touches on the box from closing it.
#include "Other/MyMenu.h"

class PopupListMenu : public MyMenu {
public:
    static constexpr int kPopupListPriority = -300;
    static PopupListMenu* create() { return build<PopupListMenu>(std::vector<eng::MenuItem*>{}); }
    const char* describe() const override { return "MyMenu"; }

protected:
    int dispatchPriority() const override { return kPopupListPriority; }
};
