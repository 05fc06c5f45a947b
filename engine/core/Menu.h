#pragma once
// A layer that holds menu items and hands single touches to them: it claims a touch that
// lands on an enabled visible item (first added first), highlights it while the finger stays
// on it and activates it when the finger is lifted over it. Default priority -128, swallowing.
#include <vector>

#include "engine/core/Layer.h"

namespace eng {

class MenuItem;

constexpr int kMenuDefaultPriority = -128;
constexpr float kMenuDefaultPadding = 5;

class Menu : public Layer {
public:
    enum class State { Waiting, Tracking };

    static Menu* create();
    static Menu* createWithItem(MenuItem* item);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    template <class... M>
    static Menu* create(MenuItem* first, M*... rest) {
        return createWithArray(std::vector<MenuItem*>{first, rest...});
    }
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);
    const char* describe() const override { return "Menu"; }

    void removeChild(Node* child, bool cleanup = true) override;

    void alignItemsVertically() { alignItemsVerticallyWithPadding(kMenuDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kMenuDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    State getState() const { return state_; }
    MenuItem* getSelectedItem() const { return selectedItem_; }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

protected:
    // The enabled, visible item under the touch, searching from the first added.
    MenuItem* itemForTouch(const Touch* touch) const;
    bool enabled_ = true;
    State state_ = State::Waiting;
    MenuItem* selectedItem_ = nullptr;
};

}  // namespace eng
