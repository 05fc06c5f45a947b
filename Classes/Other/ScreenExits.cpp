/*
 * Hands tagged requests to the shared listener and swaps the running scene for the board map's.
 */
#include "Other/ScreenExits.h"

#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace screenexits {

void sendToGameServer(const char* tag, bool post, const std::string& body) {
    MyListener::sharedListener()->sendRequest(serverUrl_str + tag, tag, post, body);
}

void backToBoard() {
    MyListener* listener = MyListener::sharedListener();
    eng::Scene* board = listener->links.boardMapScene ? listener->links.boardMapScene() : nullptr;
    // Leaves before any texture is freed, so without a board scene the current screen stays up.
    if (!board) return;
    listener->removeMyUnusedTextures();
    eng::Director::instance().replaceSceneWithFade(board, kCrossFade);
}

}  // namespace screenexits
