#pragma once
// The arithmetic of the player's own screens: the head list and its pages, the donation pages,
// the rename price check, the account id as shown, the login mode's pictures and the weekly
// copper ranking's standing and snapping. Plain values, no nodes.
#include <string>
#include <vector>

#include "engine/base/Values.h"

class ProfileRules {
public:
    static constexpr int kHeadsPerPage = 15;
    static constexpr int kHeadPageHeight = 610;
    static constexpr int kHeadTurn = 101;  // a drag of this many pixels turns a page
    static constexpr int kSpecialtiesPerPage = 9;
    static constexpr int kDonatePageWidth = 430;
    static constexpr int kDonateTurn = 50;
    static constexpr std::size_t kShownIdBytes = 12;
    static constexpr int kRankRowHeight = 140;
    static constexpr int kFarRank = 500;  // ranks beyond it are "far away"

    struct Head {
        int id = 0;
        bool owned = false;
    };
    // The default head of the player's sex (1 for sex 1, 51 otherwise), then every card type of
    // the table in order; a type is owned when a card of "baseId" that id is held.
    static std::vector<Head> headList(int sex, const eng::Array* cardTypes, const eng::Array* ownedCards);
    // floor(n / perPage + 0.99): whole pages, a part page counting as one.
    static int pagesOf(int count, int perPage);

    // The head chooser's page after a drag ending at `offset` from the page at `pageOffset`:
    // a drag of kHeadTurn or more turns one page, never before the first page (offset
    // (1 - pages) * pageHeight) nor beyond the last (offset 0).
    static int headPageAfterDrag(int offset, int pageOffset, int pages, int pageHeight = kHeadPageHeight);
    // The donation page (0 or negative: minus the page on show) after a drag ending at x.
    static int donatePageAfterDrag(int x, int donatePage, int pages);

    // The rename price read from the setting's text: -1 when it is missing, not a whole number
    // or negative (the rename is then refused).
    static int renamePrice(const eng::String* setting);

    // The channel user id as the account row shows it: longer than 12 bytes, cut at the last
    // whole UTF-8 character within 12 bytes and followed by "...".
    static std::string shownUserId(const std::string& id);

    // The account row's picture of a login mode (1 messaging platform, 3 quick account, any other
    // the e-mail account), on the profile's dialog and on the system menu.
    static const char* accountDialogPicture(int loginMode);
    static const char* systemMenuPicture(int loginMode);
    // The user-default key that holds the account name of a login mode.
    static const char* accountNameKey(int loginMode);

    // The own standing of the copper ranking: the rank and income texts.
    struct Standing {
        std::string rank;
        std::string income;
    };
    static Standing copperStanding(int myRank, long long weekCopper);
    // The list's first offset: its top in view, or in mode 99 the own row (0-based `own`, -1
    // when absent) when it lies beyond the first screenful of `visible` rows.
    static float copperListOffset(int count, int visible, int own);
    // The offset a drag ending at y snaps to.
    static float copperSnap(float y);
};
