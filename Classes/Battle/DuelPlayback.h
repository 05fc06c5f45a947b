#pragma once
// The duel's replay of a round: the placements of both players first, then the round's steps,
// built from its record by DuelRoundEvents and played by the card battle's player at the
// duel's speed. When the steps are done the round ends (roundAgain); a hero whose shown hit
// points reach 0 ends the duel (battleOver, once).
#include <memory>
#include <vector>

#include "Battle/PVPBattleLayer.h"
#include "Battle/Rules/PlacementRecord.h"
#include "Battle/Rules/PlaybackRecord.h"

class BattlePlayback;

class DuelPlayback : public PVPBattleLayer::RoundPlayer {
public:
    // The screen's nodes the records address: the layer (heads, bars, graves), its field.
    DuelPlayback(PVPBattleLayer& duel, eng::Node* bannerLeft, eng::Node* bannerRight);
    ~DuelPlayback() override;

    void play(PVPBattleLayer& duel, const duel::RoundRecord& record) override;

    // The placement queue of the round: own (player 1) and rival (player 0) cards placed this
    // round, by the order they stand on the field.
    static std::vector<battle::PlacementRecord> placements(const DuelModel& model);
    BattlePlayback& player() { return *player_; }
    const std::vector<battle::PlaybackStep>& lastSteps() const { return steps_; }

private:
    void playSteps(const duel::RoundRecord& record);

    PVPBattleLayer& duel_;
    std::unique_ptr<BattlePlayback> player_;
    std::vector<battle::PlaybackStep> steps_;
};
