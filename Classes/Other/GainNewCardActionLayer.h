#pragma once
// The new-card presentation: the large card spins in over a turning light with its level,
// attack and HP written on it, and a share button invites the player to share it. Played from
// the presentation queue; it changes no data. Swallows every tap at -301 for its whole life;
// its close button (at -302) works once the card has landed. Holds its ScreenRegistry slot so
// that the share road can find it.
#include "engine/base/Values.h"
#include "engine/core/Layer.h"
#include "engine/core/LayerColor.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"

class GainNewCardActionLayer : public eng::Layer {
public:
    // `record`: {"id": card type, "lv": level}. `onClose` runs when the player closes the
    // layer (bind a member with bindWeak); none: the layer removes itself.
    static GainNewCardActionLayer* create(eng::Dictionary* record, eng::MenuItem::Callback onClose = nullptr);
    bool init() override { return eng::Layer::init(); }
    bool init(eng::Dictionary* record, eng::MenuItem::Callback onClose);
    ~GainNewCardActionLayer() override;
    const char* describe() const override { return "GainNewCardActionLayer"; }
    void onEnter() override;

    void performAction();
    void setCloseItemEnable();
    void removeSelf(eng::Object* sender);

    // Attack and HP shown for a level: the table values times 1 + 0.1 x level, truncated.
    static int scaledValue(int base, int level);
    eng::Sprite* getCardSprite() const { return cardSprite_; }
    eng::MenuItem* getCloseItem() const { return closeItem_; }
    eng::MenuItem* getOpenLock() const { return openLock_; }

    static constexpr int kShareTag = 7210;

private:
    void addCardTexts(int cardId, int level);
    void addShare();

    eng::Sprite* cardSprite_ = nullptr;
    eng::LayerColor* dimLayer_ = nullptr;
    eng::MenuItem* openLock_ = nullptr;
    eng::MenuItem* closeItem_ = nullptr;
    eng::Sprite* light_ = nullptr;
    eng::Sprite* cardFrame_ = nullptr;
};
