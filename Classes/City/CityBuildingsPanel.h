#pragma once
// The city interior's buildings: the eight buttons on the city picture with their name plates,
// levels, upgrade arrows and the red dots of the manor and the alchemy room not yet visited,
// the city's name plate, and the doors into the two buildings that have screens of their own.
#include "City/CityInRules.h"

namespace eng {
class MenuItem;
class Node;
class Object;
class Sprite;
}  // namespace eng

class CityInLayer;
class MyMenu;

class CityBuildingsPanel {
public:
    explicit CityBuildingsPanel(CityInLayer& city) : city_(city) {}

    void build();
    // Levels, pictures and which building opens, from the visit's data.
    void refresh();
    void refreshUpdateIcon();
    void showCityName();
    // The selected building's own screen (the manor or the alchemy room).
    void enterBuilding();
    void hideAlchemyDot();

    MyMenu* menu() const { return menu_; }
    eng::MenuItem* item(int building) const;
    eng::Node* arrow(int building) const;
    eng::Sprite* manorDot() const { return manorDot_; }
    eng::Sprite* alchemyDot() const { return alchemyDot_; }
    // Every building's level, from the visit's data.
    static CityInRules::Levels levels();

private:
    void addBuilding(int building);

    CityInLayer& city_;
    MyMenu* menu_ = nullptr;
    eng::Sprite* manorDot_ = nullptr;
    eng::Sprite* alchemyDot_ = nullptr;
    eng::Node* cityName_ = nullptr;
};
