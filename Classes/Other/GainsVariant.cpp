/*
 * Spells out, for four kinds of reward box, the keys to read in order and the rules that go with
 * them. An accessor builds its constant row on the first call and hands out a reference to it,
 * which GainsApplier keeps. The rows copy the order tables below, so an accessor must not be
 * called while other files' globals are still being constructed.
 */
#include "Other/GainsVariant.h"

#include "Other/DiceTreasureRule.h"

namespace {
constexpr int kEventTitle = 2;

const std::vector<GainKey> kRewardPopupOrder = {
    GainKey::GuExp,     GainKey::Copper,     GainKey::Gold,      GainKey::Dices,    GainKey::Elements,
    GainKey::RobbedSpecial, GainKey::SpecialId, GainKey::Specials, GainKey::TreasureId, GainKey::Treasures,
    GainKey::Card,      GainKey::Soul,       GainKey::Cards,     GainKey::PvpPoint, GainKey::ZxzPoint,
    GainKey::Score,
};

const std::vector<GainKey> kLevelUpRewardOrder = {
    GainKey::GuExp,     GainKey::Copper,   GainKey::Gold,       GainKey::Dices,     GainKey::Elements,
    GainKey::SpecialId, GainKey::Specials, GainKey::TreasureId, GainKey::Treasures, GainKey::Soul,
    GainKey::Card,      GainKey::Cards,
};

// SupSpecialId follows SpecialId and Specials, so the taking away also covers what the same gains
// have just added.
const std::vector<GainKey> kWildLandEventOrder = {
    GainKey::GuExp,     GainKey::Copper,     GainKey::Gold,      GainKey::Dices,    GainKey::Elements,
    GainKey::RobbedSpecial, GainKey::SpecialId, GainKey::Specials, GainKey::SupSpecialId, GainKey::TreasureId,
    GainKey::Treasures, GainKey::Card,       GainKey::Soul,      GainKey::Cards,    GainKey::PvpPoint,
    GainKey::ZxzPoint,
};
constexpr int kThreeDiceEvent = 5;
constexpr int kTwoDiceEvent = 4;
}  // namespace

bool GainsVariant::diceTreasureUnderEventTitle(int title, int treasureId) {
    return title == kEventTitle && DiceTreasureRule::isDiceTreasure(treasureId);
}

// Event and treasure must match as a pair: event 5 with the two-dice treasure answers false.
bool GainsVariant::diceTreasureOfItsEvent(int event, int treasureId) {
    return (event == kThreeDiceEvent && treasureId == DiceTreasureRule::kThreeDice) ||
           (event == kTwoDiceEvent && treasureId == DiceTreasureRule::kTwoDice);
}

//                         order               title  dice treasure                 walk   share  exp
const GainsVariant& GainsVariant::rewardPopup() {
    // Values are positional, in the order of the struct's fields, and the last three are
    // neighbouring bools, so swapping two of those fields still compiles but changes what the rows
    // mean.
    static const GainsVariant row{kRewardPopupOrder, true, &diceTreasureUnderEventTitle, false, true, true};
    return row;
}

const GainsVariant& GainsVariant::rewardList() {
    static const GainsVariant row{kRewardPopupOrder, true, &diceTreasureUnderEventTitle, false, false, true};
    return row;
}

const GainsVariant& GainsVariant::levelUpReward() {
    static const GainsVariant row{kLevelUpRewardOrder, false, nullptr, false, false, false};
    return row;
}

const GainsVariant& GainsVariant::wildLandEvent() {
    static const GainsVariant row{kWildLandEventOrder, false, &diceTreasureOfItsEvent, true, false, false};
    return row;
}
