#pragma once
// The inside of a city: the city picture, scrolled by dragging, with its eight buildings, their
// levels and upgrade arrows, the building dialog (upgrade, enter, rules, the mine's order), the
// collect icons of the bank, the mine, the treasure furnace and the alchemy card, the one-key
// collection and the way out. The visit's state lives in CityInfoData, so coming back from a
// building screen shows the city at once. Its rules are CityInRules.
//
// The screen is one class a panel, each owning its state: the buildings with their plates,
// arrows and the city's name (CityBuildingsPanel), the building dialog with the visit's one
// upgrade (CityBuildingDialog) and the collections with the mine's element choice and the
// alchemy card's box (CityCollectPanel). The screen keeps the city picture, the way out, the
// city data and the tutorial; its public methods are what the route table, the tutorial and
// the buttons call, each forwarding to its panel.
#include <memory>
#include <string>

#include "Other/MyScrollViewDelegate.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class FiniteTimeAction;
class LabelTTF;
class Menu;
class MenuItem;
class Scene;
}  // namespace eng

class CityBuildingDialog;
class CityBuildingsPanel;
class CityCollectPanel;
class MyScrollView;

class CityInLayer : public eng::Layer, public MyScrollViewDelegate {
public:
    static constexpr float kContentWidth = 860;
    static constexpr float kContentHeight = 1150;
    static constexpr int kBuildingsMenuTag = 8888;
    static constexpr int kExitMenuTag = 5555;
    static constexpr int kOneKeyTag = 555;
    static constexpr int kLevelTagBase = 10;
    static constexpr int kArrowTagBase = 1000;
    static constexpr int kBlockerTag = 9876;
    static constexpr int kElementChoiceTag = 505;
    static constexpr int kCardBoxTag = 667;
    static constexpr int kCardBoxMenuTag = 677;
    // Collect codes: the building number x 10.
    static constexpr int kMineCode = 20;
    static constexpr int kBankCode = 30;
    static constexpr int kFurnaceCode = 60;
    static constexpr int kTrainingCode = 70;
    static constexpr int kAlchemyCode = 80;
    static constexpr int kOneKeyZ = 100;

    static eng::Scene* scene();
    static CityInLayer* create();
    bool init() override;
    ~CityInLayer() override;
    const char* describe() const override { return "CityInLayer"; }

    // The city picture only scrolls.
    void scrollViewDidScroll(MyScrollView*) override {}
    void scrollViewDidZoom(MyScrollView*) override {}
    void scrollViewMoveOver(MyScrollView*) override {}

    // ---- Buildings and their dialog (CityBuildingsPanel, CityBuildingDialog) ----
    void selectBuild(eng::Object* sender);
    void closeDialogBox(eng::Object* sender);
    void upBuilding(eng::Object* sender);
    void enterBuilding(eng::Object* sender);
    void clickElseStingAfter(eng::Object* sender);
    void onClickRuleLayer(eng::Object* sender);
    void outCity(eng::Object* sender);

    // ---- Collections (CityCollectPanel) ----
    void receiveResource(eng::Object* sender);
    void selectEleButton(eng::Object* sender);
    void receiveEle(eng::Object* sender);
    void cancelReceiveEle(eng::Object* sender);
    void onClickOneKEY(eng::Object* sender);
    void deleteCardExperienceBox(eng::Object* sender);

    // ---- Replies ----
    void cityInInfoCallBack(eng::Dictionary* reply);
    void upBuildingCallBack(eng::Dictionary* reply);
    void receiveCallBack(eng::Dictionary* reply);
    void getOneKeyReward(eng::Dictionary* reply);
    // A collection lost in transport: the icon is restored and the player collects again.
    void receiveFailed(eng::Dictionary* reply);

    // The buildings, their collect icons and the tutorial's step, from the visit's data.
    void refreshReceiveMenu();
    void refreshUpdateIcon();
    // A looping animation of the city sheet's frames (a pause of its length without frames).
    static eng::FiniteTimeAction* animateCreate(const std::string& name, int count, float delay);

    // ---- The panels ----
    CityBuildingsPanel& buildings() { return *buildings_; }
    CityBuildingDialog& buildingDialog() { return *dialog_; }
    CityCollectPanel& collect() { return *collect_; }

    // ---- What the panels, the tutorial and the tests reach ----
    eng::Node* contentLayer() const { return content_; }
    MyScrollView* scrollView() const { return scrollView_; }
    eng::MenuItem* exitButton() const { return exitButton_; }
    eng::MenuItem* oneKeyButton() const { return oneKeyButton_; }
    eng::LabelTTF* elementLabel() const { return elementLabel_; }
    eng::LabelTTF* bonusLabel() const { return bonusLabel_; }
    int cityProperty() const { return cityProperty_; }
    int intoCityRetries() const { return intoCityRetries_; }
    eng::Node* tutorialOverlay() const { return tutorialOverlay_.get(); }
    // The tutorial's next step after a collection (its step count when no overlay is shown).
    void advanceTutorial();
    void postRequest(const std::string& tag, const std::string& body);
    void getRequest(const std::string& tag);

private:
    CityInLayer();

    void addCityInfo();
    void addContent();
    void createSpecialLayer();
    void addButtons();
    void requestCityData();
    void refreshTutorial();

    std::unique_ptr<CityBuildingsPanel> buildings_;
    std::unique_ptr<CityBuildingDialog> dialog_;
    std::unique_ptr<CityCollectPanel> collect_;
    MyScrollView* scrollView_ = nullptr;
    eng::Layer* content_ = nullptr;
    eng::LabelTTF* elementLabel_ = nullptr;
    eng::LabelTTF* bonusLabel_ = nullptr;
    eng::RefPtr<eng::Node> tutorialOverlay_;
    int cityProperty_ = 0;
    int intoCityRetries_ = 0;
    eng::MenuItem* exitButton_ = nullptr;
    eng::MenuItem* oneKeyButton_ = nullptr;
};
