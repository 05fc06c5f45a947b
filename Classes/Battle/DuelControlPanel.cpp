/*
 * Builds the duel's buttons on a layer it is given and keeps pointers to the two parts that change
 * later, the auto button and the blinking light. The constructor lays out one menu per button from
 * a table, and all of them share one callback. Afterwards menus are reached by tag through the
 * layer, while showAuto and setLight work on the kept pointers. The panel holds plain pointers to
 * nodes, so the layer must outlive its use.
 */
#include "Battle/DuelControlPanel.h"

#include <vector>

#include "Battle/BattleControlPanel.h"
#include "Other/Layout.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemSprite.h"
#include "engine/core/Sprite.h"

namespace {

constexpr int kMenuZ = 4;
constexpr int kLightZ = 3;
constexpr float kBlink = 0.7f;
constexpr unsigned char kDim = 76;

struct MenuRows {
    int tag;
    layout::Row button;
};

// Positions count from the window's right edge, so the buttons keep their distance from it at any
// width. The treasure row is added just on request.
std::vector<MenuRows> menus(const eng::Size& w, bool withTreasure) {
    std::vector<MenuRows> list = {
        {DuelControlPanel::kReadyMenu, layout::button("battle/Bt_battleStart1.png", "battle/Bt_battleStart2.png",
                                                      {w.width - 84, 70}, 0, DuelControlPanel::kReady)},
        {DuelControlPanel::kAutoMenu, layout::button("battle/PVP/autoBt1.png", "battle/PVP/autoBt2.png",
                                                     {w.width - 260, 146}, 0, DuelControlPanel::kAuto)},
        {DuelControlPanel::kLeaveMenu, layout::button("battle/PVP/outBattleBt1.png", "battle/PVP/outBattleBt2.png",
                                                      {w.width - 50, 145}, 0, DuelControlPanel::kLeave)},
    };
    if (withTreasure)
        list.push_back({DuelControlPanel::kTreasureMenu,
                        layout::button("battle/Bt_battleProp1.png", "battle/Bt_battleProp2.png", {w.width - 185, 43}, 0,
                                       DuelControlPanel::kTreasure)});
    return list;
}

}  // namespace

DuelControlPanel::DuelControlPanel(eng::Node* layer, bool withTreasure, eng::MenuItem::Callback onButton)
    : layer_(layer) {
    const eng::Size window = eng::Director::instance().winSize();
    for (const MenuRows& m : menus(window, withTreasure)) {
        // One place call per button gives each its own menu, which is what lets enableMenu switch
        // a single button by its menu tag.
        const layout::Placed placed = layout::place(layer, {m.button}, {kMenuZ});
        placed.menu->setTag(m.tag);
        auto* item = placed.get<eng::MenuItemSprite>(0);
        item->setCallback(onButton);
        if (m.tag == kAutoMenu) autoButton_ = item;
        if (m.tag == kTreasureMenu) BattleControlPanel::addTreasureGlint(item);
    }
    light_ = eng::Sprite::create("battle/PVP/battleLightIcon.png");
    // Same point as the ready button, but at z 3, below the menus' 4.
    light_->setPosition({window.width - 84, 70});
    light_->setVisible(false);
    layer->addChild(light_, kLightZ, kLightTag);
}

void DuelControlPanel::enableMenu(int menuTag, bool on) { BattleControlPanel::enableMenuOn(layer_, menuTag, on); }

// Null when the layer has no child with that tag, as can happen for the treasure menu, or when the
// child is not a menu.
eng::Menu* DuelControlPanel::menu(int menuTag) const { return dynamic_cast<eng::Menu*>(layer_->getChildByTag(menuTag)); }

void DuelControlPanel::showAuto(bool autoOn) {
    if (!autoButton_) return;
    autoButton_->setNormalImage(eng::Sprite::create(autoOn ? "battle/PVP/autoCancelBt1.png" : "battle/PVP/autoBt1.png"));
    autoButton_->setSelectedImage(
        eng::Sprite::create(autoOn ? "battle/PVP/autoCancelBt2.png" : "battle/PVP/autoBt2.png"));
}

void DuelControlPanel::setLight(bool on) {
    // A blink repeats forever, so without the stop a second call with true would run two fades
    // against each other.
    light_->stopAllActions();
    light_->setVisible(on);
    if (!on) return;
    // A stopped blink can leave the opacity anywhere between 76 and 255, so the next one starts
    // from full.
    light_->setOpacity(255);
    light_->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::FadeTo::create(kBlink, kDim), eng::FadeTo::create(kBlink, 255))));
}
