#pragma once
// The reward popup. Built from a GainsDictionary, it applies the gains to the player's data at
// once (GainsApplier, reward-popup row), shows one reward icon cell per gain popping in one
// after another under the title's frame, and when closed starts the presentation queue that it
// filled with the new cards, the player's level-up and a feature unlock. Modal: a full-window
// menu at -301 whose first item swallows taps until the cells have landed; the share button
// takes its taps first at -302. Holds the reward popup's ScreenRegistry slot while in the scene.
#include <functional>
#include <string>

#include "Other/GainsApplier.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"
#include "engine/core/LayerColor.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"

class GainBoxLayer : public eng::Layer {
public:
    // The caller's close callback: answers false when its target has gone, so that the popup
    // (or the last presentation) can close itself instead of staying over the window.
    using CallerCallback = std::function<bool(eng::Object* sender)>;

    // `text` null is the empty text; `onClose` null: nothing is called. `flag` is not read.
    // `chained` false empties the presentation queue first; true adds to it and leaves the
    // close path to the callback. The creator sets getBoxLayer()'s scale to 0 before adding.
    // Bind a member with bindWeak, or use the target form below.
    static GainBoxLayer* create(int title, eng::Dictionary* gains, eng::String* text,
                                eng::MenuItem::Callback onClose = nullptr, bool flag = false, bool chained = false);
    // The target is held weakly: once it has gone, closing removes the popup instead.
    template <class T>
    static GainBoxLayer* create(int title, eng::Dictionary* gains, eng::String* text, T* target,
                                void (T::*selector)(eng::Object*), bool flag = false, bool chained = false);

    bool init() override { return eng::Layer::init(); }
    bool init(int title, eng::Dictionary* gains, eng::String* text, CallerCallback caller, bool flag, bool chained);
    ~GainBoxLayer() override;
    const char* describe() const override { return "GainBoxLayer"; }
    void onEnter() override;

    // Applies the gains and makes the cells (scale 0, popped in later).
    void arrayAdd(eng::Dictionary* gains);
    static eng::Point boxPoint(int count, int index, bool hasText);
    // Pops the cells in one after another; the last one opens the popup.
    void arrayAction();
    // Lets taps reach the close item.
    void openItem();
    // Starts the presentation queue when it holds anything, then goes.
    void removeSelf(eng::Object* sender);
    // After a rewarded share: the share flag goes and the hint hides.
    void clearShare();
    eng::Layer* getBoxLayer() const { return boxLayer_; }
    eng::MenuItem* getCloseItem() const { return closeItem_; }
    eng::MenuItem* getOpenLock() const { return openLock_; }
    eng::MenuItem* getShareItem() const { return shareItem_; }
    eng::Sprite* getShareHint() const { return shareHint_; }
    eng::Array* getCells() const { return cells_.get(); }
    int getTitle() const { return title_; }

    // Set before the popup enters the scene: shows the share button whatever the gains.
    bool shareEnabled = false;
    // Whether the popup takes the ScreenRegistry slot and starts the queue when it closes.
    bool registered = true;

    static constexpr int kCloseItemTag = 789;

private:
    static CallerCallback wrap(eng::MenuItem::Callback onClose);
    void addLight(int count);
    void addFrame(const eng::Dictionary* gains, int count);
    float addTitle(const eng::Dictionary* gains, int count);
    void addVictoryTexts(const eng::Dictionary* gains);
    void addText(const std::string& text, int count, float titleY);
    void fillPresentationQueue(bool chained);
    void addVictoryBar();
    void addMenus(const CallerCallback& caller, bool chained, int count);

    eng::Layer* boxLayer_ = nullptr;
    eng::MenuItem* closeItem_ = nullptr;
    eng::MenuItem* openLock_ = nullptr;
    eng::RefPtr<eng::Array> cells_;
    int title_ = 0;
    eng::Sprite* shareHint_ = nullptr;
    eng::MenuItem* shareItem_ = nullptr;
    eng::Sprite* light_ = nullptr;
    eng::LayerColor* dimLayer_ = nullptr;
    GainsApplier::Outcome applied_;
};

template <class T>
GainBoxLayer* GainBoxLayer::create(int title, eng::Dictionary* gains, eng::String* text, T* target,
                                   void (T::*selector)(eng::Object*), bool flag, bool chained) {
    CallerCallback caller;
    if (target && selector) {
        eng::WeakRef<T> weak(target);
        caller = [weak, selector](eng::Object* sender) {
            T* alive = weak.get();
            if (!alive) return false;
            eng::KeepAlive keep(alive);
            (alive->*selector)(sender);
            return true;
        };
    }
    return eng::makeAutoreleased<GainBoxLayer>(title, gains, text, std::move(caller), flag, chained);
}
