#pragma once
// The city interior's building dialog: its texts and buttons by the building's rules, the
// rules popup, the mine's order popup, and the one upgrade of a visit with its animation. It
// owns the dialog's nodes, the dim behind it, the blocker over the city while it is open and
// the upgrade state the dialog shows.
#include "City/CityInRules.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"

namespace eng {
class LabelTTF;
class MenuItemImage;
class Node;
class Object;
class Sprite;
}  // namespace eng

class CityInLayer;

class CityBuildingDialog {
public:
    explicit CityBuildingDialog(CityInLayer& city) : city_(city) {}

    void build();
    // The blocker that keeps touches off the city while the dialog is open.
    void addBlocker();

    void selectBuild(eng::Object* sender);
    void addDialogLayer(bool animated);
    void refreshDialogLayer();
    void closeDialogBox();
    void onClickRuleLayer(eng::Object* sender) const;
    void clickElseStingAfter();
    void upBuilding();
    void upBuildingCallBack(eng::Dictionary* reply);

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
    eng::Node* dialogBlocker() const { return blocker_; }
    int upgradeState() const { return upgradeState_; }

private:
    void playUpgradeAnimation(int building);
    void upgradeAnimationDone(eng::Node* sprite);
    void applyUpgradeToPlayersCities(const eng::Dictionary* reply) const;

    CityInLayer& city_;
    eng::RefPtr<eng::Layer> dialog_;
    eng::RefPtr<eng::LayerColor> dim_;
    eng::LabelTTF* levelLabel_ = nullptr;
    eng::LabelTTF* nextLevelLabel_ = nullptr;
    eng::LabelTTF* priceLabel_ = nullptr;
    eng::LabelTTF* descriptionLabel_ = nullptr;
    int upgradeState_ = CityInRules::kCanUpgrade;
    eng::Sprite* buildingPicture_ = nullptr;
    eng::Sprite* titlePicture_ = nullptr;
    eng::MenuItemImage* enterButton_ = nullptr;
    eng::MenuItemImage* upgradeButton_ = nullptr;
    eng::MenuItemImage* settingsButton_ = nullptr;
    eng::MenuItemImage* rulesButton_ = nullptr;
    eng::Menu* blocker_ = nullptr;
};
