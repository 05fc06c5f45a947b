#pragma once
// The board map's gods panel: the gods standing on the board (their bobbing icons on their
// squares, what each says when tapped), the attached god's place beside the player's piece
// and its status from the HUD icon, and the battle gods sent away after a city battle. It owns
// the list of the gods on the board; the map's god methods forward here.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Values.h"

namespace eng {
class Node;
}

class MainMapLayer;

class BoardGodsPanel {
public:
    explicit BoardGodsPanel(MainMapLayer& map);

    // Redraws the gods standing on the board from UserInfo's "gods".
    void refresh();
    // Removes the first god of that kind from the board's list, and its icon.
    void remove(int godId);
    // Where the attached god stands beside the piece facing `direction`; turns and orders the
    // god sprite for it.
    eng::Point besidePlayer(int direction);
    // The popup of a tapped god icon (its tag is the god's id + MainMapLayer::kGodTagBase).
    void showTapped(const eng::Node* icon) const;
    // The attached god's status, from the HUD's god icon.
    void showAttachedStatus() const;
    // The gods on the board, largest position first.
    eng::Array* list() const { return gods_.get(); }

private:
    MainMapLayer& map_;
    eng::RefPtr<eng::Array> gods_;
};
