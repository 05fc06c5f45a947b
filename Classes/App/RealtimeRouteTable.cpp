// The real-time route table. This is a composition-root file (Classes/App): a duel screen,
// once built, includes its header here and turns its rows' LATER into VIA.
#include "Frame/RealtimeRouteTable.h"

#include "Battle/FirstAttack.h"
#include "Battle/ImmortalAssembly.h"
#include "Battle/PVPBattleLayer.h"
#include "Battle/ReadyBattle.h"
#include "Battle/SelectedCardPK.h"
#include "Frame/ScreenRegistry.h"

namespace {
using G = RealtimeRoute::Gets;
// Values of the chain column. kEnds does not mean that a row is the last of its command:
// game.getOpponentInfo has two rows, both with kEnds, one for firstAttack and one for readyBattle.
constexpr bool kEnds = true;
// Set on the two getFightFirst rows, which are both followed by a whoeverShotCallBack row for the
// same command.
constexpr bool kGoesOn = false;
}  // namespace

// Builds the whole table anew on each call, with the screens taken from the registry it is given.
// A command may stand in more than one row, and the order of those rows counts, since routesFor
// keeps it: for game.takingPos the battle layer's getFightFirst must stay ahead of firstAttack's
// whoeverShotCallBack, because the first goes on and the second ends the chain.
std::vector<RealtimeRoute> RealtimeRouteTable::rows(const ScreenRegistry& s) {
    return {
        // cmd                     step                                                                         gets       chain
        {"game.bReady",            VIA(s.pvpBattleLayer, PVPBattleLayer::getReadyDate),                         G::Params, kEnds},
        {"game.useRYQKD",          VIA(s.pvpBattleLayer, PVPBattleLayer::userBattlePropsCallBack),              G::Params, kEnds},
        {"game.getOpponentInfo",   VIA(s.firstAttack, FirstAttack::getHostilityInfo),                           G::Params, kEnds},
        {"game.getOpponentInfo",   VIA(s.readyBattle, ReadyBattle::getHostilityInfo),                           G::Params, kEnds},
        {"room.getFighterInfo",    VIA(s.immortalAssembly, ImmortalAssembly::selfMessageCallBack),              G::Params, kEnds},
        {"room.buyOxider",         VIA(s.immortalAssembly, ImmortalAssembly::xdBuySuccessServerCallBack),       G::Params, kEnds},
        {"room.clearMinusScore",   VIA(s.immortalAssembly, ImmortalAssembly::removeUserIntegralCallBack),       G::Event,  kEnds},
        {"room.join",              VIA(s.immortalAssembly, ImmortalAssembly::enterRoomCallBack),                G::Event,  kEnds},
        {"game.sReady",            VIA(s.readyBattle, ReadyBattle::readyEnterBattleSnatchFirstAttack),          G::Event,  kEnds},
        {"room.refreshCards",      VIA(s.readyBattle, ReadyBattle::replaceCardsCallBack),                       G::Event,  kEnds},
        {"room.getFighterRank",    LATER(s.fightRank, FightRank::rankDateCallBack),                             G::Event,  kEnds},
        {"room.getShopProduct",    LATER(s.buyMerchandise, BuyMerchandise::merchandiseSpeciesDataCallBack),     G::Event,  kEnds},
        {"room.getBean",           LATER(s.buyMerchandise, BuyMerchandise::beanReceiveDataCallBack),            G::Event,  kEnds},
        {"room.toCJDF",            VIA(s.immortalAssembly, ImmortalAssembly::AdvancedPkDateCallBack),           G::Event,  kEnds},
        // getFightFirst with atOnce false.
        {"game.takingCardPos",     VIA(s.pvpBattleLayer, PVPBattleLayer::getFightFirst),                        G::Params, kGoesOn},
        {"game.takingCardPos",     VIA(s.firstAttack, FirstAttack::whoeverShotCallBack),                        G::Event,  kEnds},
        {"game.takingPos",         VIA(s.pvpBattleLayer, PVPBattleLayer::getFightFirst),                        G::Params, kGoesOn},
        {"game.takingPos",         VIA(s.firstAttack, FirstAttack::whoeverShotCallBack),                        G::Event,  kEnds},
        {"game.chooseCard",        VIA(s.selectedCardPK, SelectedCardPK::selectCardCallBack),                   G::Event,  kEnds},
        {"room.buyShopProduct",    LATER(s.buyMerchandise, BuyMerchandise::sutraBuyCloseCallback),              G::Event,  kEnds},
        {"room.exchangeTicket",    LATER(s.ticketsConvert, TicketsConvert::exchangeRequestCompleteCallBack),    G::Event,  kEnds},
    };
}

// Gives a bare step, not a row: it has no command, no gets value and no chain value, so routesFor
// cannot find it and the caller has to pick it directly. It goes to the same registry entry as the
// game.bReady row.
RouteStep RealtimeRouteTable::battleData(const ScreenRegistry& s) {
    return VIA(s.pvpBattleLayer, PVPBattleLayer::getBattleDateFromServer);
}

// Collects every row for a command by an exact comparison, so game.bReady and game.sReady stay
// apart. The result holds copies in table order: game.takingCardPos gives two rows,
// game.chooseCard one, and a command that is not in the table an empty vector.
std::vector<RealtimeRoute> RealtimeRouteTable::routesFor(const std::vector<RealtimeRoute>& rows,
                                                         const std::string& cmd) {
    std::vector<RealtimeRoute> found;
    for (const RealtimeRoute& row : rows)
        if (cmd == row.cmd) found.push_back(row);
    return found;
}
