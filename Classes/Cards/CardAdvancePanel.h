#pragma once
// The card screen's advancement panel: the card before its next grade, the current and next
// grade, the card's own souls, the tick box that adds the universal souls of its star, the two
// count labels and the bar, and the advance and close buttons. The card screen keeps the counts
// and says what the labels and the bar show; the panel only holds the nodes.
#include <string>

#include "engine/base/Object.h"
#include "engine/core/Layer.h"
#include "engine/core/MenuItem.h"

namespace eng {
class LabelTTF;
class MenuItemImage;
class ProgressTimer;
}  // namespace eng

class CardAdvancePanel : public eng::Layer {
public:
    using Callback = eng::MenuItem::Callback;
    struct Card {
        int cardId = 0;
        int level = 0;
        int star = 0;
        int hierarchy = 0;
        float souls = 0;
        float needed = 0;
    };
    struct Buttons {
        Callback advance;
        Callback close;
        Callback tick;
    };

    static CardAdvancePanel* create(const Card& card, Buttons buttons);
    const char* describe() const override { return "CardAdvancePanel"; }

    eng::MenuItemImage* advanceButton() const { return advanceButton_; }
    eng::MenuItemImage* closeButton() const { return closeButton_; }
    eng::MenuItemImage* tickBox() const { return tickBox_; }
    eng::LabelTTF* universalLabel() const { return universalLabel_; }
    eng::LabelTTF* ownLabel() const { return ownLabel_; }
    eng::LabelTTF* soulCountLabel() const { return soulCountLabel_; }
    eng::ProgressTimer* bar() const { return bar_; }

private:
    bool initPanel(const Card& card, Buttons buttons);
    void addFrame(const Card& card);
    void addGrades(const Card& card);
    void addButtons(Buttons& buttons);
    void addHead(const Card& card);
    void addTickBox(const Card& card, Callback tick);
    void addBar(const Card& card);

    eng::Node* back_ = nullptr;
    eng::Node* cardFrame_ = nullptr;
    eng::Node* head_ = nullptr;
    float gradesY_ = 0;
    int menuPriority_ = 0;
    eng::MenuItemImage* advanceButton_ = nullptr;
    eng::MenuItemImage* closeButton_ = nullptr;
    eng::MenuItemImage* tickBox_ = nullptr;
    eng::LabelTTF* universalLabel_ = nullptr;
    eng::LabelTTF* ownLabel_ = nullptr;
    eng::LabelTTF* soulCountLabel_ = nullptr;
    eng::ProgressTimer* bar_ = nullptr;
};
