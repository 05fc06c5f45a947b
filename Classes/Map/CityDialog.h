#pragma once
// The city dialog over the board: the city's name, grade and element, the cards it may drop,
// a close button and the seven buttons (enter, trade, attack, training, fight again,
// revitalise, deck) shown and placed by CityDialogRules. Built from its rows; what the buttons
// do is the map's (their callbacks are handed in).
#include <array>
#include <vector>

#include "Map/CityDialogRules.h"
#include "Other/Layout.h"
#include "engine/core/Layer.h"
#include "engine/core/MenuItem.h"

namespace eng {
class LayerColor;
class MenuItemImage;
}  // namespace eng

class CityDialog : public eng::Layer {
public:
    using Callback = eng::MenuItem::Callback;
    static constexpr unsigned char kDimming = 120;
    static constexpr float kDimmingSeconds = 0.25f;

    struct Facts {
        std::string name;
        int type = 0;      // SquareType
        int property = 0;  // ElementCode
        int hierarchy = 0;  // the own city's grade (stars)
        std::vector<int> dropCards;
        std::vector<bool> dropCardIsNew;  // the player owns no card of that type
        bool enterMarked = false;  // the city interior was not entered in this visit
        bool tradeMarked = false;  // the trade screen was not opened in this visit (own city)
    };
    struct Handlers {
        Callback close;
        std::array<Callback, CityDialogRules::kButtonCount> buttons;
    };

    static CityDialog* create(const Facts& facts, const CityDialogRules::Plan& plan, bool animated, Handlers handlers);
    const char* describe() const override { return "CityDialog"; }

    eng::Layer* contentLayer() const { return content_; }
    eng::LayerColor* dimmer() const { return dimmer_; }
    eng::MenuItemImage* button(CityDialogRules::Button which) const { return buttons_[which]; }
    eng::MenuItemImage* closeButton() const { return close_; }

private:
    CityDialog() = default;
    bool init(const Facts& facts, const CityDialogRules::Plan& plan, bool animated, Handlers handlers);
    void addTexts(const layout::Placed& info, const Facts& facts);
    void addButtons(const CityDialogRules::Plan& plan, Handlers& handlers);
    void addMarks(const Facts& facts);
    void addCrest(const Facts& facts, const CityDialogRules::Plan& plan);
    void addDropCards(const Facts& facts);

    eng::LayerColor* dimmer_ = nullptr;
    eng::Layer* content_ = nullptr;
    eng::MenuItemImage* close_ = nullptr;
    std::array<eng::MenuItemImage*, CityDialogRules::kButtonCount> buttons_{};
};
