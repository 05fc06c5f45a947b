#pragma once
// The read-only popup that shows any card type: its big picture with level, attack and hit
// points, its grade badge, its description or its three skills with their level locks, and,
// for a card of a formation group, the button that opens the group's combination. A touch
// outside the panel closes it. It sends nothing and takes no slot.
#include <memory>

#include "Cards/CardDetailRules.h"
#include "Cards/CardWindow.h"
#include "engine/core/Layer.h"

namespace eng {
class Sprite;
}

class CardDetailLayer : public eng::Layer {
public:
    enum Page { kDescriptionPage = CardWindow::kDescriptionPage, kSkillPage = CardWindow::kSkillPage };
    static constexpr int kCombinationZ = 5;

    // Level 0 (and grade 0) shows the card as the table has it, both level skills locked.
    static CardDetailLayer* create(int cardId, int level, int hierarchy);
    ~CardDetailLayer() override;
    const char* describe() const override { return "CardDetailLayer"; }

    void closeLayer(eng::Object* sender);
    // Switches between the description and the skill page.
    void onClickInfo(eng::Object* sender);
    // Shows the touched skill's bubble, or hides the bubble when one is shown.
    void showSkillLayer(eng::Object* sender);
    // Opens the combination of the card's group over the popup.
    void selectCombMenu(eng::Object* sender);

    int page() const { return window_->page(); }
    int shownSkill() const { return window_->shownSkill(); }  // 0 none, 1 zero, 2 five, 3 ten
    const CardDetailRules::Detail& detail() const { return detail_; }

private:
    bool initDetail(int cardId, int level, int hierarchy);
    // The dim, the panel and its dialogs; returns the lower dialog, which the pages stand on.
    const eng::Sprite* addFrame();

    int cardId_ = 0;
    int level_ = 0;
    int hierarchy_ = 0;
    CardDetailRules::Detail detail_;
    std::unique_ptr<CardWindow> window_;
};
