// Every ScreenLinks entry of this build, one row a link. This is a composition-root file: it
// may include any subsystem's headers, the screens themselves never install links.
//
// A screen adds its rows here, for example the board map:
//     links.mapGodStage = [](MainMapLayer* map) { return map->godStage(); };
// Entries without a row stay unset: their users do nothing and the first use logs once.
#include "Battle/Arena.h"
#include "Battle/BattleEntry.h"
#include "Battle/BattleLayer.h"
#include "Battle/FirstAttack.h"
#include "Battle/ImmortalAssembly.h"
#include "Battle/PVPBattleLayer.h"
#include "Battle/ReadyBattle.h"
#include "Battle/SelectedCardPK.h"
#include "Battle/UserChat.h"
#include "Cards/CardDetailLayer.h"
#include "Cards/CardPackageLayer.h"
#include "Cards/CardsIntroduce.h"
#include "Cards/HandbookLayer.h"
#include "Cards/JulingjieView.h"
#include "Cards/MeltingCards.h"
#include "City/BusinessSense.h"
#include "City/CityInLayer.h"
#include "City/CityInfoData.h"
#include "City/JuXianZhuangLayer.h"
#include "City/LianDanFangLayer.h"
#include "City/PropsMall.h"
#include "City/RechargeLayer.h"
#include "City/ShopLayer.h"
#include "City/SpecialtyTransaction.h"
#include "City/TooPrefecture.h"
#include "City/TravelShop.h"
#include "Events/ActivityLayer.h"
#include "Events/BigLottery.h"
#include "Events/ChargeActivityView.h"
#include "Events/GuessCard.h"
#include "Events/BeelzebubComes.h"
#include "Events/GoRankView.h"
#include "Events/MonsterInfested.h"
#include "Events/ZhuXianZhen.h"
#include "Frame/ActivityEntries.h"
#include "Frame/MyListener.h"
#include "Frame/Globals.h"
#include "Frame/LoginLayer.h"
#include "Frame/ScreenLinks.h"
#include "Map/BlackMarket.h"
#include "Map/DeerMesa.h"
#include "Map/Divination.h"
#include "Map/FanCentsCave.h"
#include "Map/GoddessTemple.h"
#include "Map/MainInterface.h"
#include "Map/MainMapLayer.h"
#include "Map/MainUserPropLayer.h"
#include "Map/MapSpecialty.h"
#include "Other/GainBoxLayer.h"
#include "Other/GainNewCardActionLayer.h"
#include "Other/UpLevelLayer.h"
#include "Player/Achievement.h"
#include "Player/AchievementBox.h"
#include "Player/DailyTaskLayer.h"
#include "Player/Friends.h"
#include "Player/MailTransceiver.h"
#include "Player/TaskLayer.h"
#include "Player/UserInfoLayer.h"
#include "Player/VelaHelp.h"
#include "Cards/IllustrationsCard.h"
#include "Cards/IllustrationsItemBook.h"
#include "engine/base/Log.h"
#include "engine/base/Values.h"

namespace {
using Callback = eng::MenuItem::Callback;

// The queue's presentations are handed over with their inner layer at scale 0: the queue
// adds them and their own opening action grows them.
eng::Node* gainBox(int title, eng::Dictionary* gains, const std::string& text, Callback onClose) {
    GainBoxLayer* popup = GainBoxLayer::create(title, gains, eng::String::create(text), std::move(onClose));
    if (popup) popup->getBoxLayer()->setScale(0);
    return popup;
}

eng::Node* levelUp(eng::Dictionary* record, Callback onClose) {
    UpLevelLayer* popup = UpLevelLayer::createUpLevel(record, std::move(onClose));
    if (popup) popup->boxLayer->setScale(0);
    return popup;
}

eng::Node* unlock(eng::Dictionary* record, Callback onClose) {
    UpLevelLayer* popup = UpLevelLayer::createUpLevelUnlockFeatures(record, std::move(onClose));
    if (popup) popup->boxLayer->setScale(0);
    return popup;
}

eng::Node* newCard(eng::Dictionary* record, Callback onClose) {
    return GainNewCardActionLayer::create(record, std::move(onClose));
}
}  // namespace

// The tutorial overlay's links and its hosts' side (AppDelegateTutorial.cpp).
void installTutorialLinks(ScreenLinks& links);

void installScreenLinks(ScreenLinks& links) {
    installTutorialLinks(links);
    // The login scene: the listener comes back here after a logout.
    links.loginScene = [] { return LoginLayer::scene(); };
    // The kit's reward popup and the presentations of the queue.
    links.gainBox = gainBox;
    links.clearGainBoxShare = [](GainBoxLayer* popup) { popup->clearShare(); };
    links.newCardPresentation = newCard;
    links.unlockPresentation = unlock;
    links.levelUpPresentation = levelUp;
    // The board map: the home scene every road comes back to, and the stage of the god's
    // arrival and farewell.
    links.boardMapScene = [] { return MainMapLayer::scene(); };
    links.mapGodStage = [](MainMapLayer* map) { return MapGodStage{map->boardLayer, map->player, map->godSprite}; };
    links.addNullMenu = [](MainMapLayer* map) { map->addNullMenu(); };
    links.removeNullMenu = [](MainMapLayer* map) { map->removeNullMenu(); };
    // The gods on the board and the god at the player's side.
    links.refreshMapGods = [](MainMapLayer* map) { map->refreshMapGods(); };
    links.removeMapGod = [](MainMapLayer* map, int godId) { map->removeMapGod(godId); };
    links.godPoint = [](MainMapLayer* map, int direction) { return map->godPoint(direction); };
    // The HUD over the map: its gauges, dice count and side column.
    links.hudGauges = [](MainInterface* hud) { return hud->gauges(); };
    links.settingVigour = [](MainInterface* hud, int dice) { hud->settingVigour(dice); };
    links.refreshActivityIcon = [](MainInterface* hud) { hud->refreshActivityIcon(); };
    // The card battle, opened by the board, the arena, the events and the loading screen.
    links.battleScene = [](eng::Dictionary* setup) { return BattleLayer::scene(setup); };
    links.battleEntryScene = [] { return BattleEntry::scene(); };
    // The arena: the battle hub's arena button, and the way back from a challenge's battle.
    links.arenaScene = [] { return Arena::scene(); };
    // The world-boss lobby: the HUD's and the hub's boss buttons, the mall's way back while the
    // return flag is set, and its record asked again after the game comes to the foreground.
    links.beelzebubComesScene = [] { return BeelzebubComes::scene(); };
    links.worldBossScene = [] { return BeelzebubComes::scene(); };
    links.beelzebubServerRequests = [](BeelzebubComes* lobby) { lobby->beelzebubServerRequests(); };
    // The mall hub (the HUD's shop button), the mall on a tab, and the top-up screen it holds
    // on its fifth.
    links.propsMallScene = [] { return PropsMall::scene(); };
    links.shopLayer = [](int tab) -> eng::Node* { return ShopLayer::create(tab); };
    links.getServersRechargeList = [](RechargeLayer* layer) { layer->getServersRechargeList(); };
    links.takePendingWebPayment = [](RechargeLayer* layer) { return layer->takePendingWebPayment(); };
    links.closeZFBwap = [](RechargeLayer* layer, eng::Object* sender) { layer->closeZFBwap(sender); };
    ActivityEntries::rechargeBoxYanChi() = [](int code) {
        if (RechargeLayer* layer = MyListener::sharedListener()->registry.rechargeLayer) layer->boxYanChi(code);
    };
    // Card betting, behind the HUD's button, and the lottery house of the board's square.
    links.guessCardScene = [] { return GuessCard::scene(); };
    links.guessCardInfoRequests = [](GuessCard* screen) { screen->guessCardInfoRequests(0); };
    links.bigLotteryScene = [](eng::Dictionary* arrival) { return BigLottery::scene(arrival); };
    // Rank races, behind the HUD's races button; the monster invasion, behind the HUD's and the
    // hub's monster buttons and after a monster fight, its list asked again in the foreground.
    links.goRankScene = [](eng::Dictionary* reply) { return GoRankView::scene(reply); };
    links.monsterInfestedScene = [] { return MonsterInfested::scene(); };
    links.monsterInfestedRefresh = [](MonsterInfested* screen) { screen->clickRefreshButtonAfter(nullptr); };
    // The ZhuXianZhen challenge: the battle hub's button, the deck editor's and the battle's way
    // back (with the vigour a lost challenge returns), and its vigour label for the refreshes.
    links.zhuXianZhenScene = [](int returnedVigour) { return ZhuXianZhen::scene(returnedVigour); };
    links.zhuXianZhenGauges = [](ZhuXianZhen* screen) { return screen->gauges(); };
    // The card collection: the detail popup that the kit's card pieces open.
    links.cardDetail = [](int baseId, int level, int hierarchy) -> eng::Node* {
        return CardDetailLayer::create(baseId, level, hierarchy);
    };
    // The deck editor, opened from the HUD's book button, and the element upgrade screen
    // without a card (the loading screen's target 10).
    links.cardPackageScene = [] { return CardPackageLayer::scene(); };
    links.meltingCardsScene = [] { return MeltingCards::scene(0, 0, 0, 0); };
    // Summoning, opened with the HUD's offer reply, and the handbook chooser of its menu panel.
    links.julingjieScene = [](eng::Dictionary* reply) { return JulingjieView::scene(reply); };
    links.handbookLayer = []() -> eng::Node* { return HandbookLayer::create(); };
    // The card screen of an owned card; the deck editor's openers (a deck state of 1 or 2)
    // make the editor its deck host.
    links.cardsIntroduce = [](int baseId, int level, int star, int experience, int hierarchy, bool withAdvance,
                              int deckState, bool withLevelUp) -> eng::Node* {
        CardsIntroduce* screen =
            CardsIntroduce::create(baseId, level, star, experience, hierarchy, withAdvance, deckState, withLevelUp);
        if (screen && deckState != CardsIntroduce::kNoDeckButtons)
            screen->setDeckHost(MyListener::sharedListener()->registry.cardPackageLayer);
        return screen;
    };
    // Specialty trade: the city dialog's trade button, the HUD's business map, and the merchant's
    // and the palace's squares.
    links.specialtyTradeScene = [] { return SpecialtyTransaction::scene(); };
    links.businessSenseScene = [] { return BusinessSense::createScene(); };
    links.travelShopScene = [](eng::Array* specials) { return TravelShop::scene(specials); };
    links.tooPrefectureScene = [](eng::Array* specialCells) { return TooPrefecture::scene(specialCells); };
    // The city interior behind the city dialog's enter button, and the visit's state the dialog
    // reads, marks and drops.
    links.cityInScene = [] { return CityInLayer::scene(); };
    links.releaseCityData = [] { CityInfoData::releaseInstance(); };
    links.cityVisitMarks = [] {
        const CityInfoData* city = CityInfoData::sharedCityInfoData();
        return CityVisitMarks{city->cityId, city->tradeVisited};
    };
    links.markCityTradeVisited = [] { CityInfoData::sharedCityInfoData()->tradeVisited = true; };
    // The city buildings with screens of their own, entered from the city interior, and what
    // they keep of the visit.
    links.juXianZhuangScene = [] { return JuXianZhuangLayer::scene(); };
    links.lianDanFangScene = [] { return LianDanFangLayer::scene(); };
    links.cityCardOffers = [] { return CityInfoData::sharedCityInfoData()->cityCards.get(); };
    links.cityCardBought = [] { return CityInfoData::sharedCityInfoData()->cardBought; };
    links.markCityCardBought = [] { CityInfoData::sharedCityInfoData()->cardBought = true; };
    links.cityRefinementsLeft = [] { return CityInfoData::sharedCityInfoData()->remainTimes; };
    links.setCityRefinementsLeft = [](int left) { CityInfoData::sharedCityInfoData()->remainTimes = left; };
    links.clearCityAlchemyCard = [] { CityInfoData::sharedCityInfoData()->ldfCard = 0; };
    // The place screens a square's event opens.
    links.blackMarketScene = [](eng::Array* treasures) { return BlackMarket::scene(treasures); };
    links.goddessTempleScene = [](eng::Dictionary* arrival) { return GoddessTemple::scene(arrival); };
    links.divinationScene = [] { return Divination::scene(); };
    links.fanCentsCaveScene = [](eng::Array* poss) { return FanCentsCave::scene(poss); };
    links.deerMesaScene = [](int copperPerExp) { return DeerMesa::scene(copperPerExp); };
    // The map's treasures in use: the icon row, the teleport given up.
    links.refreshUseingProp = [](MainMapLayer* map, int) { map->refreshUseingProp(0); };
    links.giveUpUseFengHuoLun = [](MainMapLayer* map) { map->giveUpUseFengHuoLun(nullptr); };
    // The HUD's quick-use panel (content at scale 0, to scale in) and the item bag.
    links.quickUsePanel = []() -> eng::Node* {
        MainUserPropLayer* panel = MainUserPropLayer::create();
        if (panel) panel->getContentLayer()->setScale(0);
        return panel;
    };
    links.mapSpecialtyScene = [] { return MapSpecialty::scene(); };
    links.itemBagSoulsChanged = [](MapSpecialty* bag) { bag->jiJieRefresh(); };
    // The events screen and the recharge-activity view, opened from the HUD's buttons, and what
    // the listener (a confirmed receipt), the top-up screen (a paid month card) and the mall
    // (closed over the view) ask of them.
    links.activityScene = [] { return ActivityLayer::scene(); };
    links.chargeActivityScene = [](eng::Dictionary* reply) { return ChargeActivityView::scene(reply); };
    links.cumulativeRechargeRefreshInterface = [](ActivityLayer* events) { events->cumulativeRechargeRefreshInterface(); };
    links.activityBuyYueKaSuccess = [](ActivityLayer* events) { events->buyYueKaSuccess(); };
    links.chargeActivityRequiraActivityDate = [](ChargeActivityView* view) { view->requiraActivityDate(); };
    links.topUpLayer = []() -> eng::Node* { return RechargeLayer::create(); };
    links.buyMonthCard = [](eng::Node* node) {
        auto* topUp = dynamic_cast<RechargeLayer*>(node);
        if (!topUp || !topUp->monthCardItem) return false;
        topUp->monthCardItem->activate();
        return true;
    };
    // Tasks and achievements: the guided-task popup and the daily tasks over the map, the
    // achievement screen, the banners of achievements just reached, and the HUD's task button.
    links.taskLayer = []() -> eng::Node* { return TaskLayer::create(); };
    links.dailyTaskLayer = []() -> eng::Node* { return DailyTaskLayer::create(); };
    links.achievementScene = [] { return Achievement::scene(); };
    links.achievementList = [](eng::Array* entries) -> eng::Node* { return AchievementBox::createAchievementList(entries); };
    links.showAdvancedTaskButton = [](MainInterface* hud) { hud->showAdvancedTaskButton(); };
    // The duel screen, opened by the real-time dispatch.
    links.duelScene = [](eng::Dictionary* setup) { return PVPBattleLayer::scene(setup); };
    // The duel hall, opened on the lobby join and on leaving a duel, and what the real-time
    // dispatch asks of it.
    links.duelHallScene = [] { return ImmortalAssembly::scene(); };
    links.hallSetMyUserId = [](ImmortalAssembly* hall, int userId) { hall->myUserId = userId; };
    links.hallAdvancedValues = [](ImmortalAssembly* hall) {
        return DuelHallValues{hall->level, hall->totalBlood1, hall->totalBlood2, hall->magic};
    };
    links.hallCreateLabelSlide = [](ImmortalAssembly* hall) { hall->createLabelSlide(); };
    links.hallMarkNewPrivateMessage = [](ImmortalAssembly* hall) { hall->unreadPrivate = true; };
    // The first-mover wheel over a fresh general duel, and the card picking of an advanced
    // match: opened by the hall, or added to it again after a reconnection.
    links.firstMoverWheel = [](const std::string& command, int roomId) -> eng::Node* {
        return FirstAttack::create(command, roomId);
    };
    links.cardPickingLayer = [](eng::Dictionary* replyParam) -> eng::Node* { return SelectedCardPK::create(replyParam); };
    links.hallAddCardPicking = [](ImmortalAssembly* hall, eng::Dictionary* replyParam) {
        if (SelectedCardPK* picking = SelectedCardPK::create(replyParam)) {
            picking->setAnchorPoint({0, 0});
            picking->setPosition({0, 0});
            hall->addChild(picking, SelectedCardPK::kResumedHallZ);
        }
    };
    // The dealt hand of a general duel, laid over the hall on a match.
    links.duelHandLayer = [](eng::Dictionary* setup) -> eng::Node* { return ReadyBattle::create(setup); };
    // The hall's chat popup, which the real-time dispatch refreshes as lines arrive.
    links.chatPage = [](UserChat* chat) { return chat->shownView(); };
    links.chatPartner = [](UserChat* chat) { return chat->partner(); };
    links.chatSwitchToPublicInterface = [](UserChat* chat) { chat->switchToPublicInterface(); };
    links.chatSwitchToPrivateInterface = [](UserChat* chat) { chat->switchToPrivateInterface(); };
    links.chatShowPrivateMarker = [](UserChat* chat) { chat->showPrivateMark(); };
    // The friends and mail screens of the HUD's buttons.
    links.friendsScene = [] { return Friends::scene(); };
    links.mailScene = [] { return MailTransceiver::scene(); };
    // The player's profile from the HUD's head, and the HUD it updates.
    links.userInfoLayer = []() -> eng::Node* { return UserInfoLayer::create(); };
    links.hudNode = [](MainInterface* hud) -> eng::Node* { return hud; };
    // The help screen of the HUD's settings menu, and the handbooks of the system menu.
    links.velaHelpScene = [] { return VelaHelp::scene(); };
    links.cardBookScene = [] { return IllustrationsCard::scene(); };
    links.treasureBookScene = [] { return IllustrationsItemBook::treasureScene(); };
    links.specialtyBookScene = [] { return IllustrationsItemBook::specialtyScene(); };
    // Duel screens, the HUD's other feature screens: their rows come with them.
}
