// Every ScreenLinks entry of this build, one row a link. This is a composition-root file: it
// may include any subsystem's headers, the screens themselves never install links.
//
// A screen built later adds its rows here, for example the board map:
//     links.mapGodStage = [](MainMapLayer* map) { return map->godStage(); };
// Entries without a row stay unset: their users do nothing and the first use logs once.
#include "Battle/BattleEntry.h"
#include "Battle/BattleLayer.h"
#include "Cards/CardDetailLayer.h"
#include "Cards/CardPackageLayer.h"
#include "City/PropsMall.h"
#include "City/RechargeLayer.h"
#include "City/ShopLayer.h"
#include "Frame/ActivityEntries.h"
#include "Frame/MyListener.h"
#include "Frame/Globals.h"
#include "Frame/LoginLayer.h"
#include "Frame/ScreenLinks.h"
#include "Frame/TransitionTargets.h"
#include "Map/MainInterface.h"
#include "Map/MainMapLayer.h"
#include "Map/MainUserPropLayer.h"
#include "Map/MapSpecialty.h"
#include "Map/WildCase.h"
#include "Other/GainBoxLayer.h"
#include "Other/GainNewCardActionLayer.h"
#include "Other/UpLevelLayer.h"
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

void installScreenLinks(ScreenLinks& links) {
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
    links.playerStop = [](MainMapLayer* map) { map->playerStop(); };
    // The gods on the board and the god at the player's side.
    links.refreshMapGods = [](MainMapLayer* map) { map->refreshMapGods(); };
    links.removeMapGod = [](MainMapLayer* map, int godId) { map->removeMapGod(godId); };
    links.godPoint = [](MainMapLayer* map, int direction) { return map->godPoint(direction); };
    links.battleFarewellGod = [](MainMapLayer* map) { map->battleFarewellGod(0); };
    // The city dialog, shown again after a visit or a battle, and the city state cleared.
    links.cityDialogBox = [](MainMapLayer* map, eng::Dictionary* square, bool animated) {
        map->cityDialogBox(square, animated);
    };
    links.closeCityDialog = [](MainMapLayer* map) { map->closeCityDialog(nullptr); };
    // The square's event after an arrival, and the wild-monster encounter shown again when the
    // map is entered back from the deck editor or a lost fight (without its opening).
    links.squareEvent = [](MainMapLayer* map) { map->eventFired(nullptr); };
    links.wildCaseLayer = []() -> eng::Node* { return WildCase::create(); };
    links.cityEvent = [](MainMapLayer* map, eng::Dictionary* square) { map->cityEvent(square); };
    // The HUD over the map: made with its map set; its gauges, dice count and side column.
    links.mapHud = [](MainMapLayer* map) -> eng::Node* {
        MainInterface* hud = MainInterface::create();
        if (hud) hud->mapLayer = map;
        return hud;
    };
    links.hudGauges = [](MainInterface* hud) { return hud->gauges(); };
    links.settingVigour = [](MainInterface* hud, int dice) { hud->settingVigour(dice); };
    links.refreshActivityIcon = [](MainInterface* hud) { hud->refreshActivityIcon(); };
    // The card battle, opened by the board, the arena, the events and the loading screen.
    links.battleScene = [](eng::Dictionary* setup) { return BattleLayer::scene(setup); };
    links.battleEntryScene = [] { return BattleEntry::scene(); };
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
    // The card collection: the detail popup that the kit's card pieces open.
    links.cardDetail = [](int baseId, int level, int hierarchy) -> eng::Node* {
        return CardDetailLayer::create(baseId, level, hierarchy);
    };
    // The deck editor, opened from the HUD's book button.
    links.cardPackageScene = [] { return CardPackageLayer::scene(); };
    // The map's treasures in use: the icon row, a treasure chosen elsewhere starting on the
    // board, the teleport given up, the boots' record after a crossroads, the building upgrade
    // placed on an own city.
    links.refreshUseingProp = [](MainMapLayer* map, int) { map->refreshUseingProp(0); };
    links.initUseingProp = [](MainMapLayer* map) { map->initUseingProp(0); };
    links.giveUpUseFengHuoLun = [](MainMapLayer* map) { map->giveUpUseFengHuoLun(nullptr); };
    links.useManBuXueCallBack = [](MainMapLayer* map) { map->useManBuXueCallBack(nullptr); };
    links.placeBuildingUpgrade = [](MainMapLayer* map, int building) { return map->placeBuildingUpgrade(building); };
    // The HUD's quick-use panel (content at scale 0, to scale in) and the item bag.
    links.quickUsePanel = []() -> eng::Node* {
        MainUserPropLayer* panel = MainUserPropLayer::create();
        if (panel) panel->getContentLayer()->setScale(0);
        return panel;
    };
    links.mapSpecialtyScene = [] { return MapSpecialty::scene(); };
    links.itemBagSoulsChanged = [](MapSpecialty* bag) { bag->jiJieRefresh(); };
    // Duel screens, the card screen, the HUD's other feature screens: their rows come with them.
}

void installTransitionTargets() {
    TransitionTargets::registerScene(TransitionTargets::kBoardMap, [] { return MainMapLayer::scene(); });
    TransitionTargets::registerScene(TransitionTargets::kCardBattle,
                                     [] { return BattleLayer::scene(enemyInfoGlobal_dic.get()); });
    TransitionTargets::registerScene(TransitionTargets::kDeckEditor, [] { return CardPackageLayer::scene(); });
}
