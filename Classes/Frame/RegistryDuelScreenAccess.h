#pragma once
// The game's own view of the duel screens for the real-time dispatch: a slot counts as
// registered while the central listener's ScreenRegistry holds a screen in it. The handlers,
// members and scenes are the duel screens' own; until a screen exists in the build, its entries
// here do nothing and its scene is null (nothing changes).
#include "Frame/DuelScreenAccess.h"

class RegistryDuelScreenAccess : public DuelScreenAccess {
public:
    bool isRegistered(DuelSlot slot) const override;
    void deliver(RealtimeHandler handler, eng::Dictionary* data) override;

    void hallSetMyUserId(int userId) override;
    DuelHallValues hallAdvancedValues() const override;
    void hallAddCardPicking(eng::Dictionary* replyParam) override;
    void hallCreateLabelSlide() override;
    void hallMarkNewPrivateMessage() override;

    int chatPage() const override;
    ChatPartner chatPartner() const override;
    void chatSwitchToPublicInterface() override;
    void chatSwitchToPrivateInterface() override;
    void chatShowPrivateMarker() override;

    eng::Scene* duelHallScene() override;
    eng::Scene* duelScene(eng::Dictionary* setup) override;
    eng::Scene* boardMapScene() override;
};
