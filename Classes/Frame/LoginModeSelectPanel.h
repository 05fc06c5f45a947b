#pragma once
// The login scene's login-mode panel: the header, the title and the buttons of the three
// login modes and of the way back to the enter-game panel.
#include "engine/core/Layer.h"

namespace eng {
class MenuItem;
}
class LoginLayer;

class LoginModeSelectPanel : public eng::Layer {
public:
    enum Button { kBack, kMessaging, kAccount, kGuest, kButtonCount };

    static LoginModeSelectPanel* create();
    // Places the panel's nodes; its buttons call the owner.
    void fill(LoginLayer* owner);
    eng::MenuItem* button(Button which) const { return buttons_[which]; }

private:
    eng::MenuItem* buttons_[kButtonCount] = {};
};
