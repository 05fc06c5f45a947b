/*
 * Puts the battle's buttons on a layer as four separate menus, so that each group can be shown,
 * hidden or disabled without touching the others. The constructor builds them from row tables,
 * tags each menu and gives every button the same callback. Later calls find a menu again through
 * its tag on the layer; the speed button alone is kept as a pointer, because its pictures change.
 */
#include "Battle/BattleControlPanel.h"

#include <vector>

#include "Other/Layout.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemSprite.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Animation.h"
#include "engine/platform/SpriteFrameCache.h"

namespace {

constexpr int kMenuZ = 3;
const eng::Color3B kGrey(100, 100, 100);

std::vector<layout::Row> startRows(const eng::Size& w) {
    return {layout::button("battle/Bt_battleStart1.png", "battle/Bt_battleStart2.png", {w.width - 84, 70}, 0,
                           BattleControlPanel::kStart)};
}

// The treasure button must stay the first row, since the constructor adds the glint to node 0. The
// optional skip button goes last and so shifts no index.
std::vector<layout::Row> sideRows(const eng::Size& w, bool withSkip) {
    std::vector<layout::Row> rows = {
        layout::button("battle/Bt_battleProp1.png", "battle/Bt_battleProp2.png", {w.width - 185, 43}, 0,
                       BattleControlPanel::kTreasure),
        layout::button("battle/Bt_autoBattle1.png", "battle/Bt_autoBattle2.png", {w.width - 260, 146}, 0,
                       BattleControlPanel::kAuto),
    };
    if (withSkip)
        rows.push_back(layout::button("battle/skipGameBt1.png", "battle/skipGameBt2.png", {w.width - 44, 150}, 0,
                                      BattleControlPanel::kSkip));
    return rows;
}

std::vector<layout::Row> speedRows(const eng::Size& w) {
    return {layout::button("battle/speedAdd_Bt1.png", "battle/speedAdd_Bt2.png", {w.width - 180, 146}, 0,
                           BattleControlPanel::kSpeed)};
}

// This is the same spot as the auto button in sideRows, which is why the surrender menu starts
// hidden.
std::vector<layout::Row> surrenderRows(const eng::Size& w) {
    return {layout::button("battle/Bt_defeat1.png", "battle/Bt_defeat2.png", {w.width - 260, 146}, 0,
                           BattleControlPanel::kSurrender)};
}

}  // namespace

// The treasure button's glint: ten frames, then a 5 s rest, for ever. Without its sheet the
// button stays still.
void BattleControlPanel::addTreasureGlint(eng::Node* button) {
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::instance();
    cache.addSpriteFramesWithFile("battle/fabao.plist");
    std::vector<eng::SpriteFrame*> frames;
    for (int i = 0; i < 10; ++i)
        if (eng::SpriteFrame* frame = cache.spriteFrameByName("fabao" + std::to_string(i) + ".png")) frames.push_back(frame);
    // A partly loaded sheet counts as missing: with nine frames found, no glint is added.
    if (frames.size() != 10) return;
    eng::Sprite* glint = eng::Sprite::createWithSpriteFrame(frames[0]);
    glint->setPosition({button->getContentSize().width / 2, button->getContentSize().height / 2});
    button->addChild(glint, 1);
    // Ten frames of 0.15 s take 1.5 s, so with the rest one round lasts 6.5 s.
    glint->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::Animate::create(eng::Animation::create(frames, 0.15f)), eng::DelayTime::create(5.0f))));
}

BattleControlPanel::BattleControlPanel(eng::Node* layer, bool withSkip, eng::MenuItem::Callback onButton)
    : layer_(layer) {
    const eng::Size window = eng::Director::instance().winSize();
    const struct {
        std::vector<layout::Row> rows;
        int tag;
    } menus[] = {{startRows(window), kStartMenu},
                 {sideRows(window, withSkip), kSideMenu},
                 {speedRows(window), kSpeedMenu},
                 {surrenderRows(window), kSurrenderMenu}};
    for (const auto& m : menus) {
        const layout::Placed placed = layout::place(layer, m.rows, {kMenuZ});
        placed.menu->setTag(m.tag);
        // Nodes that are not menu items fail the cast and are passed over.
        for (eng::Node* node : placed.nodes)
            if (auto* item = dynamic_cast<eng::MenuItem*>(node)) item->setCallback(onButton);
        if (m.tag == kSpeedMenu) speedButton_ = placed.get<eng::MenuItemSprite>(0);
        if (m.tag == kSideMenu) addTreasureGlint(placed.at(0));
    }
    // This must follow the loop, because showMenu finds the menu by the tag set there.
    showMenu(kSurrenderMenu, false);
}

// Gives null when the layer has no child with this tag or the child is not a menu.
eng::Menu* BattleControlPanel::menu(int menuTag) const {
    return dynamic_cast<eng::Menu*>(layer_->getChildByTag(menuTag));
}

void BattleControlPanel::enableMenu(int menuTag, bool enable) { enableMenuOn(layer_, menuTag, enable); }

// Needs nothing but the layer, so it works without a panel. Menu and buttons are both coloured,
// and a missing menu is ignored.
void BattleControlPanel::enableMenuOn(eng::Node* layer, int menuTag, bool enable) {
    auto* found = dynamic_cast<eng::Menu*>(layer->getChildByTag(menuTag));
    if (!found) return;
    found->setEnabled(enable);
    const eng::Color3B colour = enable ? eng::Color3B::white() : kGrey;
    found->setColor(colour);
    for (eng::Node* child : found->getChildren()) child->setColor(colour);
}

// Visibility and touch are separate: showing a menu again does not enable one that enableMenu
// switched off.
void BattleControlPanel::showMenu(int menuTag, bool visible) {
    if (eng::Menu* found = menu(menuTag)) found->setVisible(visible);
}

// Both pictures are swapped, so the button keeps showing the chosen speed while it is pressed: 3
// and 4 for fast, 1 and 2 for normal.
void BattleControlPanel::showFastSpeed(bool fast) {
    if (!speedButton_) return;
    speedButton_->setNormalImage(eng::Sprite::create(fast ? "battle/speedAdd_Bt3.png" : "battle/speedAdd_Bt1.png"));
    speedButton_->setSelectedImage(eng::Sprite::create(fast ? "battle/speedAdd_Bt4.png" : "battle/speedAdd_Bt2.png"));
}
