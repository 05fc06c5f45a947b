#pragma once
// The card screen: one owned card laid over the screen that opened it: its picture with level,
// attack, hit points and grade badge, a two-page panel (the three skills or the description),
// the combination button of its group, and as the opener asks the advancement button with its
// soul bar, the level-up button with its experience bar and the put-on / take-off deck pair.
// A card advances here ("card!updateHierarchy"); it levels on the element upgrade screen, which
// this screen pushes and which hands every "card!updateCard" reply on to it.
#include <string>

#include <memory>

#include "Cards/CardDetailRules.h"
#include "Cards/CardWindow.h"
#include "Frame/NestedSlot.h"
#include "engine/base/Object.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class LabelAtlas;
class LabelTTF;
class MenuItemImage;
class MenuItemSprite;
class ProgressTimer;
class Sprite;
}  // namespace eng

class CardAdvancePanel;
class CardPackageLayer;

class CardsIntroduce : public eng::Layer {
public:
    enum Page { kDescriptionPage = CardWindow::kDescriptionPage, kSkillPage = CardWindow::kSkillPage };
    enum DeckState { kNoDeckButtons = 0, kInDeck = 1, kNotInDeck = 2 };
    static constexpr int kSoulBarTag = 5555;
    static constexpr int kAdvancePanelTag = 5566;
    static constexpr int kPutOnTag = 10;
    static constexpr int kTakeOffTag = 20;
    static constexpr int kPopupZ = 5;
    static constexpr const char* kAdvanceTag = "card!updateHierarchy";
    static constexpr const char* kTooFewSoulsText = "您当前灵石数量不够";

    static CardsIntroduce* create(int cardId, int level, int star, int experience, int hierarchy, bool withAdvance,
                                  int deckState, bool withLevelUp);
    ~CardsIntroduce() override;
    const char* describe() const override { return "CardsIntroduce"; }
    void onEnter() override;

    // The deck editor that opened the screen (not owned); its chooser and deck table follow.
    void setDeckHost(CardPackageLayer* host);

    // ---- Replies ----
    // "card!updateCard", from the router or handed on by the element upgrade screen.
    void upLevelCallBack(eng::Dictionary* reply);
    // "card!updateHierarchy".
    void jinJieCallBack(eng::Dictionary* reply);

    // ---- Buttons ----
    void cardQuitClose(eng::Object* sender);
    void onClickInfo(eng::Object* sender);
    void showSkillLayer(eng::Object* sender);
    void selectCombMenu(eng::Object* sender);
    void selectHieMenu(eng::Object* sender);
    void colseHie(eng::Object* sender);
    void useWanNeng(eng::Object* sender);
    void starJinJie(eng::Object* sender);
    void selectUpLevelMenu(eng::Object* sender);
    void shangXiaZhen(eng::Object* sender);
    // The advancement popup's button.
    void settingHie(eng::Object* sender);
    // The panel's counts; from 0 % when `fromZero`.
    void refreshData(bool fromZero);

    // ---- Read by tests and the host ----
    int cardId() const { return cardId_; }
    int level() const { return level_; }
    int experience() const { return experience_; }
    int hierarchy() const { return hierarchy_; }
    int deckState() const { return deckState_; }
    int page() const { return window_->page(); }
    int shownSkill() const { return window_->shownSkill(); }
    bool cardChanged() const { return cardChanged_; }
    float cardSouls() const { return cardSouls_; }
    int universalSouls() const { return universalSouls_; }
    float soulsNeeded() const { return soulsNeeded_; }
    bool usesUniversalSouls() const { return useUniversalSouls_; }
    eng::LabelAtlas* levelLabel() const { return window_->levelLabel(); }
    eng::LabelAtlas* attackLabel() const { return window_->attackLabel(); }
    eng::LabelAtlas* hpLabel() const { return window_->hpLabel(); }
    eng::ProgressTimer* experienceBar() const { return experienceBar_; }
    eng::ProgressTimer* soulBar() const { return soulBar_; }
    eng::Sprite* badge() const { return window_->badge(); }
    CardAdvancePanel* advancePanel() const;
    eng::MenuItemImage* putOnButton() const { return putOnButton_; }
    eng::MenuItemImage* takeOffButton() const { return takeOffButton_; }
    eng::MenuItemImage* advanceButton() const { return advanceButton_; }
    eng::MenuItemImage* levelUpButton() const { return levelUpButton_; }
    eng::MenuItemSprite* skillIcon(int slot) const { return window_->skillIcon(slot); }

private:
    bool initCard(int cardId, int level, int star, int experience, int hierarchy, bool withAdvance, int deckState,
                  bool withLevelUp);
    // The background, the close button and the decorations; returns the lower dialog, which
    // the pages stand on.
    const eng::Sprite* addFrame();
    void addAdvanceButton();
    void addLevelUpButton();
    void addDeckButtons();
    void showBadge();
    void showValues();
    void readOwnedSouls();
    void readUniversalSouls();
    void setUniversalSoulsOwned(int universal) const;
    void refreshChooserFace() const;
    void leaveSlot();
    CardPackageLayer* host() const { return deckHost_.get(); }

    int cardId_ = 0;
    int level_ = 0;
    int star_ = 0;
    int experience_ = 0;
    int hierarchy_ = 0;
    bool withAdvance_ = false;
    int deckState_ = kNoDeckButtons;
    int openingDeckState_ = kNoDeckButtons;
    bool withLevelUp_ = false;
    bool openedAtTopGrade_ = false;
    eng::WeakRef<CardPackageLayer> deckHost_;
    bool cardChanged_ = false;
    float cardSouls_ = 0;
    int universalSouls_ = 0;
    bool useUniversalSouls_ = false;
    float soulsNeeded_ = 0;
    int attackBase_ = 0;
    int hpBase_ = 0;
    CardDetailRules::Detail detail_;
    NestedSlot<CardsIntroduce> slot_;
    std::unique_ptr<CardWindow> window_;

    eng::ProgressTimer* experienceBar_ = nullptr;
    eng::ProgressTimer* soulBar_ = nullptr;
    eng::MenuItemImage* advanceButton_ = nullptr;
    eng::MenuItemImage* levelUpButton_ = nullptr;
    eng::MenuItemImage* putOnButton_ = nullptr;
    eng::MenuItemImage* takeOffButton_ = nullptr;
};
