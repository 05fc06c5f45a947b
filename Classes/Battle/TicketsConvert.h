#pragma once
// The ticket exchange of the duel hall: the player's treasures of star 1 and 2 in a paged
// 3 x 3 grid, each turned into duel entry tickets by 1, 10 or 100 pieces.
#include "Other/MyScrollViewDelegate.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
}

class TicketsConvert : public eng::Layer, public MyScrollViewDelegate {
public:
    static constexpr int kTicketLabelTag = 456;
    static constexpr int kGridTag = 789;
    static constexpr int kContentTag = 999;
    static constexpr int kCountLabelBase = 10000;
    static constexpr int kDialogTag = 123;

    static TicketsConvert* create();
    bool init() override;
    ~TicketsConvert() override;
    const char* describe() const override { return "TicketsConvert"; }

    // "room.exchangeTicket" (the whole event).
    void exchangeRequestCompleteCallBack(eng::Dictionary* event);

    // ---- Buttons ----
    void clickProductButtonAfter(eng::Object* sender);
    void clickExchangeButtonAfter(eng::Object* sender);
    void clickExchangeRequest(eng::Object* sender);
    // Close: the hall's panel shows the new tickets, then the popup goes.
    void deleteParentClassLayer(eng::Object* sender);
    void closeExchangeLayer(eng::Object* sender);

    // (Re)builds the grid from the exchangeable list.
    void cteateScrollViewTalisman();

    void scrollViewDidScroll(MyScrollView*) override {}
    void scrollViewDidZoom(MyScrollView*) override {}
    // Pages the grid.
    void scrollViewMoveOver(MyScrollView* view) override;

    eng::Array* exchangeable() const { return exchangeable_.get(); }
    int chosen() const { return chosen_; }
    int page() const { return page_; }

private:
    eng::Dictionary* chosenEntry() const;
    void showTickets(int tickets);

    int page_ = 0;
    int chosen_ = 0;
    int requested_ = 0;
    bool exchangeAsked_ = false;
    eng::RefPtr<eng::Array> exchangeable_;
    eng::LabelTTF* description_ = nullptr;
    eng::LabelTTF* name_ = nullptr;
    eng::LabelTTF* tickets_ = nullptr;
    eng::Node* gridMenu_ = nullptr;
};
