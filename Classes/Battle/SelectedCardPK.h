#pragma once
// The card picking of an advanced duel: the server lays out a shared pool and the two players
// take turns picking from it; the own picks become the own duel deck (UserInfo::duelPickList),
// the opponent's are shown beside his head. A fresh picking starts with the first-mover wheel,
// which says who picks first; a resumed one (after a reconnection) restores both lists, the
// turn and the time left. The server's first round replaces the scene with the duel.
#include <string>

#include "Battle/CardPickRules.h"
#include "Other/MyScrollViewDelegate.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

class MyScrollView;

namespace eng {
class Menu;
class MenuItem;
class ProgressTimer;
}  // namespace eng

class SelectedCardPK : public eng::Layer, public MyScrollViewDelegate {
public:
    static constexpr int kWheelZ = 999;
    // Where the hall shows a picking resumed after a reconnection.
    static constexpr int kResumedHallZ = 77;
    static constexpr int kPoolZ = 5;
    static constexpr int kTakenMarkTag = 1000;  // plus the card's position
    // The turn before the first pick: a 6 s pause, then 15 s to pick.
    static constexpr float kFirstTurnDelay = 6;
    static constexpr float kFirstTurnSeconds = 15;
    static constexpr int kSlidePicks = 15;
    static constexpr const char* kOpponentPicking = "对手选牌中...";

    // param: the reply's {"cmd", "params"}.
    static SelectedCardPK* create(eng::Dictionary* param);
    ~SelectedCardPK() override;
    const char* describe() const override { return "SelectedCardPK"; }

    void selectCardAfter(eng::Object* sender);
    // The answer of "game.chooseCard" (the whole real-time event).
    void selectCardCallBack(eng::Dictionary* event);
    // The first-mover wheel's answer: the seat that picks first.
    void WaitPlayersChooseCardProcess(int seat);
    // The resume step: {"curChooserId", "clockRemainTime"}.
    void deleteAlreadyChooseCards(eng::Dictionary* dict);
    void obstructButtonAfter(eng::Object* sender);

    void createSlideCard(eng::Array* cards);
    void createSelfChooseCardsScrollView();
    void createRivalChooseCardsScrollView();

    void scrollViewDidScroll(MyScrollView*) override {}
    void scrollViewDidZoom(MyScrollView*) override {}
    void scrollViewMoveOver(MyScrollView*) override {}

    int mySeat() const { return mySeat_; }
    int pickCount() const { return pickCount_; }
    eng::Array* poolCards() const { return poolCards_.get(); }
    eng::Array* rivalPicks() const { return rivalPicks_.get(); }
    MyScrollView* poolView() const { return poolView_; }
    MyScrollView* ownListView() const { return ownList_; }
    MyScrollView* rivalListView() const { return rivalList_; }
    eng::ProgressTimer* ownBar() const { return ownBar_; }
    eng::ProgressTimer* rivalBar() const { return rivalBar_; }
    eng::MenuItem* blockingButton() const { return blocker_; }

private:
    bool initWith(eng::Dictionary* param);
    void addPlayerPanels(eng::Array* scores);
    // The pick lists, the blocking button over the pool and the two bars.
    void addTurnControls();
    void addBars();
    void restorePicks(eng::Dictionary* params);
    // Whose turn it is and how long it lasts: the blocking button and both bars follow.
    void setTurn(int chooserSeat, float seconds, float delay);
    // Marks the pool card at `index` taken and removes its face.
    void removeFromPool(std::size_t index);
    void drawPickList(MyScrollView* view, const eng::Array* picks);
    MyScrollView* addPickList(const eng::Point& at);

    int mySeat_ = 0;
    int pickCount_ = 0;
    eng::RefPtr<eng::Array> poolCards_;
    eng::RefPtr<eng::Array> rivalPicks_;
    cardpick::Pool pool_;
    MyScrollView* poolView_ = nullptr;
    MyScrollView* ownList_ = nullptr;
    MyScrollView* rivalList_ = nullptr;
    eng::ProgressTimer* ownBar_ = nullptr;
    eng::ProgressTimer* rivalBar_ = nullptr;
    eng::MenuItem* blocker_ = nullptr;
};
