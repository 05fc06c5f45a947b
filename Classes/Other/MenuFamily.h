#pragma once
// The creation family that every menu variant offers, written once: an empty menu, a list of
// items (ended by the first null), one item, or an engine array of items. Each builds, inits
// and autoreleases the menu; null when the layer cannot be initialised.
#include <vector>

#include "Other/VisibleRectMenu.h"

template <class Self>
class MenuFamily : public VisibleRectMenu {
public:
    static Self* create() { return build<Self>(std::vector<eng::MenuItem*>{}); }
    template <class... Rest>
    static Self* create(eng::MenuItem* first, Rest... rest) {
        return build<Self>(std::vector<eng::MenuItem*>{first, rest...});
    }
    static Self* createWithItem(eng::MenuItem* item) { return build<Self>(std::vector<eng::MenuItem*>{item}); }
    static Self* createWithItems(const std::vector<eng::MenuItem*>& items) { return build<Self>(items); }
    static Self* createWithArray(const std::vector<eng::MenuItem*>& items) { return build<Self>(items); }
    static Self* createWithArray(eng::Array* items) { return build<Self>(items); }
};

// The variants that take touches at the list priority 1 whatever the layer's own priority, so
// that the scroll view around them (0, or -2) always sees a touch first.
template <class Self>
class ListPriorityMenu : public MenuFamily<Self> {
public:
    static constexpr int kPriority = 1;

protected:
    int dispatchPriority() const override { return kPriority; }
};
