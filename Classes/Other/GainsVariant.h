#pragma once
// How one kind of reward box reads a GainsDictionary: which keys, in which order, and which
// of the title- or event-dependent rules apply. Every box that applies gains is one row here;
// the key-by-key work itself is GainsApplier's, shared by all of them.
//
// A new box adds a row (a static function below and its definition in GainsVariant.cpp);
// e.g. the level-up reward reads
//     {GuExp, Copper, Gold, Dices, Elements, SpecialId, Specials, TreasureId, Treasures,
//      Soul, Card, Cards}
// with no title rules, no dice treasure put into use and no experience applied, and the
// wild-land event box adds SupSpecialId after Specials, drops Score and decides the dice
// treasure by its event number (diceTreasureInUse) with wildLandWalkFlags set.
#include <vector>

// One step of the key order: a key (or a group of keys read together) of the GainsDictionary.
enum class GainKey {
    GuExp,          // "addedGuExp": a cell only; experience itself comes from "guExp"/"guLevel"
    Copper,         // "addedCopper" (+ "cszCopper")
    Gold,           // "addedGold", only above 0
    Dices,          // "addedDices"
    Elements,       // "addedGoldEle" .. "addedEarthEle"
    RobbedSpecial,  // "robbedSpecial": one id or a list
    SpecialId,      // "specialId"
    Specials,       // "specials"
    SupSpecialId,   // "supSpecialId": every equal specialty taken away
    TreasureId,     // "treasureId"
    Treasures,      // "treasures"
    Card,           // "card" (+ "cardLevel", "cardExp")
    Soul,           // "addSoul" + "soulNum"
    Cards,          // "cards"
    PvpPoint,       // "addedPvpPoint"
    ZxzPoint,       // "addedZxzPoint"
    Score,          // "addedScore"
};

struct GainsVariant {
    // Whether the treasure goes straight into use instead of into the bag, given the box's
    // context (its title code or event number); null: always the bag.
    using DiceTreasureTest = bool (*)(int context, int treasureId);

    std::vector<GainKey> order;
    // The reward popup's title rules: under title 4 copper is shown but not added (the board
    // event added it already), under title 9 gold is neither added nor shown.
    bool titleRules = false;
    DiceTreasureTest diceTreasureInUse = nullptr;
    // The wild-land box also tells the walk about the carried steps (isBuShu_bool set first,
    // isGet_SBX_QL_bool when steps were carried).
    bool wildLandWalkFlags = false;
    // A new five-star card turns the share button on.
    bool newFiveStarShares = false;
    // "guExp"/"guLevel" are applied with the gains (and a level-up record kept).
    bool appliesExperience = false;

    // GainBoxLayer: every key of the table, title rules, dice treasure under title 2.
    static const GainsVariant& rewardPopup();
    // EarnPrizes: the reward popup's reading without its share button.
    static const GainsVariant& rewardList();
    // UpLevelLayer's level-up reward: souls before the card, copper always added, gold under
    // any title, treasures always to the bag; no share, no experience.
    static const GainsVariant& levelUpReward();
    // EventBox, the wild-land event box: every key whatever the event, "supSpecialId" too, no
    // score; the dice treasure by its event number, the walk told of carried steps.
    static const GainsVariant& wildLandEvent();

    // The dice treasure under the event title (2) goes straight into use.
    static bool diceTreasureUnderEventTitle(int title, int treasureId);
    // Event 5 gives the three-dice treasure, event 4 the two-dice one, straight into use.
    static bool diceTreasureOfItsEvent(int event, int treasureId);
};
