#pragma once
// The two roads a feature screen takes out of itself: a request to the game server, and the
// way back to the board map.
#include <string>

namespace screenexits {

constexpr float kCrossFade = 0.2f;

// A POST (or a GET without body) of the tag to the game server.
void sendToGameServer(const char* tag, bool post, const std::string& body = "");
// Frees the textures no longer in use and cross-fades back to the board map.
void backToBoard();

}  // namespace screenexits
