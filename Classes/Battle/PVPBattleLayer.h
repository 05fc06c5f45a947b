#pragma once
// The screen of a real-time duel between two players. The duel is resolved by the real-time
// server; this screen keeps its own copy (DuelModel) only to show it: both heroes with their
// bars, the cards of both sides in hand, on the field and in the graves, the counters, the
// buttons. It is opened by scene(setup) for a general duel (the opponent reply), an advanced
// duel (the enlarged round-0 message) or a resumed one, and leaves for the duel hall.
#include <memory>
#include <string>
#include <vector>

#include "Battle/BattleProps.h"
#include "Battle/DuelModel.h"
#include "Battle/DuelTexts.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class Scene;
}
class BattleBackdropPanel;
class BattleCardLayer;
class BattleHeroPanel;
class DuelControlPanel;
class DuelFieldPanel;
class DuelHeadPanel;
class DuelPlayback;
class DuelTouchPanel;
class DuelTreasureIcons;

class PVPBattleLayer : public eng::Layer, public PropsHost {
public:
    static constexpr int kOwnHeadTag = 60;
    static constexpr int kRivalHeadTag = 70;
    static constexpr int kFirstMarkTag = 8;  // its z-order; the mark has no tag of its own
    static constexpr int kWaitingTag = 9999;
    static constexpr int kPopupSenderTag = 789;
    static constexpr int kOpponentHeadDefault = 101;
    static constexpr int kGeneralLevelDefault = 50;
    static constexpr float kPlaySpeed = 1.5f;
    // Where a card goes when it is created.
    enum Where { kIntoHand = 1, kOntoField = 2, kIntoGrave = 3 };

    static eng::Scene* scene(eng::Dictionary* setup);
    static PVPBattleLayer* create(eng::Dictionary* setup);
    ~PVPBattleLayer() override;
    const char* describe() const override { return "PVPBattleLayer"; }

    // ---- Set-up ----
    bool initDate(eng::Dictionary* setup);
    void initLayer(eng::Dictionary* opponent);
    // The first mover's mark ("game.takingPos", "game.takingCardPos", the resume snapshot).
    void getFightFirst(eng::Dictionary* params);
    void getFightFirst(eng::Dictionary* params, bool atOnce);

    // ---- Leaving ----
    void runAwayCallback(eng::Object* sender);
    void emptyBack(eng::Object* sender);
    void getResultCallBack(eng::Dictionary* reply);
    static void randReset();

    // ---- Buttons, heads, counters ----
    void menuEnbale(int menuTag, bool on);
    void setProgressTimerStatus(bool own, int seconds);
    void setAutoMenuDisplay(bool autoOn);
    void setRoundDataAndDisplay(int round);
    void updateStackCount(bool own);
    void updateGraveCardCount(int count, bool own);
    void updateCampCardEnable();
    // Both heroes' bars and labels from the model.
    void refreshBlood();
    void powerUpdate();

    // ---- Cards ----
    // A card of the side's draw pile, created into the hand, onto the field at a slot or into
    // the grave; null (logged) when the pile holds no card of that id.
    BattleCardLayer* createCard(int cardId, int where, bool own, int slot);
    void initCards(eng::Dictionary* params);
    void addCardToCampField();
    BattleCardLayer* cardNode(bool own, int typeId) const;
    // A soul card called up by a treasure: its face, off the field, for the replay to move in.
    void createSoulCard(bool own, int typeId);
    // Each hand card to its hand slot in 0.2 s (closing the gaps).
    void layOutHands();
    void setCardFront(bool own) { (void)own; layOutHands(); }

    // ---- The round cycle ----
    // Replays a round's record; without one installed a round ends at once (roundAgain).
    class RoundPlayer {
    public:
        virtual ~RoundPlayer() = default;
        virtual void play(PVPBattleLayer& duel, const duel::RoundRecord& record) = 0;
    };
    void setRoundPlayer(RoundPlayer* player) { roundPlayer_ = player; }

    void getBattleDateFromServer(eng::Dictionary* params);
    // ---- Resuming ----
    void sendReconnectRequire();
    // Rebuilds both sides from a snapshot ("embattleInfo"); a second one replaces the first.
    void reconnect(eng::Dictionary* params);
    void getReadyDate(eng::Dictionary* params);
    void userBattlePropsCallBack(eng::Dictionary* params);
    void menuCallback(eng::Object* sender);
    void readyUpdate(float dt);
    void packageEmbattleDateToServer();
    // The DuelEmbattle text of this round: used treasures "@" cards placed this round.
    std::string embattleOfRound() const;
    void checkBattleCard(const std::vector<std::pair<int, int>>& accepted);
    void setBattleLightStatus(bool on);
    void setDateToNormalStauts();
    void setDateToBattleStatus();
    void roundAgain();
    void battleOver();
    void changeBattleStyle(int style);
    // A hand card of the side onto a box of its own side (1-6); false (logged) when it is not
    // in the hand or the box is taken.
    bool placeCard(bool own, int typeId, int box);
    const duel::RoundRecord& roundRecord() const { return roundRecord_; }
    bool readyPressedThisRound = false;
    bool resultShown = false;

    // ---- Touch and placement ----
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override;
    DuelTouchPanel& touchPanel() { return *touch_; }
    // Lays out both hands for a new round: hand tags, places and costs.
    void addCard();
    // A hand card onto a box by the server's word (rival, auto, or placed for the player).
    void addCardToBattleField(int cardId, int slot, bool own);
    static eng::RefPtr<eng::Dictionary> emBattleDicSet(int player, int cardId, int cardTag);
    // The own hand rebuilt from the cards standing at tags 21 to 25, in tag order.
    void resetCardPosInCamp();
    void introduceCard(eng::Object* sender);
    void touchCallback(eng::Object* sender);
    // What the touch panel asks of the screen.
    DuelFieldPanel& fieldPanel() const { return *field_; }
    eng::Point slotPoint(int tag) const;
    int handCostOf(int typeId) const;
    void placeByTouch(int typeId, int box);
    void withdrawCard(int typeId);
    bool carriesTreasure(int typeId) const;
    void ownSideChanged();
    // A tap on a card while a treasure is aimed: own or rival card, a hand card or not; the
    // field card under the finger (0 none), or the hand card.
    void aimedTap(bool own, bool inHand, int typeId);

    // ---- Treasures ----
    // The chooser of the duel, over the screen.
    void openTreasureChooser();
    std::vector<int>& usedTreasureIds() override { return pickedProps; }
    // The revival treasure is checked after the pick (a refused pick then does not count).
    std::string revivalRefusal() const override { return ""; }
    void afterUseProp(eng::Object* sender) override;
    static bool isQuickProp(int propId);
    void usingQuickPropCallback(int propId);
    void initUseChooseProp(int propId);
    void usingPropBox(const std::string& text, float cancelOffset);
    void battleProp(int propId);
    void makeSureUseProp(eng::Object* sender);
    void giveUpUseProps(eng::Object* sender);
    void usingChoosePropCallback(int propId);
    // A treasure's immediate boost of the own card with the tag (box) during placing.
    void playPropAction(int cardTag, int attackAdd, int hpAdd, int propId);
    void addPropIdToArray(int propId, int index);
    // When a replay starts while a target is still being chosen: the aiming ends unused.
    void endAimingUnused();
    DuelTreasureIcons& treasureIcons() { return *icons_; }

    DuelModel& model() { return model_; }
    const DuelModel& model() const { return model_; }
    eng::Node* battleField() const;
    DuelControlPanel& controls() { return *controls_; }

    // Members of the screen's state besides the model.
    int usingPropId = 0;
    bool canPlace = true;
    int propTargetTag = 10;
    float playSpeed = 1.0f;
    int battleStyle = 0;  // 0 manual, 1 auto fight, 2 instant
    bool styleChangeable = true;
    bool handMoved = false;
    int lastTType = 0;
    bool isPlaying = false;
    bool autoShown = false;
    bool inPlacing = true;
    bool mayReady = true;
    bool acceptsRound = true;
    int idleRounds = 0;
    int rivalBloodStart = 0;
    std::string embattleText;
    eng::RefPtr<eng::Dictionary> duelResult = eng::Dictionary::create();
    std::vector<int> pickedProps;  // the treasures picked in this duel, one entry a pick
    eng::RefPtr<eng::Array> usedProps = eng::Array::create();

private:
    PVPBattleLayer() = default;
    void readSetup(eng::Dictionary* setup);
    eng::Dictionary* opponentOf(eng::Dictionary* setup);
    void takeGeneralLevels(const eng::Dictionary* opponent);
    void placeFirstMark(int seat, bool atOnce);
    void dealEmbattle(const std::string& text);
    void showCard(BattleCardLayer* face, const DuelCard& card, DuelZone zone, bool own);
    static void playBoardMusic();

    DuelModel model_;
    std::unique_ptr<BattleBackdropPanel> backdrop_;
    std::unique_ptr<DuelFieldPanel> field_;
    std::unique_ptr<BattleHeroPanel> ownHero_, rivalHero_;
    std::unique_ptr<DuelHeadPanel> ownHead_, rivalHead_;
    std::unique_ptr<DuelControlPanel> controls_;
    eng::RefPtr<eng::Array> ownCards_ = eng::Array::create();
    eng::RefPtr<eng::Array> rivalCards_ = eng::Array::create();
    eng::RefPtr<eng::Dictionary> setup_;
    eng::Node* firstMark_ = nullptr;
    RoundPlayer* roundPlayer_ = nullptr;
    std::unique_ptr<DuelPlayback> playback_;
    std::unique_ptr<DuelTouchPanel> touch_;
    std::unique_ptr<DuelTreasureIcons> icons_;
    duel::RoundRecord roundRecord_;
    void unpackEmbattleDateFromServer(eng::Dictionary* params);
    void applyStartBonuses(const std::string& handleCard);
    void applyPlacements(const std::string& handleCard);
    void restartCountdown();
    void returnToHand(DuelCard& card);
    void wireFaceButton(BattleCardLayer* face, bool own);
    void clearForSnapshot();
    std::string rebuildSide(int seat, const std::string& section);
    void startReplay();
    void shadeFields(bool ownSide, bool rivalSide);
    void expireIcons();
    void heal(DuelCard& card, BattleCardLayer& face);
    void addTreasureIcon(int propId, BattleCardLayer* face);
};
