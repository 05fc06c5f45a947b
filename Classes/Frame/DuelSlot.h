#pragma once
// The screen-registry slots that the real-time dispatch looks at, and the handlers of the duel
// screens that it calls. The screens implement them; the dispatch only names them.

enum class DuelSlot {
    PVPBattleLayer,
    FirstAttack,
    ReadyBattle,
    ImmortalAssembly,
    FightRank,
    BuyMerchandise,
    SelectedCardPK,
    TicketsConvert,
    UserChat,
    MainMapLayer,
};

enum class RealtimeHandler {
    PVPBattleLayer_getReadyDate,
    PVPBattleLayer_userBattlePropsCallBack,
    PVPBattleLayer_getFightFirst,  // with atOnce false
    PVPBattleLayer_getBattleDateFromServer,
    FirstAttack_getHostilityInfo,
    FirstAttack_whoeverShotCallBack,
    ReadyBattle_getHostilityInfo,
    ReadyBattle_readyEnterBattleSnatchFirstAttack,
    ReadyBattle_replaceCardsCallBack,
    ImmortalAssembly_selfMessageCallBack,
    ImmortalAssembly_xdBuySuccessServerCallBack,
    ImmortalAssembly_removeUserIntegralCallBack,
    ImmortalAssembly_enterRoomCallBack,
    ImmortalAssembly_AdvancedPkDateCallBack,
    FightRank_rankDateCallBack,
    BuyMerchandise_merchandiseSpeciesDataCallBack,
    BuyMerchandise_beanReceiveDataCallBack,
    BuyMerchandise_sutraBuyCloseCallback,
    SelectedCardPK_selectCardCallBack,
    TicketsConvert_exchangeRequestCompleteCallBack,
};
