#pragma once
// What the game's menu variants share: a visible rectangle outside which the menu takes no
// touch (a menu inside a scrolled list ignores the parts scrolled out of view), the claim tests
// at touch-down, the item look-up in either order, the priority the variant registers at, and
// the creation family. Each variant adds its own press, move, release and cancel rules.
#include <vector>

#include "engine/base/Values.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Touch.h"

class VisibleRectMenu : public eng::Menu {
public:
    enum class SearchOrder { FirstAddedFirst, LastAddedFirst };

    bool initWithArray(const std::vector<eng::MenuItem*>& items);
    const char* describe() const override { return "VisibleRectMenu"; }

    // A width or a height of 0 switches the rectangle test off.
    void settingVisibleRect(int x, int y, int width, int height);
    // The same for a rectangle on the window (a scroll view's), cut to whole points.
    void settingVisibleRect(const eng::Rect& rect);
    const eng::Rect& getVisibleRect() const { return visibleRect_; }

    // The variant's own priority; the menu then also unregisters itself on leaving the scene
    // or when touches are switched off.
    void registerWithTouchDispatcher() override;
    void setTouchEnabled(bool enabled) override;
    void onExit() override;

protected:
    // The priority this variant takes with the touch dispatcher.
    virtual int dispatchPriority() const { return getTouchPriority(); }
    // Claim tests 1 to 4: inside the visible rectangle, idle, visible and enabled, every
    // ancestor visible.
    bool mayClaim(const eng::Touch* touch) const;
    // The visible, enabled item whose own rectangle holds the touch.
    eng::MenuItem* itemAt(const eng::Touch* touch, SearchOrder order) const;
    void beginTracking(eng::MenuItem* item);
    // Back to idle; returns the item that was tracked (null when none).
    eng::MenuItem* endTracking();
    // False (with an "invalid state" log naming the caller) when a touch event arrives idle.
    bool checkTracking(const char* where) const;

    template <class M>
    static M* build(const std::vector<eng::MenuItem*>& items);
    template <class M>
    static M* build(eng::Array* items);

private:
    void unregisterOwn();

    eng::Rect visibleRect_;
    bool registeredOwn_ = false;
};

template <class M>
M* VisibleRectMenu::build(const std::vector<eng::MenuItem*>& items) {
    // The C-style list ends at its first null.
    std::vector<eng::MenuItem*> listed;
    for (eng::MenuItem* item : items) {
        if (!item) break;
        listed.push_back(item);
    }
    M* menu = new M();
    if (!menu->initWithArray(listed)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

template <class M>
M* VisibleRectMenu::build(eng::Array* items) {
    std::vector<eng::MenuItem*> listed;
    if (items) {
        for (std::size_t i = 0; i < items->count(); ++i) {
            if (auto* item = dynamic_cast<eng::MenuItem*>(items->objectAtIndex(i))) listed.push_back(item);
        }
    }
    return build<M>(listed);
}
