#pragma once
// The card book: every card type of the card table, twelve heads a page, highest star first
// and grouped by element, owned cards in colour and the others grey, with five element
// filters; a touch opens the card's detail popup at the player's grade. Sends nothing.
#include <vector>

#include "Cards/IllustrationRules.h"
#include "Other/MyScrollViewDelegate.h"
#include "engine/core/Layer.h"

namespace eng {
class MenuItem;
class Scene;
}  // namespace eng

class IllustrationsCard : public eng::Layer, public MyScrollViewDelegate {
public:
    static constexpr int kFilterMenuTag = 900;
    static constexpr int kCardsMenuTag = 991;
    static constexpr int kScrollViewTag = 992;
    static constexpr int kContainerTag = 993;
    // The filter buttons: metal 999, wood 998, water 997, fire 996, earth 995.
    static constexpr int kMetalButton = 999, kEarthButton = 995;
    static constexpr int kDetailZ = 5;

    static eng::Scene* scene();
    static IllustrationsCard* create();
    bool init() override;
    ~IllustrationsCard() override;
    const char* describe() const override { return "IllustrationsCard"; }

    // 0.1 s after init: the full list.
    void cardList(float dt);
    void creatingCardsList(const std::vector<BookEntry>& list);
    void clickingElementButtonAfter(eng::Object* sender);
    void clickingHeadButtonAfter(eng::Object* sender);
    void clickingBlankButtonAfter(eng::Object* sender);
    void closeButtonAfter(eng::Object* sender);

    void scrollViewDidScroll(MyScrollView*) override {}
    void scrollViewDidZoom(MyScrollView*) override {}
    void scrollViewMoveOver(MyScrollView* view) override;

    const CardBookLists& entries() const { return lists_; }
    int activeFilter() const { return activeFilter_; }
    int selectedCardId() const { return selectedCardId_; }
    int cardPage() const { return cardPage_; }
    MyScrollView* list() const;
    eng::MenuItem* filterButton(int tag) const;
    eng::MenuItem* headButton(int cardId) const;

private:
    const std::vector<BookEntry>* listForButton(int tag) const;
    void addHead(const BookEntry& entry, const eng::Point& cell, eng::Node* container, eng::Node* menu);

    CardBookLists lists_;
    int activeFilter_ = 0;
    int selectedCardId_ = 0;
    int cardPage_ = 0;
    eng::MenuItem* closeButton_ = nullptr;
};
