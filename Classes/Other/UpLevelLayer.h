#pragma once
// The popups that announce a rise: the player's level-up (old and new values, the new level and
// its reward), a feature the new level unlocked, the card level-up chain (one popup per card,
// each opening the next) and a card's advance. All share one modal frame: a dimmer, an inner
// layer scaled in, a turning light, and a full-window menu at -301 whose first item swallows
// every tap until the opening has finished; then its second item closes the popup.
#include "engine/base/Values.h"
#include "engine/core/Layer.h"
#include "engine/core/MenuItem.h"

namespace eng {
class LayerColor;
class Sprite;
}  // namespace eng
namespace layout {
struct Row;
}
class CardLayer;

class UpLevelLayer : public eng::Layer {
public:
    // Run when the player closes the popup (sender: the close item); none: the popup removes
    // itself. A given callback removes the popup itself (or replaces the scene).
    using Callback = eng::MenuItem::Callback;

    static constexpr int kMenuPriority = -301;
    static constexpr int kCardScreenZ = 10;

    // From a PlayerLevelUpRecord; its "getDic" reward is applied and shown.
    static UpLevelLayer* createUpLevel(eng::Dictionary* record, Callback onClose);
    // From {"unlockFunction": level}.
    static UpLevelLayer* createUpLevelUnlockFeatures(eng::Dictionary* record, Callback onClose);
    // One popup of a card level-up chain, for the first CardLevelUpRecord of `records`, which it
    // takes out of the array. With records left, closing it opens the next popup and removes
    // this one; the last popup runs `onClose`.
    static UpLevelLayer* createCardUpLevel(eng::Array* records, Callback onClose);
    // From {"id", "lv", "hie"}: the card before and after its advance.
    static UpLevelLayer* createCardJinJie(eng::Dictionary* record, Callback onClose);
    ~UpLevelLayer() override;
    const char* describe() const override { return "UpLevelLayer"; }

    bool initUpLevel(eng::Dictionary* record, Callback onClose);
    bool initUnlockFeatures(eng::Dictionary* record, Callback onClose);
    bool initCardUpLevel(eng::Array* records, Callback onClose);
    bool initCardJinJie(eng::Dictionary* record, Callback onClose);

    // Applies a level-up reward and makes its cells (at scale 0).
    void arrayAdd(eng::Dictionary* gains);
    void onEnter() override;
    void arrayAction();
    void openItem();
    void removeSelf(eng::Object* sender);
    void nextCardUp(eng::Object* sender);
    void selectCard(eng::Object* sender);
    eng::Layer* boxLayer = nullptr;
    eng::RefPtr<eng::Array> cells;       // null in the unlock and advance popups
    eng::MenuItem* closeItem = nullptr;
    eng::MenuItem* openLock = nullptr;
    eng::Sprite* light = nullptr;
    eng::RefPtr<eng::Array> restOfChain;
    Callback finalCallback;
    eng::LayerColor* dimLayer = nullptr;
    CardLayer* cardFace = nullptr;     // the card of a card level-up popup

private:
    template <class Init>
    static UpLevelLayer* make(Init init);
    void beginFrame();
    void endFrame(Callback onClose);
    void addLight(const layout::Row& row, eng::Node* parent);
    void addValueRows(const eng::Dictionary* record);
    void addCardValues(const eng::Dictionary* record);
    void addCardSkills(const eng::Array* skills);

    bool spinsHalfTurns_ = false;
};
