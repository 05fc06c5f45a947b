#pragma once
// Plays a round's recorded steps on the battle screen: every record of a step starts
// together, the step's last record starts the next step when its motion ends, and every
// motion runs inside a speed wrapper at the battle's playback speed. The playback keeps its
// own shown copies (card numbers, hero HP), so the screen catches up with the computed state
// only as the records play; the battle itself was decided when the records were made.
#include <functional>
#include <optional>
#include <vector>

#include "Battle/BattleActions.h"
#include "Battle/Rules/PlacementRecord.h"
#include "Battle/Rules/PlaybackRecord.h"
#include "engine/base/Geometry.h"

namespace eng {
class FiniteTimeAction;
class Node;
}  // namespace eng
class PlayedCardFace;

class BattlePlayback {
public:
    // A card's values the records are shown against.
    struct CardValues {
        int hp = 0;
        int attack = 0;
        int initialHp = 0;
        int initialAttack = 0;
    };
    // What the records address on the screen.
    struct Stage {
        eng::Node* layer = nullptr;  // hero heads 60/70, HP bars 103/105 and labels, MP labels 112/114, graves
        eng::Node* board = nullptr;  // every card face
        eng::Node* bannerLeft = nullptr;
        eng::Node* bannerRight = nullptr;
        eng::Size window;
        std::function<PlayedCardFace*(int instance)> face;
        std::function<std::optional<CardValues>(int instance)> card;
        std::function<void()> refreshCounters;
        std::function<void(bool isUser)> refreshPower;
        // The wait after the banners slide in, before the first step.
        float bannerWait = 1.0f;
    };
    enum class End { Finished, OwnHeroFell, OpponentHeroFell, Stopped };
    using Done = std::function<void(End)>;

    static constexpr float kNormalSpeed = 1.5f;
    static constexpr float kFastSpeed = 2.5f;

    explicit BattlePlayback(Stage stage);

    void setSpeed(float speed) { speed_ = speed; }
    float speed() const { return speed_; }
    void setShownHeroHp(int own, int opponent);
    void setShownPower(bool isUser, int mp, int mpMax);
    int shownHeroHp(bool isUser) const { return isUser ? ownShownHp_ : oppShownHp_; }
    // Where a card flying into its side's grave pile ends, in board points.
    eng::Point graveTarget(bool own) const;
    int actionIdx() const { return actionIdx_; }
    bool playing() const { return playing_; }

    // The banners slide in, and 1.0 s later the steps play one after another.
    void play(std::vector<battle::PlaybackStep> steps, Done done);
    // The round's placements, shown before its fight.
    void playPlacements(std::vector<battle::PlacementRecord> records, std::function<void()> done);
    // A surrender: nothing more plays.
    void stop();

    // Helpers the screen shares: colour of a card's numbers against its initial values.
    static eng::Color3B hpColour(int shownHp, int initialHp);

private:
    Stage stage_;
    BattleActions actions_;
    std::vector<battle::PlaybackStep> steps_;
    std::vector<battle::PlacementRecord> placements_;
    Done done_;
    std::function<void()> placementsDone_;
    float speed_ = kNormalSpeed;
    int actionIdx_ = 0;
    int placementIdx_ = 0;
    int ownShownHp_ = 0;
    int oppShownHp_ = 0;
    int shownMp_[2] = {0, 0};
    int shownMpMax_[2] = {0, 0};
    bool playing_ = false;
    bool stopped_ = false;

    void runBattleAction();
    void runEmBattleAction();
    void finish(End end);
    void startRecord(const battle::PlaybackRecord& record, bool last);
    void cardRecord(const battle::PlaybackRecord& record, bool last);
    void motion(PlayedCardFace& face, const battle::PlaybackRecord& record, bool last);
    void number(PlayedCardFace& face, const battle::PlaybackRecord& record, bool last);
    void treasureIcon(PlayedCardFace& face, int propId, bool last);
    void treasureEffect(PlayedCardFace& face, int code, bool last);
    void heroRecord(const battle::PlaybackRecord& record, bool last);
    void bloodRecord(const battle::PlaybackRecord& record, bool last);
    void powerRecord(const battle::PlaybackRecord& record, bool last);
    void bannerRecord(const battle::PlaybackRecord& record, bool last);
    void removeAnimate(int steps);

    // Runs the action on the node at the playback speed; the last record of a step chains
    // the next step after it. Without a node or an action the next step starts at once.
    void run(eng::Node* node, eng::FiniteTimeAction* action, bool last);
    void runThen(eng::Node* node, eng::FiniteTimeAction* action, std::function<void()> then, float speed);
    // The same for a picture that goes with its motion (aimed effects, name pictures).
    void runAndRemove(eng::Node* node, eng::FiniteTimeAction* action, bool last);
    void nextAtOnce(bool last);
    eng::Node* numberLabel(const char* format, int value, bool gain) const;
};
