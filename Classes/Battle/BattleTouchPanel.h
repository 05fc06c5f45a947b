#pragma once
// The battle board under the player's finger: the battle layer takes every touch as one
// swallowing delegate and hands it here. A touch that begins on an own hand card lifts it and
// lights the boxes it may enter; dragged into a box it is placed there (the rules decide), and
// a card placed this round is taken back by dragging it down. A tap shows a card's details,
// or, while a target treasure waits, chooses the card it is to act on. Every point is taken
// in the board's space, where the boxes and cards stand.
#include <functional>

#include "engine/base/Geometry.h"

namespace battle {
class Battle;
struct BattleCard;
}  // namespace battle
namespace eng {
class Node;
class Touch;
}  // namespace eng
class CardLayer;

class BattleTouchPanel {
public:
    static constexpr int kHighlightTag = 604;
    static constexpr int kNothing = 100;
    static constexpr int kOwnCard = 21;
    static constexpr int kOpponentCard = 22;

    // What the panel needs of the battle screen.
    struct Screen {
        battle::Battle* battle = nullptr;
        eng::Node* layer = nullptr;
        eng::Node* board = nullptr;
        std::function<CardLayer*(int instance)> face;
        std::function<bool()> mayAct;
        // The own hero's MP shown again, the hand's cards re-tested against it and the stack count.
        std::function<void()> ownSideChanged;
        std::function<void(int menuTag, bool enable)> enableMenu;
        std::function<void(int markTag, bool shown)> showMark;
        // Target mode is the battle's own state: the treasure waiting for a target (0 none),
        // and the choice of a card for it (field tag, or the picked hand card's tag), which
        // answers whether the card was taken and its confirm box opened.
        std::function<int()> treasureInUse;
        std::function<bool(int tag, bool pickedHandCard)> chooseTarget;
    };

    explicit BattleTouchPanel(Screen screen);

    bool ccTouchBegan(eng::Touch* touch);
    void ccTouchMoved(eng::Touch* touch);
    void ccTouchEnded(eng::Touch* touch);
    void ccTouchCancelled(eng::Touch* touch);

    // The blinking highlight of the own boxes a picked card may enter.
    void cardPlaceArea(bool show, bool canFly);
    // The hand closes up behind the cards that left it (the end of the placement playback).
    void setCardFront(bool isUser);

    int selection() const { return selection_; }
    bool moved() const { return moved_; }
    bool dragActive() const { return dragActive_; }

private:
    Screen screen_;
    eng::Point touchStart_;
    int selection_ = kNothing;
    int selectedInstance_ = 0;
    bool dragActive_ = false;
    bool moved_ = false;
    bool dragged_ = false;  // the picked card followed the finger in this touch

    eng::Point boardPoint(const eng::Touch* touch) const;
    bool hits(int instance, const eng::Point& point) const;
    int seenCardAt(bool isUser, const eng::Point& point) const;
    int fieldCardAt(bool isUser, const eng::Point& point) const;
    bool mayDrag(const battle::BattleCard& card) const;
    int tutorialStep() const;

    // The box whose drop area holds the point and which stands empty and open; 0 none.
    int dropBox(const eng::Point& point) const;
    void showCounterMarks(const battle::BattleCard& card, const eng::Point& point) const;
    void setKeSpVisible(bool show, int element, int boxTag) const;
    void showCloudLock(bool shown) const;

    void handCardEnded(const eng::Point& point);
    // Answers false when the handling of the touch ends with the tap.
    bool handCardTapped(CardLayer& face);
    void dropHandCard(const battle::BattleCard& card, CardLayer& face, const eng::Point& point);
    void placed(const battle::BattleCard& card, CardLayer& face, int box);
    void guideAfterPlacement(int box, CardLayer& face);
    void ownCardEnded(const eng::Point& point);
    void takeBack(const eng::Point& point);
    void opponentCardEnded(const eng::Point& point);
    int treasureInUse() const { return screen_.treasureInUse ? screen_.treasureInUse() : 0; }
    bool chooseTarget(int tag, bool pickedHandCard);

    void backToHand(const battle::BattleCard& card, CardLayer& face, float duration, bool thenTouchOn);
    static bool isTap(const eng::Point& from, const eng::Point& to, float within);
};
