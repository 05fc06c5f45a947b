#pragma once
// The popups of a tapped building, on the running scene over a light dimming: a city's (name,
// grade, element and its effect, the cards it drops) and a plain place's (name between two
// ornaments and its description from "OtherPic/buildingDes.plist"). A tap anywhere closes
// either: the window-sized item's callback removes its grandparent, the popup.
#include <string>
#include <vector>

#include "Other/Layout.h"
#include "engine/core/Layer.h"
#include "engine/core/MenuItem.h"

namespace eng {
class LabelTTF;
class Sprite;
}  // namespace eng

class BuildingPopup : public eng::Layer {
public:
    static constexpr unsigned char kDimming = 60;
    static constexpr float kDropCardScale = 0.7f;

    struct Facts {
        std::string name;  // of the building's own square
        int type = 0;      // SquareType
        int element = 0;   // ElementCode of a city
        std::vector<int> dropCards;
    };

    static BuildingPopup* createCity(const Facts& facts, eng::MenuItem::Callback close);
    static BuildingPopup* createPlain(const Facts& facts, eng::MenuItem::Callback close);
    const char* describe() const override { return "BuildingPopup"; }

    // The window-sized layer that scales in and holds the picture and texts.
    eng::Layer* inner() const { return inner_; }
    eng::Sprite* picture() const { return picture_; }
    eng::LabelTTF* nameLabel() const { return nameLabel_; }
    // The description of a plain place by its kind, or "" (read from the description list).
    static std::string description(int type);

private:
    BuildingPopup() = default;
    bool initShape(eng::MenuItem::Callback close, const std::vector<layout::Row>& picture);
    void addCityTexts(const Facts& facts);
    void addDropCards(const std::vector<int>& cards);
    void addPlainTexts(const Facts& facts);

    eng::Layer* inner_ = nullptr;
    eng::Sprite* picture_ = nullptr;
    eng::LabelTTF* nameLabel_ = nullptr;
};
