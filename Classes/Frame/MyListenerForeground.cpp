// MyListener: the delayed refresh after the app comes back to the foreground.
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/ScreenLinks.h"
#include "Frame/UserInfo.h"

void MyListener::enterForegroundYanChi(float) {
    // Only a logged-in player in the game proper has data that may have gone stale.
    const bool loggedIn = UserInfo::shareSingleton()->nickname.get() != nullptr;
    if (loggedIn && registry.loginLayer == nullptr && registry.createRoles == nullptr) {
        onIsLine(true);
        sendRequest(serverUrl_str + "gu!gainUserInfo", "gu!gainUserInfo", false);
    }
    // The monster-invasion, world-boss and card-bet screens re-request their own state from
    // their registry slots.
    if (registry.guessCard && links.guessCardInfoRequests) links.guessCardInfoRequests(registry.guessCard);
    if (registry.beelzebubComes && links.beelzebubServerRequests) links.beelzebubServerRequests(registry.beelzebubComes);
    if (registry.monsterInfested && links.monsterInfestedRefresh) links.monsterInfestedRefresh(registry.monsterInfested);
}
