/*
 * Builds the treasure picker shown over a battle and carries a press through to the host's use of
 * a treasure. Opening it joins the player's treasures with the property table, sorts them by
 * serial and lays them out as pages of cells in a horizontal scroll view. A press climbs from the
 * button to its cell, whose tag is the treasure id kept in selected_, and leads to the confirm box
 * or the description. pageOffset_ is zero or a negative multiple of the page width, and drags,
 * arrows and the description's place all depend on it.
 */
#include "Battle/BattleProps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Battle/BattleLayer.h"
#include "Battle/Props.h"
#include "Battle/Rules/TreasureRules.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/UserInfo.h"
#include "Other/Layout.h"
#include "Other/MyMenu5.h"
#include "Other/MyScrollView.h"
#include "Other/PropsBox.h"
#include "Other/WarnBox.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {
// The panel on the window's centre, and the page arrows beside the list (design points: the
// list's view stands at (90, 215), the arrows 12 points out from its sides).
const layout::Row kPanelRow = layout::picture("battle/battlePropBg.png", {0, 0}, 1).fromCentre();
const eng::Point kViewAt{90, 215};
// The values index kArrowRows, so both must keep the same order.
enum ArrowRow { kLeftArrowRow, kRightArrowRow };
const std::vector<layout::Row> kArrowRows = {
    layout::picture("InterfaceUI/ControlPic/LeftArrow.png", {78, 460}, 3).inDesign(),
    layout::picture("InterfaceUI/ControlPic/RightArrow.png", {572, 460}, 3).inDesign(),
};
constexpr const char* kDescriptionBox = "InterfaceUI/ControlPic/PopupBoxBg.png";
constexpr int kPanelBlockerPriority = -1;
constexpr int kStripBlockerPriority = -10;
constexpr float kDragToTurn = 31;
constexpr float kCellStep = 160;
const eng::Color3B kGrey(100, 100, 100);
const eng::Color3B kBrown(139, 100, 50);

// The view stands here, and the description box, which is a child of the picker and not of the
// view, measures from the same point.
eng::Point viewOrigin() { return layout::designPoint(kViewAt); }

eng::Menu* menuOf(eng::MenuItem* item, int priority) {
    eng::Menu* menu = eng::Menu::createWithItem(item);
    menu->setPosition({0, 0});
    menu->setTouchPriority(priority);
    return menu;
}
}  // namespace

BattleProps* BattleProps::create() { return create(MyListener::sharedListener()->registry.battleLayer); }

// The host is set before init(), because init() already builds the cells and isPropsEnable() asks
// the host which of them to grey.
BattleProps* BattleProps::create(PropsHost* host) {
    auto* picker = new BattleProps();
    picker->host_ = host;
    if (!picker->init()) {
        delete picker;
        return nullptr;
    }
    picker->autorelease();
    return picker;
}

BattleProps::~BattleProps() { MyListener::sharedListener()->removeTexturesScheduler(); }

bool BattleProps::init() {
    if (!eng::Layer::init()) return false;
    selected_ = 0;
    const eng::Size w = eng::Director::instance().winSize();
    dim_ = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0));
    addChild(dim_);
    // Covers the whole window at priority 0, behind the blockers, so a touch reaches it only where
    // no blocker or cell takes it: above and below the panel.
    eng::MenuItem* closer = eng::MenuItem::createWithSize(w, eng::bindWeak(this, &BattleProps::blankMenuCloseCallback));
    closer->setPosition({w.width / 2, w.height / 2});
    addChild(menuOf(closer, 0));
    // The panel must be the last child when addBlockers() runs, since that method takes its size
    // from the back of the child list.
    layout::place(this, {kPanelRow});
    addBlockers();
    initPropsInfo();
    return true;
}

// Touches on the panel and beside it never close the picker; the scroll view and its cells
// still get theirs (they come before these blockers).
void BattleProps::addBlockers() {
    const eng::Size w = eng::Director::instance().winSize();
    eng::Node* panel = getChildren().empty() ? nullptr : getChildren().back();
    const eng::Size p = panel ? panel->getContentSize() : eng::Size();
    const auto swallow = eng::bindWeak(this, &BattleProps::emptyMenuCallback);
    eng::MenuItem* onPanel = eng::MenuItem::createWithSize(p, swallow);
    onPanel->setPosition({w.width / 2, w.height / 2});
    addChild(menuOf(onPanel, kPanelBlockerPriority), 2);
    // The strips fill the width left beside the panel; a window 640 wide with a panel 500 wide
    // gives 70 on each side. A panel wider than the window gives 0 instead of a negative width.
    const float strip = std::max((w.width - p.width) / 2, 0.0f);
    eng::MenuItem* left = eng::MenuItem::createWithSize({strip, p.height}, swallow);
    // Anchored on its right edge, so the strip ends exactly where the panel begins; the other
    // strip mirrors this with its left edge.
    left->setAnchorPoint({1, 0.5f});
    left->setPosition({(w.width - p.width) / 2, w.height / 2});
    eng::MenuItem* right = eng::MenuItem::createWithSize({strip, p.height}, swallow);
    right->setAnchorPoint({0, 0.5f});
    right->setPosition({(w.width + p.width) / 2, w.height / 2});
    addChild(menuOf(left, kStripBlockerPriority), 2);
    addChild(menuOf(right, kStripBlockerPriority), 2);
}

void BattleProps::onEnter() {
    eng::Layer::onEnter();
    dim_->runAction(eng::FadeTo::create(0.15f, 120));
}

// Joins each owned treasure with the table row of the same id and keeps those of the battle type.
// Entries that are not dictionaries or have no matching row are left out, and without either
// source the list is simply empty.
void BattleProps::initPropsInfo() {
    struct Entry {
        int id, num, serial;
    };
    std::vector<Entry> entries;
    const UserInfo* player = UserInfo::shareSingleton();
    if (player->userTreasures && propsGlobal_array) {
        for (const auto& item : *player->userTreasures) {
            const auto* owned = dynamic_cast<const eng::Dictionary*>(item.get());
            if (!owned) continue;
            const int baseId = owned->intForKey("baseId");
            for (const auto& record : *propsGlobal_array) {
                const auto* row = dynamic_cast<const eng::Dictionary*>(record.get());
                if (!row || row->intForKey("id") != baseId) continue;
                if (row->intForKey("type") == kBattleTreasureType)
                    entries.push_back({baseId, owned->intForKey("quantity"), row->intForKey("serial")});
                // The first row with the id settles the matter, even when its type keeps the
                // treasure out of the list.
                break;
            }
        }
    }
    // Ascending serial; among equal serials the later entry of the player's list comes first.
    list_ = eng::Array::create();
    while (!entries.empty()) {
        std::size_t best = entries.size() - 1;
        // The search starts from the last entry and moves only on a strictly smaller serial, which
        // is what puts the later of two equals first. Serials 3, 1, 1 are taken as index 2, then
        // index 1, then index 0.
        for (std::size_t i = entries.size(); i-- > 0;)
            if (entries[i].serial < entries[best].serial) best = i;
        list_->addObject(Props::create(entries[best].id, entries[best].num));
        entries.erase(entries.begin() + static_cast<long>(best));
    }

    container_ = eng::Layer::create();
    container_->setPosition({0, 0});
    const eng::Point origin = viewOrigin();
    view_ = MyScrollView::create({kPageWidth, kViewHeight}, container_.get());
    view_->setPosition(origin);
    view_->setDirection(kMyScrollViewDirectionHorizontal);
    view_->setDelegate(this);
    addChild(view_, 3);
    const layout::Placed arrows = layout::place(this, kArrowRows);
    leftArrow_ = arrows.get<eng::Sprite>(kLeftArrowRow);
    rightArrow_ = arrows.get<eng::Sprite>(kRightArrowRow);
    leftArrow_->setVisible(false);
    rightArrow_->setVisible(false);
    // Comes last because the refresh sets the arrows' visibility and hands the container to the
    // view, so both must exist by now.
    refreshPropsScrollUI(container_.get(), list_.get(), true);
}

// Rounds up to whole pages and gives at least one: 0 or 9 treasures make 1 page, 10 make 2.
int BattleProps::pages() const {
    const int count = list_ ? static_cast<int>(list_->count()) : 0;
    return std::max(1, (count + kPerPage - 1) / kPerPage);
}

// Rebuilds all cells from the list and drops the selection. With resetOffset the view also takes
// the container's new size and returns to the first page.
void BattleProps::refreshPropsScrollUI(eng::Node* container, eng::Array* list, bool resetOffset) {
    if (!container || !list) return;
    container->removeAllChildren();
    leftArrow_->setVisible(false);
    rightArrow_->setVisible(list->count() > kPerPage);
    const int count = static_cast<int>(list->count());
    container->setContentSize({pages() * kPageWidth, kViewHeight});
    for (int i = 0; i < count; ++i) {
        auto* entry = dynamic_cast<Props*>(list->objectAtIndex(static_cast<std::size_t>(i)));
        if (!entry) continue;
        PropsBox* cell = PropsBox::createPropsNum(entry->propId, entry->num, 5, false);
        if (!cell) continue;
        // The cell carries the treasure id, which selection reads back, while the button carries
        // the position counted from 1, from which toggleDescription() works out the column.
        cell->setTag(entry->propId);
        if (eng::MenuItemImage* button = cell->menuItem) {
            button->setTag(i + 1);
            button->setTarget(this, &BattleProps::selectProps);
            if (!isPropsEnable(entry->propId)) {
                button->setEnabled(false);
                button->setColor(kGrey);
            }
        }
        // Three columns and three rows to a page, filled from the top left. Index 4 lands at (170,
        // 190); index 10, the second cell of the second page, at (1 * 160 + 470 + 10, 350) = (640,
        // 350).
        cell->setPosition({(i % 3) * kCellStep + (i / kPerPage) * kPageWidth + 10, 350 - ((i % kPerPage) / 3) * kCellStep});
        container->addChild(cell);
    }
    if (selected_ != 0) {
        if (auto* cell = dynamic_cast<PropsBox*>(container->getChildByTag(selected_)))
            if (cell->menuItem) cell->menuItem->unselected();
        selected_ = 0;
    }
    if (resetOffset) {
        view_->setContainer(container);
        view_->setContentSize(container->getContentSize());
        view_->updateInset();
        view_->setTouchEnabled(count > kPerPage);
        view_->setContentOffset({0, 0}, false);
        pageOffset_ = 0;
    }
}

// With a host the answer depends on what this battle has already used; without one, a treasure
// counts as usable if its rules allow any use per battle.
bool BattleProps::isPropsEnable(int propId) const {
    PropsHost* owner = host();
    if (!owner) return battle::TreasureRules::usesPerBattle(propId) > 0;
    return battle::TreasureRules::usable(owner->usedTreasureIds(), propId);
}

// The button sits in a MyMenu5 and that menu in the cell, so two steps up lead to the treasure id.
// State 1 goes on to the confirm box, state 2 does nothing, and any other state flips the
// description.
void BattleProps::selectProps(eng::Object* sender) {
    auto* button = dynamic_cast<eng::MenuItem*>(sender);
    auto* menu = button ? dynamic_cast<MyMenu5*>(button->getParent()) : nullptr;
    eng::Node* cell = menu ? menu->getParent() : nullptr;
    if (!cell) return;
    switch (menu->PressState) {
        case 1:
            selected_ = cell->getTag();
            useButtons(sender);
            break;
        case 2: break;
        default: toggleDescription(cell, button); break;
    }
}

void BattleProps::toggleDescription(eng::Node* cell, eng::Node* button) {
    if (descriptionShown_) {
        if (description_) description_->removeFromParent();
        description_.reset();
        descriptionShown_ = false;
        return;
    }
    auto* box = dynamic_cast<PropsBox*>(cell);
    eng::Sprite* frame = eng::Sprite::create(kDescriptionBox);
    frame->setAnchorPoint({0.5f, 0});
    eng::LabelTTF* text = eng::LabelTTF::create(box ? box->description : "", "Arial", 26, {330, 150},
                                                eng::TextHAlignment::Center);
    text->setColor(kBrown);
    text->setPosition({frame->getContentSize().width / 2, frame->getContentSize().height / 2});
    frame->addChild(text);
    const eng::Point origin = viewOrigin();
    // Buttons 1 and 2 of a row get the box to their right, the third to its left, as its number
    // divides by 3. Button 1 with its cell at x 10 gives origin.x + 160, button 3 at x 330 gives
    // origin.x + 110.
    const float x = button->getTag() % 3 != 0 ? origin.x + cell->getPositionX() + 150 : origin.x + cell->getPositionX() - 220;
    // The cell's x counts from the first page, so the negative page offset brings it back to the
    // visible one: button 10 at x 480 on page two gives 480 + 150 - 470 = 160, the same as button
    // 1.
    frame->setPosition({x + pageOffset_, origin.y + cell->getPositionY() + 160});
    addChild(frame, 2);
    description_ = frame;
    selected_ = cell->getTag();
    descriptionShown_ = true;
}

void BattleProps::useButtons(eng::Object*) {
    MyListener* listener = MyListener::sharedListener();
    if (selected_ == 0) {
        listener->addPopBox("请先选择法宝?");
        return;
    }
    if (!battle::TreasureRules::row(selected_)) return;
    if (!isPropsEnable(selected_)) {
        listener->addPopBox(battle::TreasureRules::limitMessage(selected_));
        return;
    }
    listener->addWarnBox("确定要使用吗?", eng::bindWeak(this, &BattleProps::usePropAndClose));
}

void BattleProps::usePropAndClose(eng::Object* sender) {
    // The picker and the confirm button live until the host has taken the use.
    eng::KeepAlive keepPicker(this);
    eng::KeepAlive keepSender(sender);
    WarnBox::closeHolding(sender);
    PropsHost* owner = host();
    if (!owner) {
        closeLayer();
        return;
    }
    // A refusal returns before anything is recorded, so the picker stays open and another treasure
    // can be chosen.
    if (selected_ == kRevival) {
        const std::string refusal = owner->revivalRefusal();
        if (!refusal.empty()) {
            MyListener::sharedListener()->addPopBox(refusal);
            return;
        }
    }
    for (const auto& item : *list_)
        if (const auto* entry = dynamic_cast<const Props*>(item.get()); entry && entry->propId == selected_)
            owner->usedTreasureIds().push_back(entry->propId);
    // The use is already in the host's list when afterUseProp() runs, and the picker has left its
    // parent. The local owner pointer serves for the last call.
    closeLayer();
    owner->afterUseProp(sender);
}

void BattleProps::closeLayer() { removeFromParent(); }

void BattleProps::blankMenuCloseCallback(eng::Object*) { closeLayer(); }

// Turns at most one page per drag and otherwise slides back. From offset 0 a drag to -40 exceeds
// the threshold and turns to -470; from -470 a drag to -450 is only 20 points, so the view returns
// to -470.
void BattleProps::scrollViewMoveOver(MyScrollView* view) {
    const float x = view->getContentOffset().x;
    const int lastPage = -(pages() - 1) * static_cast<int>(kPageWidth);
    int target = pageOffset_;
    if (pageOffset_ - x >= kDragToTurn)
        target = pageOffset_ - static_cast<int>(kPageWidth);
    else if (x - pageOffset_ >= kDragToTurn)
        target = pageOffset_ + static_cast<int>(kPageWidth);
    // Only pages that exist are turned to.
    pageOffset_ = std::clamp(target, lastPage, 0);
    view->setContentOffsetInDuration({static_cast<float>(pageOffset_), 0}, 0.15f);
    leftArrow_->setVisible(pageOffset_ != 0);
    const float containerWidth = container_ ? container_->getContentSize().width : kPageWidth;
    // The right arrow goes on the last page: two pages are 940 wide, and offset -470 equals 940 -
    // 470. Nine treasures fill a single page, where the width test alone hides it.
    rightArrow_->setVisible(std::abs(pageOffset_) != static_cast<int>(containerWidth - kPageWidth) &&
                            list_->count() > 8);
}
