/*
 * A button made of other buttons: its size and look come from the sub-item at the selected index.
 */
#pragma once
// A button that cycles through sub-items at every activation; it shows the selected one.
#include <vector>

#include "engine/core/MenuItem.h"

namespace eng {

class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* create(const std::vector<MenuItem*>& items, Callback callback = nullptr);
    const char* describe() const override { return "MenuItemToggle"; }

    void addSubItem(MenuItem* item);
    const std::vector<RefPtr<MenuItem>>& getSubItems() const { return subItems_; }
    MenuItem* selectedItem() const;
    unsigned getSelectedIndex() const { return selectedIndex_; }
    // Does nothing for an index past the end; the callback is not run.
    void setSelectedIndex(unsigned index);

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    // Holds references, since sub-items not on show have no parent to keep them alive.
    std::vector<RefPtr<MenuItem>> subItems_;
    unsigned selectedIndex_ = 0;
    // Tells "index 0 is attached" from "nothing attached yet".
    bool shown_ = false;
};

}  // namespace eng
