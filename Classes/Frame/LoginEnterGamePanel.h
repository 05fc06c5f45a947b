#pragma once
// The login scene's enter-game panel: the header, the safety note, the chosen server's
// statement picture and name, the server button and the enter-game button.
#include <string>

#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
class Menu;
}
class LoginLayer;

class LoginEnterGamePanel : public eng::Layer {
public:
    static constexpr int kMenuPriority = 9;

    static LoginEnterGamePanel* create();
    // Places the panel's nodes; its buttons call the owner.
    void fill(LoginLayer* owner, const char* statementPicture, const std::string& serverName);

    eng::LabelTTF* serverNameLabel() const { return serverName_; }
    eng::Menu* menu() const { return menu_; }

private:
    eng::LabelTTF* serverName_ = nullptr;
    eng::Menu* menu_ = nullptr;
};
