#pragma once
// The board map's city panel: the city dialog over the board (the arrival square's, or shown
// again after a visit or a battle), its doors to the city interior, trade and the deck editor,
// the attack, training and revitalising battles asked of the server, and the fight again after
// a lost battle with sobering items. It owns the dialog shown, the button a battle request
// disabled and the pending item purchase; the map's city methods forward here.
#include <string>

#include "engine/base/Values.h"

namespace eng {
class MenuItem;
class Node;
}  // namespace eng

class MainMapLayer;

class BoardCityPanel {
public:
    explicit BoardCityPanel(MainMapLayer& map) : map_(map) {}

    void cityEvent(eng::Dictionary* square);
    void cityDialogBox(eng::Dictionary* square, bool animated);
    void closeCityDialog(eng::Object* sender);
    void enterCity(eng::Object* sender);
    void cityTrade(eng::Object* sender);
    void intoFSB(eng::Object* sender);
    void lbZxGcButtonAfter(eng::Object* sender);
    void offensiveCity(eng::Object* sender);
    void enemyInfoCallBack(eng::Dictionary* reply);
    void battleAgain(eng::Object* sender);
    void defineBuyXjz(eng::Object* sender);
    void buyXjzCallBack(eng::Dictionary* reply);
    void offensiveWarn(eng::Object* sender);
    void offensiveWarn0(eng::Object* sender);
    void offensiveWarn1(eng::Object* sender);
    eng::Node* cityDialog() const { return dialog_.get(); }

private:
    void openCityBattle();
    void sendRegistered(const std::string& tag, const std::string& body);

    MainMapLayer& map_;
    eng::WeakRef<eng::Node> dialog_;
    // The button a battle request disabled, enabled again when the request brings no battle.
    eng::WeakRef<eng::MenuItem> battleButton_;
    // The fight again asked for sobering items the player lacks.
    bool needsItemPurchase_ = false;
};
