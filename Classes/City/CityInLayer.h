#pragma once
// The inside of a city: the city picture, scrolled by dragging, with its eight buildings, their
// levels and upgrade arrows, the building dialog (upgrade, enter, rules, the mine's order), the
// collect icons of the bank, the mine, the treasure furnace and the alchemy card, the one-key
// collection and the way out. The visit's state lives in CityInfoData, so coming back from a
// building screen shows the city at once. Its rules are CityInRules; its behaviour is split
// over CityInLayer.cpp (building the screen, the city data, the buildings), CityInLayerDialog.cpp
// (the dialog and upgrades) and CityInLayerCollections.cpp (collecting).
#include <array>
#include <string>

#include "City/CityInRules.h"
#include "Other/MyScrollViewDelegate.h"
#include "engine/core/Layer.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"

namespace eng {
class Array;
class Dictionary;
class FiniteTimeAction;
class LabelTTF;
class LayerColor;
class Menu;
class MenuItem;
class MenuItemImage;
class Scene;
class Sprite;
}  // namespace eng

class MyMenu;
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

    // ---- Buildings and their dialog ----
    void selectBuild(eng::Object* sender);
    void closeDialogBox(eng::Object* sender);
    void upBuilding(eng::Object* sender);
    void enterBuilding(eng::Object* sender);
    void clickElseStingAfter(eng::Object* sender);
    void onClickRuleLayer(eng::Object* sender);
    void outCity(eng::Object* sender);

    // ---- Collections ----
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

    // ---- Refreshers ----
    void refreshReceiveMenu();
    void refreshUpdateIcon();
    void addDialogLayer(bool animated);
    void refreshDialogLayer();
    void initDialogLayer();
    void createSpecialLayer();
    static eng::FiniteTimeAction* animateCreate(const std::string& name, int count, float delay);
    void addEleLayer();
    void getCardExperienceBox(int rate, int cardId, long long expStillNeeded, const std::string& text);
    void removeReceiveItem(eng::Node* icon);

    // ---- What the tutorial and the tests reach ----
    eng::Node* contentLayer() const { return content_; }
    MyScrollView* scrollView() const { return scrollView_; }
    MyMenu* buildingsMenu() const { return buildingsMenu_; }
    eng::MenuItem* buildingItem(int building) const;
    eng::Menu* collectMenu() const { return collectMenu_; }
    eng::MenuItem* collectIcon(int code) const;
    eng::Node* arrow(int building) const;
    eng::Node* dialogLayer() const { return dialog_.get(); }
    bool dialogOpen() const;
    eng::MenuItemImage* upgradeButton() const { return upgradeButton_; }
    eng::MenuItemImage* enterButton() const { return enterButton_; }
    eng::MenuItemImage* settingsButton() const { return settingsButton_; }
    eng::MenuItemImage* rulesButton() const { return rulesButton_; }
    eng::LabelTTF* levelLabel() const { return levelLabel_; }
    eng::LabelTTF* nextLevelLabel() const { return nextLevelLabel_; }
    eng::LabelTTF* priceLabel() const { return priceLabel_; }
    eng::LabelTTF* descriptionLabel() const { return descriptionLabel_; }
    eng::LabelTTF* elementLabel() const { return elementLabel_; }
    eng::LabelTTF* bonusLabel() const { return bonusLabel_; }
    eng::Node* dialogBlocker() const { return blocker_; }
    eng::Node* elementChoice() const { return elementChoice_.get(); }
    eng::MenuItem* exitButton() const { return exitButton_; }
    eng::MenuItem* oneKeyButton() const { return oneKeyButton_; }
    eng::Sprite* manorDot() const { return manorDot_; }
    eng::Sprite* alchemyDot() const { return alchemyDot_; }
    int upgradeState() const { return upgradeState_; }
    int collectingTag() const { return collectingTag_; }
    int cityProperty() const { return cityProperty_; }
    int intoCityRetries() const { return intoCityRetries_; }
    const std::array<int, 5>& chosenElements() const { return chosenElements_; }
    int chosenCount() const { return chosenCount_; }
    eng::Node* tutorialOverlay() const { return tutorialOverlay_.get(); }

private:
    void addCityInfo();
    void addContent();
    void addBuildings();
    void addBuilding(int building);
    void addButtons();
    void addDialogBlocker();
    void requestCityData();
    void refreshBuildings();
    void showCityName();
    void refreshTutorial();
    CityInRules::Levels levels() const;
    void playUpgradeAnimation(int building);
    void upgradeAnimationDone(eng::Node* sprite);
    void applyUpgradeToPlayersCities(const eng::Dictionary* reply) const;
    void clearElementChoice();
    void restoreCollectIcon(int code);
    void flyAway(eng::MenuItem* icon);
    void alchemyCollected(const eng::Dictionary* reply);
    void advanceTutorial();
    void postRequest(const std::string& tag, const std::string& body);
    void getRequest(const std::string& tag);

    eng::RefPtr<eng::Layer> dialog_;
    eng::RefPtr<eng::LayerColor> dim_;
    eng::LabelTTF* levelLabel_ = nullptr;
    eng::LabelTTF* nextLevelLabel_ = nullptr;
    eng::LabelTTF* priceLabel_ = nullptr;
    eng::LabelTTF* descriptionLabel_ = nullptr;
    eng::LabelTTF* elementLabel_ = nullptr;
    eng::LabelTTF* bonusLabel_ = nullptr;
    int upgradeState_ = CityInRules::kCanUpgrade;
    eng::Sprite* buildingPicture_ = nullptr;
    eng::Sprite* titlePicture_ = nullptr;
    eng::MenuItemImage* enterButton_ = nullptr;
    eng::MenuItemImage* upgradeButton_ = nullptr;
    eng::MenuItemImage* settingsButton_ = nullptr;
    eng::MenuItemImage* rulesButton_ = nullptr;
    int collectingTag_ = 0;
    MyScrollView* scrollView_ = nullptr;
    eng::Layer* content_ = nullptr;
    MyMenu* buildingsMenu_ = nullptr;
    eng::Menu* collectMenu_ = nullptr;
    eng::RefPtr<eng::Layer> elementChoice_;
    std::array<int, 5> chosenElements_{};
    int chosenCount_ = 0;
    eng::Menu* blocker_ = nullptr;
    eng::RefPtr<eng::Node> tutorialOverlay_;
    int cityProperty_ = 0;
    eng::Sprite* manorDot_ = nullptr;
    eng::Sprite* alchemyDot_ = nullptr;
    int intoCityRetries_ = 0;
    eng::MenuItem* exitButton_ = nullptr;
    eng::MenuItem* oneKeyButton_ = nullptr;
    eng::Node* cityName_ = nullptr;
};
