#pragma once
// The chooser's filter popup: element, star, formation-group and skill buttons that tick values
// in the chooser's four filter sets, the count of owned cards that pass them, and the confirm,
// reset and outside items that close it (the chooser decides what each closing does).
#include "engine/base/Geometry.h"
#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
}

class CardScrollLayer;

class CardFilterPopup : public eng::Layer {
public:
    static constexpr int kOutsideTag = 1;
    static constexpr int kConfirmTag = 2;
    static constexpr int kBoxTag = 702;
    static constexpr int kCountTag = 703;
    static constexpr int kResetTag = 701;
    static constexpr int kGroupListTag = 400;
    static constexpr int kSkillListTag = 401;
    // Check marks are tagged value + these, one base per set.
    static constexpr int kMarkBase[4] = {1000, 2000, 3000, 4000};

    // `filterButton` is where the chooser's filter button stands; the box opens beside it.
    static CardFilterPopup* create(CardScrollLayer* chooser, const eng::Point& filterButton);
    const char* describe() const override { return "CardFilterPopup"; }

    void onChooseProperty(eng::Object* sender);
    void onChooseStar(eng::Object* sender);
    void onChooseEmbattle(eng::Object* sender);
    void onChooseSkill(eng::Object* sender);
    void emptyCallback(eng::Object*) {}

private:
    bool initPopup(CardScrollLayer* chooser, const eng::Point& filterButton);
    void addBox(const eng::Point& filterButton);
    void addValueColumns();
    void addGroupList();
    void addSkillList();
    eng::Node* valueButton(const char* folder, int index, int value, int set, void (CardFilterPopup::*onChoose)(eng::Object*));
    void setFilter(int set, eng::Object* sender);
    void refreshFilterNum();

    CardScrollLayer* chooser_ = nullptr;  // the popup's parent
    eng::Node* box_ = nullptr;
    eng::LabelTTF* count_ = nullptr;
};
