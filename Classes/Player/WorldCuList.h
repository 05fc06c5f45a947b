/*
 * Declares a layer that is its own scroll view delegate and keeps the ranking as a mode, a page
 * number, an array of ranks and pointers to the nodes that show them. The scroll and zoom
 * callbacks have empty bodies, so scrollViewMoveOver is the one callback here that can react to
 * the list. Replies arrive as dictionaries through copperRankAccepts and getRewardDate, and the
 * const getters let a caller read the state without changing it.
 */
#pragma once
// The weekly copper ranking: the player's own place and income, the players ranked by the
// copper earned this week (around the player, or from the top), and the popup of the rewards
// by rank range.
#include "Other/MyScrollViewDelegate.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
class Node;
class Scene;
}

class WorldCuList : public eng::Layer, public MyScrollViewDelegate {
public:
    static constexpr const char* kListTag = "gu!listCopperRank";
    static constexpr const char* kAwardsTag = "gu!listCopperRankersAwards";
    // A new screen starts in mode 99, since mode_ is initialised with kAroundMe.
    static constexpr int kAroundMe = 99, kFromTop = 88;
    static constexpr int kRewardsTag = 1;
    static constexpr float kRetrySeconds = 3.0f;

    static eng::Scene* scene();
    static WorldCuList* create();
    bool init() override;
    void onEnter() override;
    ~WorldCuList() override;
    const char* describe() const override { return "WorldCuList"; }

    void myRankData();
    void copperRankData();
    void copperRankAccepts(eng::Dictionary* reply);
    void getRewardDate(eng::Dictionary* reply);
    void myListCallback(eng::Object* sender);
    void clickingTopButtonAfter(eng::Object* sender);
    void clickRankAwardsAfter(eng::Object* sender);
    void closeRankAwardsLayer(eng::Object* sender);
    void closeRewardLayer(eng::Object* sender);
    void closeButtonAfter(eng::Object* sender);

    void scrollViewDidScroll(MyScrollView*) override {}
    void scrollViewDidZoom(MyScrollView*) override {}
    void scrollViewMoveOver(MyScrollView* view) override;

    // ---- What the screen shows ----
    int mode() const { return mode_; }
    int visibleRows() const { return visibleRows_; }
    eng::Array* ranks() const { return ranks_.get(); }
    MyScrollView* view() const { return view_; }
    eng::LabelTTF* rankLabel() const { return rankLabel_; }
    eng::LabelTTF* incomeLabel() const { return incomeLabel_; }
    eng::Node* rewards() const;

private:
    void createCopperList();
    void addRow(eng::Node* content, const eng::Dictionary* row, int i, int count);
    void addTier(eng::Node* content, const eng::Dictionary* tier, int i);
    void sendRegistered(bool post, const std::string& body);

    int mode_ = kAroundMe;
    int page_ = 1;
    int visibleRows_ = 0;
    // Holds a reference, so the array stays alive while the screen uses it; ranks() returns null
    // until one is set.
    eng::RefPtr<eng::Array> ranks_;
    // Plain pointers that keep nothing alive: they start null, and the getters return null until
    // the nodes are built.
    MyScrollView* view_ = nullptr;
    eng::Node* content_ = nullptr;
    eng::LabelTTF* rankLabel_ = nullptr;
    eng::LabelTTF* incomeLabel_ = nullptr;
    bool leaving_ = false;
};
