#pragma once
// The element upgrade screen: the player picks one owned card (in the card chooser, which
// slides up over the screen), feeds it elements and the card's own spirit stones, sees what it
// would gain, confirms, and the screen posts "card!updateCard". The reply goes first to the card
// screen below when there is one, then spends the materials and the copper here, updates the
// owned card and shows the level-up popup a second later. A scene of its own: the card screen
// pushes it and it pops back there; opened alone it returns to the board map.
#include <array>
#include <string>

#include "Cards/CardChooserHost.h"
#include "Cards/UpgradeRules.h"
#include "Frame/NestedSlot.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"
#include "engine/ui/EditBoxDelegate.h"

namespace eng {
class ControlSlider;
class EditBox;
class LabelTTF;
class LayerColor;
class Menu;
class MenuItem;
class MenuItemImage;
class ProgressTimer;
class Scene;
}  // namespace eng

class CardLayer;
class CardScrollLayer;
class PropsBox;

class MeltingCards : public eng::Layer, public CardChooserHost, public eng::EditBoxDelegate {
public:
    static constexpr int kCardFaceTag = 9999;
    static constexpr int kDimTag = 5555;
    static constexpr int kElementMenuTag = 555;
    static constexpr int kStoneCellTag = 6;
    static constexpr int kMinusTag = 1;
    static constexpr int kPlusTag = 6;
    static constexpr int kFirstStockLabelTag = 21;  // 20 + material
    static constexpr int kFirstInfoLabelTag = 30;   // 30 .. 38
    static constexpr const char* kUpgradeTag = "card!updateCard";
    static constexpr const char* kChooseCardFirstText = "请先选择要升级的卡牌！";
    static constexpr const char* kChooseCardText = "请先选择要升级的卡牌";
    static constexpr const char* kChooseMaterialText = "请选择元素或灵石作为升级材料！";
    static constexpr const char* kTooFewElementsText = "您没有足够元素!";
    static constexpr const char* kTooFewStonesText = "您没有足够灵石!";
    static constexpr const char* kDigitsOnlyText = "输入格式有误,数值必须纯数字";
    static constexpr const char* kAddMaterialText = "请添加元素或灵石";
    static constexpr const char* kConfirmText = "确定要升级此卡牌吗?";
    static constexpr const char* kTooLittleCopperText = "铜钱不足！";
    static constexpr float kLevelUpPopupDelay = 1.0f;

    // cardId 0 opens the screen without a card.
    static eng::Scene* scene(int cardId, int level, int hierarchy, int experience);
    static MeltingCards* create(int cardId, int level, int hierarchy, int experience);
    ~MeltingCards() override;
    const char* describe() const override { return "MeltingCards"; }

    // ---- The chooser's host ----
    Role chooserRole() const override { return Role::UpgradeScreen; }
    // The chooser and its confirm button; the listener's deferred step runs it only while the
    // screen has no chooser.
    void addCardScrollLayer();
    bool hasChooser() const { return chooser_ != nullptr; }

    // ---- Reply ----
    void levelCardCallBack(eng::Dictionary* reply);

    // ---- Buttons ----
    void closeButtonAfter(eng::Object* sender);
    void clickHelpMenuAfter(eng::Object* sender);
    void selectorLevelCard(eng::Object* sender);
    void closeScrollLayer(eng::Object* sender);
    void clickElementButtonAfter(eng::Object* sender);
    void cutAddClose(eng::Object* sender);
    void resetClose(eng::Object* sender);
    void saveClose(eng::Object* sender);
    void remindsOkCallBack(eng::Object* sender);
    void sliderAction(float value);
    void cardUpAction(float dt);

    // ---- Edit boxes ----
    void editBoxEditingDidBegin(eng::EditBox* box) override;
    void editBoxTextChanged(eng::EditBox* box, const std::string& text) override;
    void editBoxReturn(eng::EditBox*) override {}

    // ---- Read by tests ----
    int cardId() const { return cardId_; }
    int level() const { return level_; }
    int experience() const { return experience_; }
    int selectedMaterial() const { return selectedMaterial_; }
    int count(int material) const;
    long long copperCost() const { return copperCost_; }
    CardScrollLayer* chooser() const { return chooser_; }
    eng::ControlSlider* slider() const { return slider_; }
    eng::EditBox* editBox(int material) const;
    eng::LabelTTF* infoLabel(int tag) const;
    eng::LabelTTF* experienceLabel() const { return experienceLabel_; }
    eng::ProgressTimer* experienceBar() const { return experienceBar_; }
    eng::MenuItemImage* selectCardButton() const { return selectCardButton_; }
    eng::MenuItem* elementButton(int material) const;
    PropsBox* stoneCell() const;
    CardLayer* cardFace() const;
    eng::Array* levelUpRecords() const { return levelUpRecords_.get(); }

private:
    bool initScreen(int cardId, int level, int hierarchy, int experience);
    void addFrame();
    void addCardArea();
    void addSlider();
    void addActionButtons();
    void cardCreateInfo();
    void addEditBox();
    void addOutsideItem();
    void addElementMenu();
    void addStonePlaceholder();
    void initCard(int cardId, int level, int hierarchy, int experience);
    void infoLabel();
    void cardInfoLabel(int level, long long experience, int star);
    void upgradeInformationDisplay(int elementCode, int metal, int wood, int water, int fire, int earth, int stones);
    void refreshPreview();
    void dataTransmit();
    void setCount(int material, int count);
    void setSliderRange(int stock, int value);
    void showStockLabel(int material) const;
    int stock(int material) const;
    bool hasCard() const { return cardId_ != 0; }
    eng::MenuItem* materialItem(int material) const;

    int cardId_ = 0;
    int level_ = 0;
    long long experience_ = 0;
    int elementCode_ = 0;
    int attack_ = 0;
    int hp_ = 0;
    int star_ = 0;
    int hierarchy_ = 1;
    UpgradeRules::Materials counts_{};
    int selectedMaterial_ = 0;
    long long copperCost_ = 0;
    long long nextLevelNeed_ = 0;
    bool adjustingSlider_ = false;
    eng::RefPtr<eng::Array> levelUpRecords_;
    NestedSlot<MeltingCards> slot_;

    eng::Layer* cardContainer_ = nullptr;
    CardScrollLayer* chooser_ = nullptr;
    eng::LayerColor* dimLayer_ = nullptr;
    eng::MenuItem* outsideItem_ = nullptr;
    eng::MenuItemImage* selectCardButton_ = nullptr;
    eng::ControlSlider* slider_ = nullptr;
    eng::ProgressTimer* experienceBar_ = nullptr;
    eng::LabelTTF* experienceLabel_ = nullptr;
    eng::Menu* elementMenu_ = nullptr;
    std::array<eng::EditBox*, UpgradeRules::kMaterialCount> editBoxes_{};
};
