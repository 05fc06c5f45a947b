#pragma once
// What the specialty screens share: the notice bar, the reward popup that grows in, the
// carried-count text, the way back to the board and the request each screen sends registered.
#include <string>

#include "engine/base/Values.h"
#include "engine/core/MenuItem.h"

namespace eng {
class Node;
}

namespace tradeparts {

constexpr int kNoticeZ = 99;
constexpr int kTutorialZ = 100;
constexpr int kPopupZ = 101;
constexpr int kRewardTitle = 7;
constexpr float kCrossFade = 0.2f;

// The notice bar at z 99, shown only while the player holds notices not yet shown.
void addNoticeBar(eng::Node* layer);
// The reward popup of title 7 over the layer at z 101, its content growing in from scale 0.
void addRewardPopup(eng::Node* layer, eng::Dictionary* gains, const std::string& text,
                    eng::MenuItem::Callback onClose = nullptr);
// "%d/%d": the carried specialties and the goods capacity.
std::string carriedCountText();
// Frees the textures no longer in use and cross-fades back to the board map.
void backToBoard();
// A POST (or a GET without body) of the tag to the game server.
void send(const char* tag, bool post, const std::string& body = "");
// A reply's "res" is 0 (or absent).
bool succeeded(const eng::Dictionary* reply);

}  // namespace tradeparts
