/*
 * Maps a command name to the screens and handlers that may take its reply. The rows form one
 * constant table, and a lookup copies out the matching ones in table order. Each copy tells the
 * dispatcher which slot must be registered, whether the handler gets the whole event or only its
 * parameters, and whether later rows still get a turn.
 */
#include "Frame/RealtimeRouteTable.h"

namespace {
using G = RealtimeRoute::Gets;
using S = DuelSlot;
using H = RealtimeHandler;
// Names for the chain column, so that a row does not end in a bare true or false.
constexpr bool kEnds = true;
constexpr bool kGoesOn = false;
}  // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<RealtimeRoute>& RealtimeRouteTable::rows() {
    // Order matters where a command repeats. For "game.getOpponentInfo" both rows end the chain,
    // so FirstAttack takes the reply when registered and ReadyBattle gets it only otherwise. For
    // "game.takingPos" the PVPBattleLayer row goes on, so FirstAttack can receive the same reply
    // after it, as the whole event rather than its parameters. Swapping those two would end the
    // chain before PVPBattleLayer was tried.
    static const std::vector<RealtimeRoute> table = {
        // cmd                          slot                  handler                                          gets       chain
        {"game.bReady",            S::PVPBattleLayer,   H::PVPBattleLayer_getReadyDate,                   G::Params, kEnds},
        {"game.useRYQKD",          S::PVPBattleLayer,   H::PVPBattleLayer_userBattlePropsCallBack,        G::Params, kEnds},
        {"game.getOpponentInfo",   S::FirstAttack,      H::FirstAttack_getHostilityInfo,                  G::Params, kEnds},
        {"game.getOpponentInfo",   S::ReadyBattle,      H::ReadyBattle_getHostilityInfo,                  G::Params, kEnds},
        {"room.getFighterInfo",    S::ImmortalAssembly, H::ImmortalAssembly_selfMessageCallBack,          G::Params, kEnds},
        {"room.buyOxider",         S::ImmortalAssembly, H::ImmortalAssembly_xdBuySuccessServerCallBack,   G::Params, kEnds},
        {"room.clearMinusScore",   S::ImmortalAssembly, H::ImmortalAssembly_removeUserIntegralCallBack,   G::Event,  kEnds},
        {"room.join",              S::ImmortalAssembly, H::ImmortalAssembly_enterRoomCallBack,            G::Event,  kEnds},
        {"game.sReady",            S::ReadyBattle,      H::ReadyBattle_readyEnterBattleSnatchFirstAttack, G::Event,  kEnds},
        {"room.refreshCards",      S::ReadyBattle,      H::ReadyBattle_replaceCardsCallBack,              G::Event,  kEnds},
        {"room.getFighterRank",    S::FightRank,        H::FightRank_rankDateCallBack,                    G::Event,  kEnds},
        {"room.getShopProduct",    S::BuyMerchandise,   H::BuyMerchandise_merchandiseSpeciesDataCallBack, G::Event,  kEnds},
        {"room.getBean",           S::BuyMerchandise,   H::BuyMerchandise_beanReceiveDataCallBack,        G::Event,  kEnds},
        {"room.toCJDF",            S::ImmortalAssembly, H::ImmortalAssembly_AdvancedPkDateCallBack,       G::Event,  kEnds},
        {"game.takingCardPos",     S::PVPBattleLayer,   H::PVPBattleLayer_getFightFirst,                  G::Params, kGoesOn},
        {"game.takingCardPos",     S::FirstAttack,      H::FirstAttack_whoeverShotCallBack,               G::Event,  kEnds},
        {"game.takingPos",         S::PVPBattleLayer,   H::PVPBattleLayer_getFightFirst,                  G::Params, kGoesOn},
        {"game.takingPos",         S::FirstAttack,      H::FirstAttack_whoeverShotCallBack,               G::Event,  kEnds},
        {"game.chooseCard",        S::SelectedCardPK,   H::SelectedCardPK_selectCardCallBack,             G::Event,  kEnds},
        {"room.buyShopProduct",    S::BuyMerchandise,   H::BuyMerchandise_sutraBuyCloseCallback,          G::Event,  kEnds},
        {"room.exchangeTicket",    S::TicketsConvert,   H::TicketsConvert_exchangeRequestCompleteCallBack, G::Event, kEnds},
    };
    return table;
}

// Compares the full name, case included, against each row: "game.takingCardPos" finds two rows,
// "room.join" one. The copies stay usable after the call, since their names point to string
// literals.
std::vector<RealtimeRoute> RealtimeRouteTable::routesFor(const std::string& cmd) {
    std::vector<RealtimeRoute> found;
    for (const RealtimeRoute& row : rows())
        if (cmd == row.cmd) found.push_back(row);
    return found;
}
