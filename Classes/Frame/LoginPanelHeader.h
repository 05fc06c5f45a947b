#pragma once
// The top of the login scene's enter-game and mode-selection panels: the announcement button,
// the logo and the client version in digits.
namespace eng {
class Node;
}
class LoginLayer;

class LoginPanelHeader {
public:
    // Adds the header to `panel`; the announcement button opens the owner's bulletin.
    static void place(eng::Node* panel, LoginLayer* owner);
};
