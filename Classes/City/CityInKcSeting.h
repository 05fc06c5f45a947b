#pragma once
// The mine's element order: the five element icons in a row, dragged into the order in which
// the mine yields, and the tick that lets the mine be collected in that order without asking.
// Saving sends the order; the reply stores it in CityInfoData and closes the popup. The popup
// takes every touch (its own handler, above the screen's menus), its buttons excepted.
#include <array>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/core/Layer.h"

namespace eng {
class Dictionary;
class Menu;
class MenuItemImage;
class MenuItemSprite;
}  // namespace eng

class CityInKcSeting : public eng::Layer {
public:
    static constexpr int kTouchPriority = -999;
    static constexpr int kButtonsPriority = -1000;
    static constexpr int kPlaces = 5;
    static constexpr float kMoveSeconds = 0.2f;

    static CityInKcSeting* create();
    bool init() override;
    ~CityInKcSeting() override;
    const char* describe() const override { return "CityInKcSeting"; }

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

    void chickChooseItemAfter(eng::Object* sender);
    void clickKcSaveItemAfter(eng::Object* sender);
    void removeKcSetingLayer(eng::Object* sender);
    // Reads the order from where the icons now stand.
    void AnimationOverDealWith();
    void chooseItemCallBack(eng::Dictionary* reply);

    // The k-th place, in window points.
    static eng::Point place(int k);
    const std::array<int, kPlaces>& slotEles() const { return slotEles_; }
    bool useDefault() const { return useDefault_; }
    bool dragging() const { return dragging_; }
    // The icon of an element code, null when none shows it.
    eng::MenuItemImage* icon(int code) const;
    eng::MenuItemImage* tickItem() const { return tick_; }
    eng::MenuItemImage* saveItem() const { return save_; }
    eng::MenuItemImage* cancelItem() const { return cancel_; }

private:
    // The first place inside the node's box, -1 when none is.
    int placeInside(const eng::Node* node) const;
    void showTick();

    std::array<int, kPlaces> slotEles_{{10, 20, 30, 40, 50}};
    bool dragging_ = false;
    bool useDefault_ = true;
    eng::Point dragOrigin_;
    eng::MenuItemImage* draggedIcon_ = nullptr;
    eng::Menu* iconMenu_ = nullptr;
    std::vector<eng::MenuItemImage*> icons_;  // in the stored order
    eng::MenuItemImage* tick_ = nullptr;
    eng::MenuItemImage* save_ = nullptr;
    eng::MenuItemImage* cancel_ = nullptr;
};
