/*
 * Keeps a list of sub-items and attaches just the selected one as a child. Activation advances the
 * index, swaps the child and then runs the toggle's own callback; the sub-items' callbacks are not
 * called. Press state goes to the shown sub-item, the enabled state to all of them.
 */
#include "engine/core/MenuItemToggle.h"

namespace eng {

namespace {
// Marks the attached sub-item so that setSelectedIndex can find and remove it.
constexpr int kShownItemTag = 0x7654321;
}

MenuItemToggle* MenuItemToggle::create(const std::vector<MenuItem*>& items, Callback callback) {
    auto* toggle = new MenuItemToggle();
    toggle->setCallback(std::move(callback));
    for (MenuItem* item : items)
        if (item) toggle->subItems_.emplace_back(item);
    // selectedIndex_ is already 0, so shown_ must be false for the next call to attach the first
    // sub-item.
    toggle->shown_ = false;
    toggle->setSelectedIndex(0);
    toggle->autorelease();
    return toggle;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    subItems_.emplace_back(item);
    // The first sub-item added to an empty toggle is shown at once; later ones wait for their
    // turn.
    if (subItems_.size() == 1) {
        shown_ = false;
        setSelectedIndex(0);
    }
}

MenuItem* MenuItemToggle::selectedItem() const {
    return selectedIndex_ < subItems_.size() ? subItems_[selectedIndex_].get() : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= subItems_.size()) return;
    if (shown_ && index == selectedIndex_) return;
    // No cleanup: the sub-item comes back later and keeps its actions and timers. subItems_ holds
    // a reference, so it survives the removal.
    removeChildByTag(kShownItemTag, false);
    selectedIndex_ = index;
    shown_ = true;
    MenuItem* item = subItems_[index].get();
    addChild(item, 0, kShownItemTag);
    const Size size = item->getContentSize();
    setContentSize(size);
    item->setPosition(Point(size.width / 2, size.height / 2));
}

void MenuItemToggle::activate() {
    if (!enabled_) return;
    // Wraps around: with three sub-items, index 2 becomes (2 + 1) % 3 = 0. The callback already
    // sees the new index.
    if (!subItems_.empty()) setSelectedIndex((selectedIndex_ + 1) % static_cast<unsigned>(subItems_.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = selectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = selectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Hidden sub-items are updated as well, so they have the right state when their turn comes.
    for (const RefPtr<MenuItem>& item : subItems_) item->setEnabled(enabled);
}

}  // namespace eng
