#pragma once
// What every place screen of the board shares: the notice bar over it, the wallet bar, the way
// back to the board map from its close button (or from the end of its business), and the
// destructor's slot release. Each screen still declares its own pictures and buttons.
#include "Frame/MyListener.h"
#include "Frame/ScreenRegistry.h"

namespace eng {
class Node;
class Object;
}  // namespace eng

class InfoScrollbar;

namespace PlaceScreenShape {

constexpr int kNoticeZ = 99;
constexpr int kPopupZ = 101;
constexpr int kHelpZ = 100;
constexpr int kRewardTitle = 7;
constexpr float kCrossFade = 0.2f;

// The notice bar at z 99, shown only while the player data holds notices not yet shown.
InfoScrollbar* addNoticeBar(eng::Node* screen);
// The wallet bar of this style.
void addWallet(eng::Node* screen, int style, int z = 0);
// A menu item sender is disabled (a second tap does nothing); the unused textures go and the
// board map cross-fades in.
void backToMap(eng::Object* sender);
// The sender's grandparent (menu item, menu, popup) is removed: the help popup's own close.
void removeHoldingPopup(eng::Object* sender);

// A place screen's destructor: its slot is cleared while it still holds this screen, and the
// unused textures are freed once the next screen is in.
template <class Screen>
void leave(Screen*& slot, const Screen* self) {
    ScreenRegistry::leave(slot, self);
    MyListener::sharedListener()->removeTexturesScheduler();
}

}  // namespace PlaceScreenShape
