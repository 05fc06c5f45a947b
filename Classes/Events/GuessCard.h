#pragma once
// Card betting: the server runs numbered periods; in each the player stakes gold on thirteen
// types describing a card about to be drawn (its element, its star class, its level range).
// When the betting time ends the screen plays the drawing and asks again; the server then shows
// the drawn card until the next period opens, and the screen marks the winning types. Winnings
// come by mail. Every period reply rebuilds the content layer and drops the pending stakes.
#include <string>

#include "Events/CardBetRules.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
class MenuItemImage;
class Scene;
}  // namespace eng

class GuessCard : public eng::Layer {
public:
    static constexpr int kContentTag = 50;
    static constexpr int kBetMenuTag = 187;
    static constexpr int kCountdownTag = 400;
    static constexpr int kDrawSpinTag = 402, kDrawLidTag = 401;
    static constexpr int kFrameTags[3] = {701, 702, 703};
    static constexpr int kMarkerBase = 1000;   // + button: the "added" marker
    static constexpr int kPlacedLabelBase = 100, kPendingLabelBase = 200;  // + button, on the button
    static constexpr int kFirstStakeTag = 301;
    static constexpr int kResetTag = 304, kBetTag = 305;
    static constexpr int kDrawnCardTag = 403;
    static constexpr int kWinningBase = 800;   // + button: the winning badge
    static constexpr int kJackpotBase = 900;   // + button: the winning frame loop

    static eng::Scene* scene();
    static GuessCard* create();
    bool init() override;
    ~GuessCard() override;
    const char* describe() const override { return "GuessCard"; }

    // ---- Requests (each registers the screen first) and replies ----
    void guessCardInfoRequests(float dt);
    void guessCardInfoCallBack(eng::Dictionary* reply);
    void guessCardBetCallBack(eng::Dictionary* reply);
    void listLastBetResultsCallBack(eng::Dictionary* reply);

    // ---- The one-second tick and the delayed ones ----
    void countdown(float dt);
    void addIfAwardPopBox(float dt);

    // ---- Buttons ----
    void clickGoldTypeMenuAfter(eng::Object* sender);
    void clickBetTypeMenuAfter(eng::Object* sender);
    void clickResetMenuAfter(eng::Object* sender);
    void clickBetMenuAfter(eng::Object* sender);
    void cardIntroduction(eng::Object* sender);
    void clickHelpMenuAfter(eng::Object* sender);
    void closeButtonAfter(eng::Object* sender);
    // No control calls these: the top-up screen and the close of a help layer.
    void clickRechargeAfter(eng::Object* sender);
    void deleteHelpLayer(eng::Object* sender);

    // ---- What the screen holds ----
    int stake() const { return stake_; }
    int stakeTag() const { return stakeTag_; }
    int pendingTotal() const { return CardBetRules::sum(pending_); }
    int pending(int button) const { return pending_[index(button)]; }
    int placed(int button) const { return placed_[index(button)]; }
    int secondsLeft() const { return countdown_; }
    bool drawPhase() const { return drawPhase_; }
    eng::Layer* content() const { return content_; }
    eng::MenuItemImage* betButton(int button) const;
    eng::MenuItemImage* stakeButton(int tag) const;

private:
    static std::size_t index(int button) { return static_cast<std::size_t>(button - 1); }
    void send(const char* tag, bool isPost, const std::string& body = std::string());
    bool periodFieldsPresent(const eng::Dictionary* reply) const;
    void addSelectionFrames();
    void addBetButtons(const CardBetRules::TypeRows& rows);
    void addStakeMenu();
    void showDrawPhase(const eng::Dictionary* reply);
    void showBetPhase(const eng::Dictionary* reply);
    void showWinners(const CardBetRules::Winners& winners);
    void startDrawing();
    void requestDrawLater();
    void setBetPicture(int button, bool placed);
    void showFrameAt(int button);
    void hideFrames();
    void resetPending();
    void updatePreviousBuyLabel();
    void setLabel(int tag, eng::Node* parent, const std::string& text);

    int stake_ = 10;
    int stakeTag_ = kFirstStakeTag;
    int countdown_ = 0;
    bool drawPhase_ = false;
    bool seenBets_ = false;
    bool repeatDraw_ = true;
    bool betAsked_ = false;  // a bet was sent and its reply not yet taken
    CardBetRules::PerType pending_{};
    CardBetRules::PerType placed_{};
    int drawnCard_ = 0, drawnLevel_ = 0, drawnHierarchy_ = 0;
    eng::Layer* content_ = nullptr;
};
