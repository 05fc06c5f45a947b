#pragma once
// What the profile and its dialogs share: the dimmed cover that keeps touches from the screen
// below, the dialogs' one frame (panel, title, close button and the menu the action button
// joins), their edit boxes and the head picture of a head id.
#include <string>

#include "engine/core/MenuItem.h"

namespace eng {
class EditBox;
class Layer;
class Menu;
class Node;
class Sprite;
}  // namespace eng

namespace profileparts {

// Menus of equal priority take a touch latest registered first: the profile's cover, added
// over the HUD, comes before the HUD's menus (0), a dialog's before the profile's, and the
// lists inside a dialog (scroll views at 0) before the dialog's cover.
constexpr int kProfileCoverPriority = 0, kProfileButtonPriority = 0;
constexpr int kDialogCoverPriority = 0, kDialogButtonPriority = -129, kEditBoxPriority = -130;
constexpr int kDialogZ = 99;
constexpr int kPanelTag = 555;
constexpr float kCoverFade = 0.1f;
const eng::Color3B kTextColour{139, 100, 50};

const char* const kHeadPicture = "OtherPic/CardsHeadPic/h%d.pvr.ccz";
std::string headPicture(int head);

// A black layer fading to `opacity` in 0.1 s and a window-sized empty button under the content.
void addCover(eng::Node* layer, unsigned char opacity, int priority);

struct DialogFrame {
    eng::Sprite* panel = nullptr;
    eng::Menu* menu = nullptr;  // holds the close button; the dialog adds its action button
};
// The cover, the panel at the screen's centre (tag 555), its title below the top edge and the
// close button in its top-right corner.
DialogFrame addDialogFrame(eng::Layer* dialog, const char* panel, const char* title,
                           eng::MenuItem::Callback onClose);
// A picture placed `gap` pixels right of another one in the same parent, centred on its y.
eng::Sprite* addRightOf(eng::Node* parent, const eng::Node* left, const char* file, float gap, int z = 0);
// A plain edit box of the dialogs, its left edge `inset` inside the input picture.
eng::EditBox* addEditBox(eng::Node* panel, const eng::Node* inputBox, float width, float inset,
                         const char* placeholder);

}  // namespace profileparts

namespace profileparts {
// A saved head shown where the player sees it: the sprite (140 x 140 of the head picture), and
// the HUD's head button (child 555 of its child 555) while the HUD is registered.
void showHead(eng::Sprite* sprite, int head);
void showHeadOnHud(int head);
// A new nickname on the HUD's label (child 556) while the HUD is registered.
void showNicknameOnHud(const std::string& name);
}  // namespace profileparts

namespace profileparts {
// A head button pressed in a chooser: it shows selected, the one chosen before (found in
// `menu` by its head id) no longer; answers the new choice.
int chooseHead(eng::Object* sender, int chosen, eng::Node* menu);
// Whether a choice differs from the player's head; the save then posts "gu!setHead".
bool isNewHead(int chosen);
void sendHead(int chosen);
}  // namespace profileparts
