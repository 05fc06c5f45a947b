#pragma once
// What a screen that embeds the card chooser offers it. The chooser applies the selection rule
// of the host's role and then tells the host through the hooks below, in the order written,
// after every hook or unhook. A host implements only the hooks of its role.
class CardChooserHost {
public:
    enum class Role {
        DeckEditor,     // many cards up to the deck capacity; hooking enables its save button
        WorldBoss,      // at most three cards in the boss deck
        DeerTerrace,    // one card at a time, priced by the experience it still needs
        AlchemyRoom,    // one card at a time
        UpgradeScreen,  // one card at a time that a touch cannot take back
    };

    virtual ~CardChooserHost() = default;

    virtual Role chooserRole() const = 0;
    // The cards the host's deck holds now: the deck editor's edited working deck, the boss deck.
    virtual int deckSize() const { return 0; }

    // Deck editor, at every hook action, refused ones too.
    virtual void enableSaveButton() {}
    // Deer Terrace: the experience the hooked card still needs for its next level, or -1.
    virtual void copperNumSetStr(int /*experience*/) {}
    // Alchemy room.
    virtual void selectNumAdd(bool /*hooked*/) {}
    // Deck editor, then world boss.
    virtual void groupAddCard(int /*baseId*/, bool /*hooked*/) {}
};
