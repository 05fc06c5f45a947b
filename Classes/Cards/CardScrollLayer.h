#pragma once
// The list of the player's owned cards that every card-picking screen embeds: card faces eight
// to a page, scrolled sideways, filtered by element, star, formation group and skill, sorted by
// four keys, narrowed to the deck or to the cards ready to advance; the player hooks (chooses)
// cards under the host's rule and the host hears of every hook through CardChooserHost. The
// rules themselves live in CardListRules; this class keeps the nodes in step with them.
// It sends no requests.
#include <vector>

#include "Cards/CardListRules.h"
#include "Other/MyScrollViewDelegate.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
class MenuItemImage;
}  // namespace eng

class CardLayer;
class MyScrollView;

class CardScrollLayer : public eng::Layer, public MyScrollViewDelegate {
public:
    enum Mode { kBrowseMode = 1, kPickMode = 2 };
    // Tags of the chooser's own nodes.
    static constexpr int kFaceMenuTag = 1;     // the on/off-deck button's menu on a face
    static constexpr int kDeckButtonTag = 1;   // the on/off-deck button
    static constexpr int kViewMenuTag = 555;
    static constexpr int kFilterButtonTag = 1;
    static constexpr int kAdvanceButtonTag = 5;
    static constexpr int kDeckViewButtonTag = 6;
    static constexpr int kSortMenuTag = 705;
    static constexpr int kSortKeyButtonTag = 701;
    static constexpr int kSortDirectionButtonTag = 704;
    static constexpr int kPopupTag = 8888;
    static constexpr int kPopupZ = 10;

    // withDeckButtons: browse mode (a card touch opens the card screen, every face carries an
    // on/off-deck button); otherwise pick mode. startInDeckView presses the deck-view button.
    static CardScrollLayer* create(bool withDeckButtons, bool startInDeckView);
    ~CardScrollLayer() override;
    const char* describe() const override { return "CardScrollLayer"; }

    // Hooks exactly the cards of `ids` (number objects of baseIds), rebuilds the list and, out
    // of the deck view, keeps the scroll position. Answers the number of ids.
    int settingHookCard(eng::Array* ids);
    int settingHookCard(const std::vector<int>& ids);
    // Hooks or unhooks the face that holds the sender (its touch item or on/off-deck button).
    void selectCardHook(eng::Object* sender);
    // Rebuilds the shown list and the page container and scrolls to the start.
    void cardListIndex();
    // A card changed on another screen: its faces and the list's record of it follow (a
    // negative value stays as it was); a new grade rebuilds the advance-ready view when it is on.
    void refreshCard(int baseId, int level, int experience, int hierarchy, int soul);

    // ---- Read and set by hosts ----
    void setHost(CardChooserHost* host) { host_ = host; }
    void setShowHookedInDeckView(bool show) { rules_.showHookedInDeckView = show; }
    const std::vector<int>& hookedIds() const { return rules_.hookedIds(); }
    const std::vector<eng::RefPtr<CardLayer>>& allCards() const { return allCards_; }
    const std::vector<CardLayer*>& shownCards() const { return shownCards_; }
    MyScrollView* getScrollView() const { return scrollView_; }
    CardListRules& rules() { return rules_; }
    int currentPage() const { return currentPage_; }
    int mode() const { return mode_; }

    // ---- Scroll view ----
    void scrollViewDidScroll(MyScrollView* view) override;
    void scrollViewDidZoom(MyScrollView*) override {}
    void scrollViewMoveOver(MyScrollView*) override {}

    // ---- Touches ----
    void onTouchCard(eng::Object* sender);
    void onClickSelect(eng::Object* sender);
    void onClickRankType(eng::Object* sender);
    void onChooseRankType(eng::Object* sender);
    // The filter or sort popup is closing: by its confirm button (tag 2, the list is rebuilt),
    // its outside item (tag 1, the filter sets are emptied) or the sort popup's outside item.
    void removePopLayer(eng::Object* sender);
    void onClickResetFilter(eng::Object* sender);

    // The deck editor's save button is shaded while a popup is open.
    static void shadeDeckEditorSave(bool shade);

private:
    bool initChooser(bool withDeckButtons, bool startInDeckView);
    void addFrame();
    void addFaces();
    void addBars();
    void addViewButtons();
    void addSortButtons();
    void addCard(int page);
    void dropPage(int page);
    void layOutPage(int page);
    void showMark(CardLayer* face, bool hooked) const;
    void showCard(std::size_t shownPlace);
    std::size_t placeOf(const CardLayer* face) const;
    CardLayer* faceOfSender(eng::Object* sender) const;
    void setButtonImages(eng::MenuItemImage* button, const std::string& normal, const std::string& pressed) const;
    void toggleView(bool& view, eng::MenuItemImage* button, const char* const pictures[2]);

    int mode_ = kPickMode;
    CardListRules rules_;
    CardChooserHost* host_ = nullptr;
    MyScrollView* scrollView_ = nullptr;
    eng::Layer* container_ = nullptr;
    eng::Node* background_ = nullptr;
    std::vector<eng::RefPtr<CardLayer>> allCards_;
    std::vector<CardLayer*> shownCards_;       // faces in display order
    std::vector<std::size_t> shownPlaces_;     // their places in allCards_
    int currentPage_ = 0;
    eng::MenuItemImage* filterButton_ = nullptr;
    eng::MenuItemImage* advanceButton_ = nullptr;
    eng::MenuItemImage* deckViewButton_ = nullptr;
    eng::MenuItemImage* sortKeyButton_ = nullptr;
    eng::MenuItemImage* sortDirectionButton_ = nullptr;
};
