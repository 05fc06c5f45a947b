#pragma once
// The pre-duel hand of a general duel: both players, the dealt cards in a paged list, the
// replacement of one chosen card or of the whole hand for gold, the ready marks and the
// placing countdown. When both seats are ready it asks for the opponent's details and opens
// the duel screen with them. Its commands go to the duel room; the replies come back through
// the real-time routes while the screen is registered.
#include "Other/MyScrollViewDelegate.h"
#include "engine/base/Geometry.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class MenuItemImage;
}  // namespace eng

class MyScrollView;

class ReadyBattle : public eng::Layer, public MyScrollViewDelegate {
public:
    static constexpr int kHeaderTag = 110;
    static constexpr int kGoldLabelTag = 234;
    static constexpr int kOnePriceTag = 123;
    static constexpr int kOwnReadyTag = 567;
    static constexpr int kRivalReadyTag = 678;
    static constexpr int kCountdownTag = 345;
    static constexpr int kReplaceAllTag = 999;
    static constexpr int kReplaceOneTag = 888;
    static constexpr int kMarkTag = 555;
    static constexpr int kReadySeatState = 3;
    static constexpr int kBothReady = 3;

    // setup {"userScores", "time"}: "time" is the placing countdown in seconds.
    static ReadyBattle* create(eng::Dictionary* setup);
    ~ReadyBattle() override;
    const char* describe() const override { return "ReadyBattle"; }

    // ---- Buttons ----
    void selectCardAfter(eng::Object* sender);
    void replaceCardsButtonAfter(eng::Object* sender);
    void chooseCardsEndEnterBattle(eng::Object* sender);
    void menuCloseCallback(eng::Object* sender);

    // ---- Replies ----
    void replaceCardsCallBack(eng::Dictionary* event);
    void readyEnterBattleSnatchFirstAttack(eng::Dictionary* event);
    void getHostilityInfo(eng::Dictionary* params);

    // ---- Building ----
    void creatingCardsScroll();
    void showingHimselfWithOpponent();

    void scrollViewDidScroll(MyScrollView*) override {}
    void scrollViewDidZoom(MyScrollView*) override {}
    void scrollViewMoveOver(MyScrollView* view) override;

    int selectedIndex = -1;
    eng::Point selectedPos;
    int replaceCount = 0;
    float pageOffset = 0;
    eng::Node* cardsLayer = nullptr;
    eng::MenuItemImage* readyButton = nullptr;

private:
    bool initWithSetup(eng::Dictionary* setup);
    void addCountdown(float seconds);
    void addPlayer(eng::Dictionary* record, bool own);
    // The face of list entry i at its place in the list, its button choosing it.
    void addCardFace(eng::Dictionary* entry, int index, const eng::Point& at, float scale);
    void resizeList(float height);
    void showGold();
    int dealtCount() const;

    MyScrollView* scroll_ = nullptr;
    // Both ready, and the duel opened: each once, whatever the server repeats.
    bool opponentAsked_ = false;
    bool duelOpened_ = false;
};
