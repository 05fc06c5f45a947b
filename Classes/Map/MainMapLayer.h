#pragma once
// The board map, the home scene every feature returns to: the isometric board inside a scroll
// view with its tiles, buildings and the player's piece, the HUD over it and the board's
// popups. Each time it is entered it brings back what the player left (the city dialog after a
// city visit or battle, the wild-monster encounter after a lost wild fight, the tutorial step,
// new achievements). The walk, the square events, the city dialog, the gods and the treasures
// are parts of this screen built on these members; what they add is reached through the
// listener's screen links until then.
#include <vector>

#include "Map/BoardBuilding.h"
#include "Other/MyScrollViewDelegate.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class LabelAtlas;
class LabelTTF;
class Menu;
class Scene;
class Sprite;
}  // namespace eng

class MyScrollView;

class MainMapLayer : public eng::Layer, public MyScrollViewDelegate {
public:
    // The map's children and their z-orders (other parts of the board rely on them).
    static constexpr int kScrollViewZ = 0;
    static constexpr int kHudZ = 2;
    static constexpr int kInfoLabelZ = 3;
    static constexpr int kWildCaseZ = 3;
    static constexpr int kCityDialogZ = 4;
    static constexpr int kNullMenuZ = 10;
    static constexpr int kNullMenuTag = 9999;
    static constexpr int kNoticeBarZ = 99;
    static constexpr int kAchievementListZ = 99;
    static constexpr int kTutorialZ = 100;
    static constexpr int kStepLabelZ = 5000;  // on the board layer
    static constexpr int kTileTagBase = 1000;
    static constexpr const char* kMissingSquareText = "没有此id？";

    static eng::Scene* scene();
    static MainMapLayer* create();
    ~MainMapLayer() override;
    bool init() override;
    const char* describe() const override { return "MainMapLayer"; }
    void onEnter() override;

    void initMainMapLayer();

    // ---- Board geometry and tiles ----
    eng::Point roadPosTransformPoint(int position) const;
    int posTransformIndex(int position) const;
    eng::Point posTransformPoint(int tile) const;
    int pointTransformPos(const eng::Point& point) const;
    void addPos(int tile);
    void releasePos(int tile);
    void scrollViewDidScroll(MyScrollView* view) override;
    void scrollViewDidZoom(MyScrollView*) override {}
    void scrollViewMoveOver(MyScrollView*) override {}
    void initBuild();
    // Places the player's piece on a square (the piece stands left of and above it) and
    // orders it by its height on the board.
    void placePlayer(int position);
    // Centres the view on the player's piece, as far as the board's edges allow.
    void centreOnPlayer();
    // The tiles now attached to the board layer, by tile number.
    std::vector<int> attachedTiles() const;

    // ---- The walk and the arrival (MainMapLayerWalk.cpp) ----
    static constexpr int kDirectionChooserTag = 7777;
    static constexpr int kDirectionChooserZ = 3;
    // Walks the piece along a step list ({"dir", "pos"} dictionaries), held until walked.
    void playerMove(eng::Array* steps);
    void actionTimer(float dt);
    void diceQtyLabel(float dt);
    // The sender is an engine integer holding the RoadDirection the god now faces.
    void godDirSet(eng::Object* sender);
    void playerMoveOver();
    void playerStop();
    void eventDic(eng::Dictionary* cityInfo, eng::Dictionary* attachGod);
    void eventAndGod(eng::Object* sender);
    // The arrival a reply describes: the specialties of its "taskIds" for an event 8 or 12, its
    // "cityInfo" and "attachGod", and (for the replies that place the piece) its "boundCopper".
    void takeOverArrival(eng::Dictionary* reply, bool withBoundCopper);
    void manBuXueSelectDirLayer();
    void manBuXueSelectDir(eng::Object* sender);
    void useManBuXuePorpCallBack(eng::Dictionary* reply);
    void isUserManBuXie();
    bool isDirectionChooserShown() const { return directionChooser_.get() != nullptr; }

    // ---- Services to the other parts of the board ----
    void addNullMenu();
    void removeNullMenu();
    void addWildCaseLayer();
    void selectorBuild(eng::Object* sender);
    void closeMy(eng::Object* sender);
    // Removes the popup of a pressed button: its grandparent (item, menu, popup layer).
    static void removeSendersPopup(eng::Object* sender);
    void mainMapLayerClosePopBox(eng::Object* sender);

    // ---- Members (the later parts of the board use them by these names) ----
    eng::Layer* boardLayer = nullptr;
    eng::RefPtr<eng::Array> tileSprites;
    eng::RefPtr<eng::Array> buildings;
    eng::RefPtr<eng::Dictionary> arrivalEvent;
    MyScrollView* scrollView = nullptr;
    eng::LabelTTF* infoLabel = nullptr;
    eng::Sprite* player = nullptr;
    int arrivalDirection = 0;
    eng::Node* hud = nullptr;
    int centreTile = 0;
    int selectedBuilding = 0;
    eng::RefPtr<eng::Array> boardGodList;
    eng::Sprite* godSprite = nullptr;
    eng::RefPtr<eng::Dictionary> attachGod;
    int godFacing = 0;
    eng::LabelAtlas* stepLabel = nullptr;
    int stepsShown = 0;
    int chosenDirection = 0;
    bool stepTreasureActive = false;
    bool threeDiceActive = false;
    bool twoDiceActive = false;
    eng::Menu* treasureIconMenu = nullptr;
    int remainingSteps = 0;
    bool needsItemPurchase = false;
    eng::Node* newbieLayer = nullptr;
    eng::Node* buildingMarker = nullptr;

private:
    MainMapLayer() = default;

    // The square's own event, through its link while the events are not in the build.
    void runSquareEvent(eng::Object* sender);
    void removeDirectionChooser();
    eng::WeakRef<eng::Node> directionChooser_;
    int stepTreasurePayments_ = 0;

    void loadSpriteSheets() const;
    void makeTileSprites();
    void makeBoardLayer();
    void addInfoLabel();
    void addPlayer();
    void addGodSprite();
    void startGodBob();
    void addStepLabel();
    void addScrollView();
    void addHud();
    void addNoticeBar();
    void replayPendingPurchase();
    void placeBuilding(std::size_t index, const BoardBuilding& building);
    void addCityMarks(eng::Node* item, const BoardBuilding& building) const;
    void addBuildingLoop(eng::Node* item, const BoardBuilding& building) const;
    void showCityContext();
    void showPlayersCityDialog();
    void showTutorialStep();
    void showNewAchievements();
};
