#pragma once
// The duel ranking popup of the duel hall: three tabs (types 10, 20 and 30, ranked as the
// server defines them), each asking the real-time server once per change of tab, and the
// list of 150-point rows with the player's own row marked and brought into view.
#include "Other/MyScrollViewDelegate.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"

class FightRank : public eng::Layer, public MyScrollViewDelegate {
public:
    static constexpr int kTabTags[] = {10, 20, 30};
    static constexpr int kListViewTag = 1;

    static FightRank* create();
    bool init() override;
    ~FightRank() override;
    const char* describe() const override { return "FightRank"; }

    // A tab: shown as selected; a tab other than the current one asks for its ranking.
    void requestData(eng::Object* sender);
    void closeButtonAfter(eng::Object* sender);
    // "room.getFighterRank" (the whole event).
    void rankDateCallBack(eng::Dictionary* event);

    int currentType() const { return currentType_; }
    // The shown list's view, null while the list is empty.
    eng::Node* listView() const;

    void scrollViewDidScroll(MyScrollView*) override {}
    void scrollViewDidZoom(MyScrollView*) override {}
    void scrollViewMoveOver(MyScrollView*) override {}

private:
    void addRow(eng::Node* content, const eng::Dictionary* ranker, float y, bool own) const;

    eng::Layer* container_ = nullptr;
    eng::Menu* tabs_ = nullptr;
    int currentType_ = 0;
};
