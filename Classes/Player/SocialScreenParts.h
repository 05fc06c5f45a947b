#pragma once
// What the friends, mail and composer screens share: the modal cover their popups lie on, the
// menu of a popup's button and the tolerant read of a reply's number.
#include <string>

#include "engine/base/Values.h"
#include "engine/core/MenuItem.h"

namespace eng {
class Menu;
class Node;
}  // namespace eng

namespace socialparts {

// A popup's cover swallows every touch below it; its own buttons come before the cover.
constexpr int kCoverPriority = -129;
constexpr int kPopupButtonPriority = -130;
const eng::Color3B kTextColour{139, 100, 50};

// A black layer of this opacity and a window-sized empty button under the popup's content.
void addCover(eng::Node* popup, unsigned char opacity, eng::MenuItem::Callback onBlank, int menuTag = -1);
// A menu at (0, 0) holding the one button, taking touches before the popup's cover.
eng::Menu* popupMenu(eng::MenuItem* button);
// The number at `key` when the reply holds it as a number, else `fallback` with a log line.
int replyInt(const eng::Dictionary* reply, const char* key, int fallback, const char* screen);

}  // namespace socialparts
