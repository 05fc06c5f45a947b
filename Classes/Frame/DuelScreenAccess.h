#pragma once
// What the real-time dispatch needs from the duel screens, the chat popup and the board map:
// whether their registry slots are filled, their handlers, a few of their members and their
// scenes. The duel screens come later than the dispatch, so it reaches them only through this
// seam; RegistryDuelScreenAccess is the game's own, tests install a recording one.
#include <string>

#include "Frame/DuelSlot.h"

namespace eng {
class Dictionary;
class Scene;
}

struct DuelHallValues {
    int level = 0;
    int totalBlood1 = 0;
    int totalBlood2 = 0;
    int magic = 0;
};

struct ChatPartner {
    std::string name;
    std::string serverName;
    std::string title;
};

class DuelScreenAccess {
public:
    static constexpr int kChatPublicPage = 999;
    static constexpr int kChatPrivatePage = 888;

    virtual ~DuelScreenAccess() = default;

    virtual bool isRegistered(DuelSlot slot) const = 0;
    // Calls the handler on the screen registered in its slot (the caller checked the slot).
    virtual void deliver(RealtimeHandler handler, eng::Dictionary* data) = 0;

    // Duel hall (registered).
    virtual void hallSetMyUserId(int userId) = 0;
    virtual DuelHallValues hallAdvancedValues() const = 0;
    // SelectedCardPK::create(replyParam), anchor and position (0, 0), added to the hall at z 77.
    virtual void hallAddCardPicking(eng::Dictionary* replyParam) = 0;
    virtual void hallCreateLabelSlide() = 0;
    virtual void hallMarkNewPrivateMessage() = 0;

    // Chat popup (registered).
    virtual int chatPage() const = 0;
    virtual ChatPartner chatPartner() const = 0;
    virtual void chatSwitchToPublicInterface() = 0;
    virtual void chatSwitchToPrivateInterface() = 0;
    virtual void chatShowPrivateMarker() = 0;

    // New scenes (autoreleased); null while the screen does not exist in this build.
    virtual eng::Scene* duelHallScene() = 0;
    virtual eng::Scene* duelScene(eng::Dictionary* setup) = 0;
    virtual eng::Scene* boardMapScene() = 0;
};
