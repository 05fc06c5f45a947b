#pragma once
// The board map, the home scene every feature returns to: the isometric board inside a scroll
// view with its tiles, buildings and the player's piece, the HUD over it and the board's
// popups. Each time it is entered it brings back what the player left (the city dialog after a
// city visit or battle, the wild-monster encounter after a lost wild fight, the tutorial step,
// new achievements). It is one class a panel, each owning its state and called directly: the
// walk (BoardWalkPanel), the treasures (BoardTreasuresPanel), the gods (BoardGodsPanel), the
// city dialog (BoardCityPanel) and the square events (SquareEventsPanel). The map keeps the
// board's shared nodes and counters, and its methods below keep the names callers use and
// forward to the panel that owns the work.
#include <memory>
#include <string>
#include <vector>

#include "Map/BoardBuilding.h"
#include "Other/MyScrollViewDelegate.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class LabelAtlas;
class LabelTTF;
class Menu;
class MenuItem;
class Scene;
class Sprite;
}  // namespace eng

class BoardCityPanel;
class BoardGodsPanel;
class BoardTreasuresPanel;
class BoardWalkPanel;
class MainInterface;
class MyScrollView;
class SquareEventsPanel;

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

    // The game always lays the HUD over the board; the board alone (None) is for measuring the
    // board's own frames and for tests of the board's parts.
    enum class Hud { Over, None };
    static eng::Scene* scene(Hud withHud = Hud::Over);
    static MainMapLayer* create(Hud withHud = Hud::Over);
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

    // ---- The walk and the arrival (BoardWalkPanel) ----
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
    bool isDirectionChooserShown() const;

    // ---- The gods on the board (BoardGodsPanel) ----
    static constexpr int kGodTagBase = 10000;
    // Redraws the gods standing on the board from UserInfo's "gods".
    void refreshMapGods();
    // Removes the first god of that kind from the board's list, and its icon.
    void removeMapGod(int godId);
    static std::string godInfo(int godId);
    void selectorMapGod(eng::Object* sender);
    // Where the attached god stands beside the piece facing `direction`; turns and orders the
    // god sprite for it.
    eng::Point godPoint(int direction);
    void selectGodIcon(eng::Object* sender);
    void battleFarewellGod(float dt);

    // ---- The city dialog and battle entry (BoardCityPanel) ----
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
    // The dialog now shown, null when none.
    eng::Node* cityDialog() const;

    // ---- Map treasures in use (BoardTreasuresPanel) ----
    static constexpr int kTreasurePanelTag = 7777;
    static constexpr int kTreasurePanelZ = 3;
    static constexpr int kTeleportPickerTag = 6666;
    static constexpr int kTeleportPickerZ = 1;
    static constexpr int kTurnBackWaitingTag = 8888;
    static constexpr int kTurnBackWaitingZ = 10;
    static constexpr int kBuildingFlagTag = 999;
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

    // ---- Services to the other parts of the board ----
    void addNullMenu();
    void removeNullMenu();
    void addWildCaseLayer();
    void selectorBuild(eng::Object* sender);
    void closeMy(eng::Object* sender);
    // Removes the popup of a pressed button: its grandparent (item, menu, popup layer).
    static void removeSendersPopup(eng::Object* sender);
    void mainMapLayerClosePopBox(eng::Object* sender);

    // ---- Square events (SquareEventsPanel) ----
    static constexpr int kEventPopupZ = 101;
    // Runs the event of the square where the player stands; a sender's popup goes first.
    void eventFired(eng::Object* sender);
    void hamletEvent();
    void wildlandEvent();
    void fukuchiEvent();
    void boundaryEvent();
    void fairyCaveEvent();
    void hotelInnEvent();
    void travelShopEvent();
    void blackMarketEvent();
    void bigLotteryEvent();
    void tooPrefectureEvent();
    void goddessTempleEvent();
    void divinationEvent();
    void fanCentsCaveEvent();
    void deerMesaEvent();
    void wildMonsterEvent(int squareType);
    void deerBribe(eng::Object*) {}
    void deerBribeCallBack(eng::Dictionary*) {}

    // ---- The board's shared nodes and counters (its panels and the HUD use them) ----
    eng::Layer* boardLayer = nullptr;
    eng::RefPtr<eng::Array> tileSprites;
    eng::RefPtr<eng::Array> buildings;
    eng::RefPtr<eng::Dictionary> arrivalEvent;
    MyScrollView* scrollView = nullptr;
    eng::LabelTTF* infoLabel = nullptr;
    eng::Sprite* player = nullptr;
    int arrivalDirection = 0;
    MainInterface* hud = nullptr;
    int centreTile = 0;
    int selectedBuilding = 0;
    eng::Sprite* godSprite = nullptr;
    eng::LabelAtlas* stepLabel = nullptr;
    int stepsShown = 0;
    int chosenDirection = 0;
    bool stepTreasureActive = false;
    bool threeDiceActive = false;
    bool twoDiceActive = false;
    eng::Menu* treasureIconMenu = nullptr;
    int remainingSteps = 0;
    eng::Node* newbieLayer = nullptr;

    BoardGodsPanel& gods() { return *gods_; }
    BoardCityPanel& city() { return *city_; }
    SquareEventsPanel& squares() { return *squares_; }
    BoardWalkPanel& walk() { return *walk_; }
    BoardTreasuresPanel& treasures() { return *treasures_; }

private:
    explicit MainMapLayer(Hud withHud);

    const Hud withHud_;

    std::unique_ptr<BoardGodsPanel> gods_;
    std::unique_ptr<BoardCityPanel> city_;
    std::unique_ptr<SquareEventsPanel> squares_;
    std::unique_ptr<BoardWalkPanel> walk_;
    std::unique_ptr<BoardTreasuresPanel> treasures_;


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
