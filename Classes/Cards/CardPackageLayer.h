#pragma once
// The deck editor: the player's five decks, the one on screen shown as a row of card heads over
// the card chooser (browse mode), the deck switch, and the save of all five decks. Edits stay
// in the working decks until the save's reply arrives; leaving drops them. The heavy second
// stage (chooser, deck table, buttons) runs after the scene switch's texture purge.
#include <vector>

#include "Cards/CardChooserHost.h"
#include "Cards/WorkingDecks.h"
#include "engine/core/Layer.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace eng {
class LabelTTF;
class MenuItemImage;
class Scene;
class Sprite;
class TableView;
}  // namespace eng

class CardScrollLayer;

class CardPackageLayer : public eng::Layer,
                         public CardChooserHost,
                         public eng::TableViewDataSource,
                         public eng::TableViewDelegate {
public:
    static constexpr int kCopperLabelTag = 201;
    static constexpr int kFirstElementLabelTag = 202;  // metal; wood, water, fire, earth follow
    static constexpr int kDeckNameTag = 701;
    static constexpr int kSaveShadeTag = 702;
    static constexpr int kHeadTag = 9999;
    static constexpr int kPopupTag = 8888;
    static constexpr int kCardScreenZ = 10;
    static constexpr int kTutorialZ = 100;
    // The tutorial's save step, and the step a successful save moves it to.
    static constexpr int kTutorialSaveStep = 26;
    static constexpr int kTutorialAfterSaveStep = 28;

    static eng::Scene* scene();
    static CardPackageLayer* create();
    ~CardPackageLayer() override;
    const char* describe() const override { return "CardPackageLayer"; }

    // The second stage, once: the listener's deferred step runs it while the chooser is missing.
    void delayInit();
    bool delayInitDone() const { return delayInitDone_; }

    // ---- The chooser's host ----
    Role chooserRole() const override { return Role::DeckEditor; }
    int deckSize() const override { return workingDecks_.size(editedDeck_); }
    void enableSaveButton() override;
    // Adds the owned card to the front of the edited deck (at its end during the tutorial), or
    // removes the deck's last entry of it; the deck table and the count follow.
    void groupAddCard(int baseId, bool add) override;
    void setSaveButtonShade(bool shade);

    // Re-reads copper and the five element stocks into their labels.
    void refreshCoinLabel();
    // The reply of "card!setFightCards": the working decks become the player's decks.
    void saveCardCallBack(eng::Dictionary* reply);
    void seveCard(eng::Object* sender);
    void closeLayer(eng::Object* sender);
    void selectCardGroupAddLayer(eng::Object* sender);
    void selectCardGroup(eng::Object* sender);
    void removePopLayer(eng::Object* sender);

    // ---- Deck table ----
    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;

    // ---- Read by the card screens and tests ----
    int editedDeck() const { return editedDeck_; }
    std::vector<int> editedDeckIds() const { return workingDecks_.baseIds(editedDeck_); }
    const WorkingDecks& workingDecks() const { return workingDecks_; }
    CardScrollLayer* chooser() const { return chooser_; }
    eng::TableView* deckTable() const { return deckTable_; }
    // The save and close buttons, which the tutorial presses too.
    eng::MenuItemImage* saveButton() const { return saveButton_; }
    eng::MenuItemImage* closeButton() const { return closeButton_; }
    eng::LabelTTF* countLabel() const { return countLabel_; }
    eng::Node* tutorialOverlay() const { return tutorialOverlay_.get(); }
    void reloadDeckTable();

private:
    bool initEditor();
    void addStockLabels();
    void addChooser();
    void addButtons();
    void addDeckTable();
    void refreshCount();
    void showDeckName();
    void openCardScreen(const eng::Dictionary& card);
    void addTutorialOverlay();

    WorkingDecks workingDecks_;
    int editedDeck_ = 1;
    bool delayInitDone_ = false;
    CardScrollLayer* chooser_ = nullptr;
    eng::TableView* deckTable_ = nullptr;
    eng::MenuItemImage* saveButton_ = nullptr;
    eng::MenuItemImage* deckButton_ = nullptr;
    eng::MenuItemImage* closeButton_ = nullptr;
    eng::Node* saveShade_ = nullptr;
    eng::LabelTTF* countLabel_ = nullptr;
    eng::RefPtr<eng::Node> tutorialOverlay_;  // while a tutorial step runs
};
