#pragma once
// The board map's walk panel: the walk of the player's piece along the steps of a throw, the
// view following it, the step count over its head, the end of the walk (the boots' crossroads
// and their direction chooser, the attached god's steps, the dice treasures) and the arrival:
// the god or chest on the square, then its event. It owns the god offered on the square, the
// way the god beside the piece faces and the chooser shown; the map's walk methods forward here.
#include "engine/base/Values.h"
#include "engine/core/MenuItem.h"

class MainMapLayer;

class BoardWalkPanel {
public:
    explicit BoardWalkPanel(MainMapLayer& map);

    void playerMove(eng::Array* steps);
    void actionTimer(float dt);
    void diceQtyLabel(float dt);
    void godDirSet(eng::Object* sender);
    void playerMoveOver();
    void playerStop();
    void eventDic(eng::Dictionary* cityInfo, eng::Dictionary* attachGod);
    void eventAndGod(eng::Object* sender);
    void takeOverArrival(eng::Dictionary* reply, bool withBoundCopper);
    void manBuXueSelectDirLayer();
    void manBuXueSelectDir(eng::Object* sender);
    void useManBuXuePorpCallBack(eng::Dictionary* reply);
    void isUserManBuXie();
    bool isDirectionChooserShown() const { return directionChooser_.get() != nullptr; }

    // The god (or chest) offered on the arrival square, empty when none.
    eng::Dictionary* attachGod() const { return attachGod_.get(); }
    // The RoadDirection the god beside the piece faces.
    int godFacing() const { return godFacing_; }

private:
    // From a popup's button (the god or chest that arrived), the popup goes first.
    void runSquareEvent(eng::Object* sender);
    void removeDirectionChooser();
    eng::MenuItem::Callback onMap(void (BoardWalkPanel::*step)(eng::Object*));

    MainMapLayer& map_;
    eng::RefPtr<eng::Dictionary> attachGod_;
    int godFacing_ = 0;
    eng::WeakRef<eng::Node> directionChooser_;
    int stepTreasurePayments_ = 0;
};
