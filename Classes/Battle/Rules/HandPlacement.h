#pragma once
// The player's own placements by hand in manual play: which box a hand card may enter (open,
// empty, the cloud deck only for flyers, the hero's MP, the tutorial's limits), the placement
// itself, which takes its box at once and writes no placement record, taking back a card
// placed this round, and the order of the hand's places.
namespace battle {

class Battle;
struct BattleCard;

class HandPlacement {
public:
    enum class Refusal { None, NotNow, NotInHand, Occupied, Closed, CannotFly, Tutorial, TooDear };
    enum class TakeBack { Done, NotOnField, HasFought, PlaceTaken };

    // Skill 40 in the five or ten slot, the flying flag, or, outside the tutorial, skill 40 in
    // the zero slot.
    static bool mayFly(const Battle& battle, const BattleCard& card);
    // The tutorial lets one card be dragged at its placing steps; any drag outside it.
    static bool dragAllowed(int tutorialStep, int handTag);
    // Whether the tutorial step keeps the card out of box 2-6.
    static bool tutorialRefuses(int tutorialStep, int box);

    static Refusal check(const Battle& battle, int instance, int box);
    // Places an own hand card into box 1-6 when check allows it.
    static Refusal place(Battle& battle, int instance, int box);
    // Back to its hand place with its round's base values and its cost refunded, while it has
    // not fought and its place is free.
    static TakeBack takeBack(Battle& battle, int instance);

    // Each missing hand place is taken by the card at the next higher place (the placement
    // playback's end); the hand list and the cards' own hand places stay.
    static void closeHandGaps(Battle& battle, bool isUser);
    // The own hand list in the order of its places (the round start).
    static void resetCardPosInCamp(Battle& battle);
};

}  // namespace battle
