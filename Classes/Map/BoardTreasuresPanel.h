#pragma once
// The board map's treasures panel: the treasures that act on the board, their panels and
// choosers, the use requests under SceneCode 1 and their replies, each applied once, and the
// row of icons of the treasures in use (and of the attached god) over the HUD. It owns the
// building upgrade's marker; the map's treasure methods forward here.
#include <string>

#include "engine/base/Values.h"

namespace eng {
class Menu;
class Node;
}  // namespace eng

class MainMapLayer;

class BoardTreasuresPanel {
public:
    explicit BoardTreasuresPanel(MainMapLayer& map) : map_(map) {}

    // Starts the board's side of the treasure in useingPropId_int.
    void initUseingProp(float dt);
    void fabaoUseDFZ();
    // The building upgrade treasure on one of the player's own cities (the building's 1-based
    // tag); answers whether it took the tap.
    bool placeBuildingUpgrade(int building);
    void giveUpUseQuanKunTu(eng::Object* sender);
    void giveUpUseFengHuoLun(eng::Object* sender);
    void giveUpUseHuiMaQiang(eng::Object* sender);
    void cancelFaBaoUse(eng::Object* sender);
    void defineUserQianKunTu(eng::Object* sender);
    void useDingFengZhu();
    void queDingUseDFZ(eng::Object* sender);
    void buyDFZ(eng::Object* sender);
    void qiXiangCheSelectDiceQty(eng::Object* sender);
    void huiMaQiangSelectDir(eng::Object* sender);
    void useQianKunTuPorpCallBack(eng::Dictionary* reply);
    void useFengHuoLunPorpCallBack(eng::Dictionary* reply);
    void useDingFengZhuCallBack(eng::Dictionary* reply);
    void buyDFZCallBack(eng::Dictionary* reply);
    void qiXiangCheCallBack(eng::Dictionary* reply);
    void useHuiMaQiangPorpCallBack(eng::Dictionary* reply);
    void useSongShenCallBack(eng::Dictionary* reply);
    void useQingLuanCallBack(eng::Dictionary* reply);
    void useSiBuXiangCallBack(eng::Dictionary* reply);
    void manBuXueChangeStatusCallBack(eng::Dictionary* reply);
    // One pair of boots used: the reply for 160, and the map's own record after a crossroads
    // choice (no reply).
    void useManBuXueCallBack(eng::Dictionary* reply);
    void removeActionSp(eng::Node* node);
    // A use refused ("res" 1) or given up: the turn-back's waiting layer goes, and a turn back
    // or replay without a panel to cancel is no longer pending.
    void treasureUseFailed();
    void refreshUseingProp(float dt);
    void selectUseingPropIcon(eng::Object* sender);
    // The marker of the building upgrade's choice on the board, null when none.
    eng::Node* buildingMarker() const { return marker_; }

private:
    // The panel of a treasure in use (tag 7777): its banner, label and cancel button; answers
    // the menu holding the button.
    eng::Menu* addTreasurePanel(const char* text, float cancelFromLabel, void (MainMapLayer::*cancel)(eng::Object*));
    void addChosenDicePanel();
    void startTurnBack();
    void enableQuickUse(bool on) const;
    void sendTreasureUse(const std::string& body);
    void putDiceTreasureInUse(int treasureId, const char* message);
    void runArrivalAfterPlacing();

    MainMapLayer& map_;
    eng::Node* marker_ = nullptr;
};
