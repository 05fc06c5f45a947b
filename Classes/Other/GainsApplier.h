#pragma once
// Applies a GainsDictionary to the player's data, key by key in the order of its box's
// variant, through the central listener's gain operations, and tells the box what to show:
// the reward icon cells (kind, count, id) in order, the cards new to the player, whether a new
// five-star card turns sharing on, and the player's level-up. The one place where reward keys
// are read; it knows nothing of nodes.
#include <vector>

#include "Other/GainsVariant.h"
#include "engine/base/Values.h"

class GainsApplier {
public:
    // A reward icon cell to make: RewardCellKind, count, id.
    struct Cell {
        int kind = 0;
        int count = 0;
        int id = 0;
        bool operator==(const Cell& o) const { return kind == o.kind && count == o.count && id == o.id; }
    };

    struct Outcome {
        std::vector<Cell> cells;
        // Card types the player did not own, in key order ("card", then "cards").
        std::vector<int> newCards;
        bool fiveStarNewCard = false;
        // Set when the experience was applied ("addedGuExp" present and the variant applies it).
        bool experienceApplied = false;
        int oldLevel = 0;
        int newLevel = 0;
        // A copy of the PlayerLevelUpRecord (its "getDic" included) when the level rose.
        eng::RefPtr<eng::Dictionary> levelUpRecord;
    };

    // Reward cell kinds (RewardCellKind).
    enum CellKind {
        kExperience = 1, kCopper = 2, kGold = 3, kVigour = 4, kElement = 5, kSpecialty = 6, kTreasure = 7,
        kCard = 8, kSoul = 9, kOwnedSoul = 10, kPvpPoints = 11, kZxzPoints = 12, kScore = 13,
    };

    // `context` is what the variant's rules look at: the box's title code (GainBoxTitle) or
    // its event number.
    GainsApplier(const GainsVariant& variant, int context) : variant_(variant), context_(context) {}

    // Applies every key present (null reads as empty) and answers what to show.
    Outcome apply(const eng::Dictionary* gains) const;

    // The feature that a rise from oldLevel to newLevel opens: the first of "jjcUnlockLv",
    // "fstUnlockLv", "zxzUnlockLv", "szkUnlockLv" (levels read from the help texts) with
    // oldLevel < L <= newLevel; 0 when none.
    static int unlockedFeatureLevel(int oldLevel, int newLevel, const eng::Dictionary* helpTexts);

    static constexpr int kTitleBoundaryStone = 4;
    static constexpr int kTitleSmallBox = 9;
    static constexpr int kFiveStars = 5;

private:
    void applyKey(GainKey key, const eng::Dictionary& gains, Outcome& out) const;
    void applyCopper(const eng::Dictionary& gains, Outcome& out) const;
    void applyGold(const eng::Dictionary& gains, Outcome& out) const;
    void applyElements(const eng::Dictionary& gains, Outcome& out) const;
    void applyRobbedSpecial(const eng::Object* value, Outcome& out) const;
    void applySupSpecial(int specialtyId, Outcome& out) const;
    void applyTreasure(int treasureId, Outcome& out) const;
    void applyTreasureList(const eng::Object* value, Outcome& out) const;
    void applyCard(const eng::Dictionary& entry, Outcome& out) const;
    void applySoul(const eng::Dictionary& entry, Outcome& out) const;
    void applyCardList(const eng::Object* value, Outcome& out) const;
    void applyExperience(const eng::Dictionary& gains, Outcome& out) const;
    void putDiceTreasureInUse(int treasureId) const;

    const GainsVariant& variant_;
    const int context_;
};
