// The route table: where every reply of the game servers goes, and the routes the listener
// handles itself. This is a composition-root file (Classes/App): it may include any
// subsystem's screens, and nothing but the entry points includes Classes/App.
//
// How a screen is reached (one seam for all of them):
// 1. Its slot: a pointer in Frame/ScreenRegistry.h; the screen writes itself in before it
//    sends (screenRegistry().slot = this, with no more than that header) and leaves with
//    ScreenRegistry::leave in its destructor.
// 2. Its route rows: one line each in its subsystem's add...Routes function below, e.g.
//        r.add({"mall!buy"}, {VIA(s.shopLayer, ShopLayer::getBuyBack), VIA(s.hotelInn, HotelInn::buyBalerTwineCallBack)});
//        r.add({"activity!joinActivity"}, {}, {VIA(s.activityLayer, ActivityLayer::receiveAwardsServerCallBack)});
//    The chain is tried in order and the first registered slot gets the reply; the `also`
//    steps get it too. Tags chosen by SceneCode or by the reply's contents are custom rows,
//    their ordered rules KeyedSteps:
//        byScene.add({16}, VIA(s.zhuXianZhen, ZhuXianZhen::userPropCallBack)).add({2}, VIA(s.wildCase, ...));
//        r.addCustom({"treasure!useTreasure"}, [byScene](Dictionary* d) { return byScene.deliver(currentScene_int, d); });
//    "res" 1 replies that the screen reads itself go to `one`, a screen's answer to a transport
//    failure to `failed`, to a request given up after six sends to `gaveUp`; a postponed set-up
//    is a step whose test also reads the screen's own flag:
//        deferredSetUp_.push_back(RouteStep{"CardPackageLayer::delayInit",
//            [&s] { return s.cardPackageLayer && !s.cardPackageLayer->delayInitDone(); },
//            [&s](Dictionary*) { s.cardPackageLayer->delayInit(); }});
// 3. Its links (what the listener and the kit ask of it, Frame/ScreenLinks.h): one row each in
//    installScreenLinks (App/AppDelegateLinks.cpp); a scene opened from elsewhere is a `…Scene`
//    link, the loading screen's targets too. Its real-time rows are in App/RealtimeRouteTable.cpp.
#include "Battle/Arena.h"
#include "Battle/BattleEntry.h"
#include "Battle/BattleLayer.h"
#include "Cards/CardPackageLayer.h"
#include "Cards/JulingjieView.h"
#include "Cards/CardsIntroduce.h"
#include "Cards/MeltingCards.h"
#include "Events/BattleDevil.h"
#include "Events/BeelzebubComes.h"
#include "Events/MeritoriousRank.h"
#include "Events/GoRankDetailView.h"
#include "Events/GoRankView.h"
#include "Events/MonsterInfested.h"
#include "City/BusinessSense.h"
#include "City/CityInKcSeting.h"
#include "City/CityInLayer.h"
#include "City/JuXianZhuangLayer.h"
#include "City/LianDanFangLayer.h"
#include "City/RechargeLayer.h"
#include "City/ShopLayer.h"
#include "City/SpecialtyPack.h"
#include "City/SpecialtyTransaction.h"
#include "City/TooPrefecture.h"
#include "City/TravelShop.h"
#include "Events/ActivityLayer.h"
#include "Events/BigLottery.h"
#include "Events/ChargeActivityView.h"
#include "Events/GuessCard.h"
#include "Frame/CreateRoles.h"
#include "Frame/Globals.h"
#include "Frame/LoginLayer.h"
#include "Frame/GainsDisplay.h"
#include "Frame/GodPresence.h"
#include "Frame/MyListener.h"
#include "Frame/ReplyRoutes.h"
#include "Frame/SceneCode.h"
#include "Frame/PlatformManagement.h"
#include "Frame/UserInfo.h"
#include "Map/MainInterface.h"
#include "Map/BlackMarket.h"
#include "Map/DeerMesa.h"
#include "Map/Divination.h"
#include "Map/FanCentsCave.h"
#include "Map/GoddessTemple.h"
#include "Map/HotelInn.h"
#include "Map/MainMapLayer.h"
#include "Map/MainUserPropLayer.h"
#include "Map/MapSpecialty.h"
#include "Map/WildCase.h"
#include "Player/Achievement.h"
#include "Player/DailyTaskLayer.h"
#include "Player/Friends.h"
#include "Player/MailTransceiver.h"
#include "Player/SendMail.h"
#include "Player/TaskLayer.h"
#include "Player/ChangeHeadLayer.h"
#include "Player/ChangeNameLayer.h"
#include "Player/GiftLayer.h"
#include "Player/TaiyiLayer.h"
#include "Player/UserInfoLayer.h"
#include "Player/WorldCuList.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

using eng::Dictionary;

void ReplyRoutes::build(ScreenRegistry& s) {
    addCentralRoutes(s);
    addChannelRoutes(s);
    addLoginRoutes(s);
    addMapRoutes(s);
    addBattleRoutes(s);
    addCardRoutes(s);
    addCityRoutes(s);
    addEventRoutes(s);
    addPlayerRoutes(s);
    addTutorialRoutes(s);
}

// The routes the listener itself answers: player data, purchases, shares.
void ReplyRoutes::addCentralRoutes(ScreenRegistry&) {
    ReplyRouter& r = replyRoutes_;
    r.addIgnored({"zxz!setFightStatus"});
    r.addCustom({"gu!gainUserInfo"}, [this](Dictionary* reply) { return gainUserInfoRoute(reply); });
    r.addCustom({"gu!gainNewInfo"}, [this](Dictionary* reply) { return gainNewInfoRoute(reply); });
    r.addCustom({""}, [this](Dictionary* reply) {
        l_.buyGlodCompleteCallBack(reply);
        return std::string("MyListener::buyGlodCompleteCallBack");
    });
    r.addCustom({"gu!gainShareAward"}, [this](Dictionary* reply) {
        l_.shareRemindCallBack(reply);
        return std::string("MyListener::shareRemindCallBack");
    });
}

// The channels' own replies, read before the central keys and the result code, whatever the
// code: one row a tag.
void ReplyRoutes::addChannelRoutes(ScreenRegistry& s) {
    ReplyRouter& c = channelReplies_;
    c.addCustom({"account!validLoginForHuawei3"}, [](Dictionary*) {
        eng::log("华为验证token回调");
        return std::string("channel:validLoginForHuawei3");
    });
    c.addCustom({"account!validLoginForYyb"}, [this](Dictionary* reply) {
        eng::log("应用宝验证回调");
        if (reply->hasKey("openid")) yyb_UserID_str = reply->stringForKey("openid");
        // With an account switch under way the login scene asks for the server list again.
        if (isSwitching && askServerList_.isRegistered()) {
            isSwitching = false;
            askServerList_.deliver(nullptr);
        }
        return std::string("channel:validLoginForYyb");
    });
    c.addCustom({"product!buyYYB"}, [](Dictionary* reply) {
        eng::log("发放产品回调");
        if (!reply->hasKey("res")) return std::string("channel:buyYYB");
        const int productId = reply->intForKey("productId");
        const int result = reply->intForKey("res");
        eng::log("productId=%d res=%d", productId, result);
        if (result == 0) {
            // Delivered: the channel is told; the top-up screen reloads its list when it joins.
            PlatformManagement::getStaticListener()->productSuccess(std::to_string(productId));
        } else {
            eng::UserDefault::instance().setStringForKey("yyb_product", "");
            eng::UserDefault::instance().flush();
        }
        return std::string("channel:buyYYB");
    });
    c.addCustom({"account!validLoginFor6kw"}, [](Dictionary*) {
        eng::log("6kw-token回调");
        return std::string("channel:validLoginFor6kw");
    });
    c.addCustom({"buy!buyHuawei"}, [](Dictionary* reply) {
        eng::log("华为返回sign");
        if (reply->hasKey("sign")) PlatformManagement::getStaticListener()->formalHuaWeiPay(reply->stringForKey("sign"));
        return std::string("channel:buyHuawei");
    });
    c.addCustom({"account!validLoginForVivo2"}, [](Dictionary* reply) {
        eng::log("vivo验证token回调");
        if (const Dictionary* data = reply->get<Dictionary>("data")) {
            if (data->hasKey("openid")) vivo_UserID_str = data->stringForKey("openid");
        }
        return std::string("channel:validLoginForVivo2");
    });
    c.addCustom({"product!gainHuaweiPrivateKey"}, [&s](Dictionary* reply) {
        eng::log("华为获取支付密匙");
        // The key stays in the top-up screen's memory only.
        if (reply->hasKey("key") && s.rechargeLayer) s.rechargeLayer->setPaymentKey(reply->stringForKey("key"));
        return std::string("channel:gainHuaweiPrivateKey");
    });
    replyRoutes_.addCustom({"account!validLoginForUCNew"},
                           [this](Dictionary* reply) { return validLoginForUCNewRoute(reply); });
}

// The login scene and role creation.
void ReplyRoutes::addLoginRoutes(ScreenRegistry& s) {
    ReplyRouter& r = replyRoutes_;
    r.add({"servers!showServers"}, {VIA(s.loginLayer, LoginLayer::getServerListCall)});
    r.add({"account!login"}, {VIA(s.loginLayer, LoginLayer::loginCallBack)});
    r.add({"account!makeGuestAccount"}, {VIA(s.loginLayer, LoginLayer::quickRegistrationCallBack)});
    r.add({"account!bindAccount"}, {VIA(s.loginLayer, LoginLayer::touristsBindWxCallBack)});
    r.add({"account!isValid"}, {VIA(s.loginLayer, LoginLayer::accountLoginVerification)});
    r.add({"account!register"}, {VIA(s.loginLayer, LoginLayer::registerCallBack)});
    r.add({"account!modify"}, {VIA(s.loginLayer, LoginLayer::changePasswordCallBack)});
    r.add({"account!forget"}, {VIA(s.loginLayer, LoginLayer::forgotPasswordCallBack)});
    r.addIgnored({"account!linkUser"});
    r.add({"gu!createRole"}, {VIA(s.createRoles, CreateRoles::roleCallBack)});
    askServerList_ = RouteStep{"LoginLayer::getServerList", [&s] { return s.loginLayer != nullptr; },
                               [&s](Dictionary*) { s.loginLayer->getServerList(0); }};
}

// The board map and its HUD.
void ReplyRoutes::addMapRoutes(ScreenRegistry& s) {
    ReplyRouter& r = replyRoutes_;
    r.add({"gu!shakeDice"}, {VIA(s.mainInterface, MainInterface::shakeDiceCallBack)});
    r.add({"gu!chooseDirection"}, {VIA(s.mainMapLayer, MainMapLayer::useManBuXuePorpCallBack)});
    r.add({"gu!gainCopper"}, {VIA(s.mainInterface, MainInterface::salaryCallBack)});
    r.add({"activity!listRankActivities"}, {VIA(s.mainInterface, MainInterface::getRankData)});
    r.add({"card!gainJLCards"}, {VIA(s.mainInterface, MainInterface::getJulingjieData)});
    // "activity!listActivities", which also opens the HUD's recharge-activity view, is an event
    // route (addEventRoutes).
    // The city dialog's battles: the attack, training or revitalising set-up, and the sobering
    // items bought for a fight again (SceneCode 7). A refused attack ("res" 1) or one given up
    // frees the button that asked for it.
    r.add({"city!attackCity"}, {VIA(s.mainMapLayer, MainMapLayer::enemyInfoCallBack)});
    resultOneRoutes_.addCustom({"city!attackCity"}, [this, &s](Dictionary* reply) {
        if (!s.mainMapLayer) return std::string();
        l_.addPopBox(reply->stringForKey("message"));
        s.mainMapLayer->enemyInfoCallBack(reply);
        return std::string("MainMapLayer::enemyInfoCallBack");
    });
    giveUpAnswers_.add({"city!attackCity"}, {VIA(s.mainMapLayer, MainMapLayer::enemyInfoCallBack)});
    // Treasure use goes by the SceneCode; the HUD's refill is SceneCode 2, the fight again 7.
    // The paid retry of a wild fight is SceneCode 2 too: the encounter takes it while it lives.
    useTreasureByScene_.add({2}, VIA(s.wildCase, WildCase::buyXJZCallBack))
        .add({2}, VIA(s.mainInterface, MainInterface::userPropCallBack));
    useTreasureByScene_.add({7}, VIA(s.mainMapLayer, MainMapLayer::buyXjzCallBack));
    // The item bag applies its own treasures (SceneCode 3).
    useTreasureByScene_.add({3}, VIA(s.mapSpecialty, MapSpecialty::sutraUseOk));
    // The board's own treasures (SceneCode 1) go by the treasure in use.
    KeyedSteps onMap;
    onMap.add({90}, VIA(s.mainMapLayer, MainMapLayer::useDingFengZhuCallBack))
        .add({120}, VIA(s.mainMapLayer, MainMapLayer::qiXiangCheCallBack))
        .add({20}, VIA(s.mainMapLayer, MainMapLayer::useQianKunTuPorpCallBack))
        .add({60, 110}, VIA(s.mainMapLayer, MainMapLayer::useFengHuoLunPorpCallBack))
        .add({160}, VIA(s.mainMapLayer, MainMapLayer::useManBuXueCallBack))
        .add({150}, VIA(s.mainMapLayer, MainMapLayer::useSiBuXiangCallBack))
        .add({130}, VIA(s.mainMapLayer, MainMapLayer::useQingLuanCallBack))
        .add({180}, VIA(s.mainMapLayer, MainMapLayer::useSongShenCallBack))
        .otherwise(VIA(s.mainMapLayer, MainMapLayer::useHuiMaQiangPorpCallBack));
    r.addCustom({"treasure!useTreasure"}, [this, &s, onMap](Dictionary* reply) {
        if (currentScene_int == 1 && s.mainMapLayer) return onMap.deliver(useingPropId_int, reply);
        return useTreasureByScene_.deliver(currentScene_int, reply);
    });
    // A use on the board refused or given up frees what it left waiting (the refusal's own
    // message still shows: the row does not take the reply).
    resultOneRoutes_.addCustom({"treasure!useTreasure"}, [&s](Dictionary*) {
        if (currentScene_int == 1 && s.mainMapLayer) s.mainMapLayer->treasureUseFailed();
        return std::string();
    });
    giveUpAnswers_.addCustom({"treasure!useTreasure"}, [&s](Dictionary*) {
        if (currentScene_int != 1 || !s.mainMapLayer) return std::string();
        s.mainMapLayer->treasureUseFailed();
        return std::string("MainMapLayer::treasureUseFailed");
    });
    // The walking boots switched on or off from the quick-use panel.
    r.add({"gu!changeStatusForMBX"}, {VIA(s.mainMapLayer, MainMapLayer::manBuXueChangeStatusCallBack)});
    // The item bag's specialties (a discard, the cities that want one) share their rows with
    // the city's specialty screens (addCityRoutes): the bag answers when those are closed.
    // The item bag builds its lists once after the scene switch.
    deferredSetUp_.push_back(RouteStep{"MapSpecialty::initPropsInfo",
                                       [&s] { return s.mapSpecialty && !s.mapSpecialty->initPropsInfoDone(); },
                                       [&s](Dictionary*) {
                                           s.mapSpecialty->markPropsInfoDone();
                                           s.mapSpecialty->initPropsInfo();
                                       }});
    // The inn: a recruit; a binding rope bought there is a "mall!buy" (the city routes' row).
    r.add({"city!recruitCard"}, {VIA(s.hotelInn, HotelInn::buyCallBack)});
    // No screen sends it; the deer mesa's bribe answers nothing.
    r.add({"city!enterLT"}, {VIA(s.mainMapLayer, MainMapLayer::deerBribeCallBack)});
    // The place screens: the deer mesa's tribute, the black market's purchase, the draw of a
    // stick, the goddess's donation and the cave maze's road. The deer mesa's card list waits
    // for the board's textures to go; a refused or given-up road lets the player walk on.
    r.add({"city!tribute"}, {VIA(s.deerMesa, DeerMesa::levelCardCallBack)});
    deferredSetUp_.push_back(RouteStep{"DeerMesa::addCardScrollLayer",
                                       [&s] { return s.deerMesa && !s.deerMesa->hasCardList(); },
                                       [&s](Dictionary*) { s.deerMesa->addCardScrollLayer(); }});
    r.add({"city!buyHS"}, {VIA(s.blackMarket, BlackMarket::buyCallBack)});
    r.add({"city!drawLots"}, {VIA(s.divination, Divination::divinationCallBack)});
    r.add({"city!donateNWM"}, {VIA(s.goddessTemple, GoddessTemple::donateCallBack)});
    r.add({"city!outMXD"}, {VIA(s.fanCentsCave, FanCentsCave::fanCentsCaveCallBack)});
    resultOneRoutes_.addCustom({"city!outMXD"}, [this, &s](Dictionary* reply) {
        if (!s.fanCentsCave) return std::string();
        l_.addPopBox(reply->stringForKey("message"));
        s.fanCentsCave->fanCentsCaveFailed();
        return std::string("FanCentsCave::fanCentsCaveFailed");
    });
    giveUpAnswers_.add({"city!outMXD"}, {VIA(s.fanCentsCave, FanCentsCave::fanCentsCaveFailed)});
    // The HUD reads a failed dice roll itself: the reply goes the normal way, not to a box.
    resultOneRoutes_.addCustom({"gu!shakeDice"}, [this](Dictionary* reply) {
        route("gu!shakeDice", reply);
        return std::string("MyListener::responseDicCallback");
    });
    // A throw lost in transport or given up frees the HUD and the map again.
    failureAnswers_.add({"gu!shakeDice"}, {VIA(s.mainInterface, MainInterface::shakeDiceCallBack)});
    giveUpAnswers_.add({"gu!shakeDice", "cityIn!intoCity"},
                       {VIA(s.mainInterface, MainInterface::shakeDiceCallBack),
                        VIA(s.cityInLayer, CityInLayer::cityInInfoCallBack)});
}

// Card battles and duels.
void ReplyRoutes::addBattleRoutes(ScreenRegistry& s) {
    ReplyRouter& r = replyRoutes_;
    // Every result is sent under this tag, whatever its address; the battle reads "res" 1 itself.
    r.add({"city!submitAttackYG"}, {VIA(s.battleLayer, BattleLayer::getResultCallBack)});
    resultOneRoutes_.add({"city!submitAttackYG"}, {VIA(s.battleLayer, BattleLayer::getResultCallBack)});
    // A result is never lost: once the listener gives its sends up, the battle resubmits.
    giveUpAnswers_.add({"city!submitAttackYG"}, {VIA(s.battleLayer, BattleLayer::getResultCallBack)});
    // A box's reward reaches the result handler marked as one.
    r.addCustom({"city!openBox"}, [&s](Dictionary* reply) {
        if (!s.battleLayer || !reply) return std::string();
        reply->setObject(eng::Integer::create(1), "openBox");
        s.battleLayer->getResultCallBack(reply);
        return std::string("BattleLayer::getResultCallBack");
    });
    r.add({"treasure!useFightTreasure"}, {VIA(s.battleLayer, BattleLayer::userBattlePropsCallBack)});
    r.add({"gu!gainFightInfo"}, {VIA(s.battleEntry, BattleEntry::getBattleDate)});
    // The arena: its ranking, a challenge, the points shop's goods and an exchange. Its extra
    // challenge is a treasure use under SceneCode 4, tried after the board's cases.
    r.add({"gu!listPvpRank"}, {VIA(s.arena, Arena::challengeCallBack)});
    r.add({"pvp!challenge"}, {VIA(s.arena, Arena::darePlayersCallback)});
    r.add({"pvp!listConvertibleGoods"}, {VIA(s.arena, Arena::exchangeRequestCallBack)});
    r.add({"pvp!exchange"}, {VIA(s.arena, Arena::exchangeRequestCompleteCallBack)});
    useTreasureByScene_.add({SceneCode::kTreasureFromArena}, VIA(s.arena, Arena::addChallengeNumberCallBack));
}

// The card collection, decks and card upgrades.
void ReplyRoutes::addCardRoutes(ScreenRegistry& s) {
    ReplyRouter& r = replyRoutes_;
    r.add({"card!setFightCards"}, {VIA(s.cardPackageLayer, CardPackageLayer::saveCardCallBack)});
    // The deck switch is told to the server at once; its reply carries nothing to read.
    r.addIgnored({"card!setDefaultDeck"});
    r.add({"card!juLing"}, {VIA(s.julingjieView, JulingjieView::getBuyCardData)});
    deferredSetUp_.push_back(RouteStep{"CardPackageLayer::delayInit",
                                       [&s] { return s.cardPackageLayer && !s.cardPackageLayer->delayInitDone(); },
                                       [&s](Dictionary*) { s.cardPackageLayer->delayInit(); }});
    // The upgrade screen hands its reply on to the card screen below it itself.
    r.add({"card!updateCard"}, {VIA(s.meltingCards, MeltingCards::levelCardCallBack),
                                VIA(s.cardsIntroduce, CardsIntroduce::upLevelCallBack)});
    r.add({"card!updateHierarchy"}, {VIA(s.cardsIntroduce, CardsIntroduce::jinJieCallBack)});
    deferredSetUp_.push_back(RouteStep{"MeltingCards::addCardScrollLayer",
                                       [&s] { return s.meltingCards && !s.meltingCards->hasChooser(); },
                                       [&s](Dictionary*) { s.meltingCards->addCardScrollLayer(); }});
}

// Cities, shops and trade.
void ReplyRoutes::addCityRoutes(ScreenRegistry& s) {
    ReplyRouter& r = replyRoutes_;
    r.add({"mall!listProducts"}, {VIA(s.shopLayer, ShopLayer::getServerList)});
    r.add({"mall!refreshMysteriousTreasures"}, {VIA(s.shopLayer, ShopLayer::getRefreshSM_back)});
    // A purchase goes to the first registered buyer: the mall screen, the manor's and the inn's
    // binding rope, then the item bag's, the quick-use panel's and the board's own purchases.
    r.add({"mall!buy"}, {VIA(s.shopLayer, ShopLayer::getBuyBack),
                         VIA(s.juXianZhuangLayer, JuXianZhuangLayer::buyBalerTwineCallBack),
                         VIA(s.hotelInn, HotelInn::buyBalerTwineCallBack),
                         VIA(s.monsterInfested, MonsterInfested::buyWuCaiShiCallBack),
                         VIA(s.mapSpecialty, MapSpecialty::buyDFZCallBack),
                         VIA(s.mainUserPropLayer, MainUserPropLayer::sutraBuyCloseCallback),
                         VIA(s.mainMapLayer, MainMapLayer::buyDFZCallBack)});
    // The recruiting manor and the alchemy room. A refinement goes to the room while it is open.
    r.add({"cityIn!jxzGetCard"}, {VIA(s.juXianZhuangLayer, JuXianZhuangLayer::buyCallBack)});
    r.add({"cityIn!promoteCard"}, {VIA(s.lianDanFangLayer, LianDanFangLayer::upCardCallBack),
                                  VIA(s.cityInLayer, CityInLayer::receiveCallBack)});
    deferredSetUp_.push_back(RouteStep{"LianDanFangLayer::addCardScrollLayer",
                                       [&s] { return s.lianDanFangLayer && !s.lianDanFangLayer->chooser(); },
                                       [&s](Dictionary*) { s.lianDanFangLayer->addCardScrollLayer(); }});
    // Specialty trade: the city's market, the bag, the business map, the merchant and the palace.
    r.add({"city!listCityTradeInfo"}, {VIA(s.specialtyTransaction, SpecialtyTransaction::specialtyInfoCallBack)});
    r.add({"special!buy"}, {VIA(s.specialtyTransaction, SpecialtyTransaction::buySpecialtyCallBack)});
    r.add({"special!sell"}, {VIA(s.specialtyTransaction, SpecialtyTransaction::sellSpecialtyCallBack)});
    // A discard over the merchant also refreshes the merchant's count of carried goods.
    r.add({"special!discardSpecial"},
          {VIA(s.specialtyPack, SpecialtyPack::discardSpecialCloseCall),
           VIA(s.mapSpecialty, MapSpecialty::discardSpecialCloseCall)},
          {VIA(s.travelShop, TravelShop::settingMySpecialtyQtyLabel)});
    r.add({"special!listSpecialCities"}, {VIA(s.businessSense, BusinessSense::showSpecialtySalePoints),
                                          VIA(s.mapSpecialty, MapSpecialty::urbanDemandServerReturns)});
    r.add({"special!gainLimitSpecialCity"}, {VIA(s.businessSense, BusinessSense::discountSpecialtyIdCallBack)});
    r.add({"city!buySpecial"}, {VIA(s.travelShop, TravelShop::buyCallBack)});
    r.add({"city!fillTYF"}, {VIA(s.tooPrefecture, TooPrefecture::tributeCallBack)});
    // The city interior: its data, the visit's upgrade and the collections, one building or all
    // four at once. The collections read their own refusals ("res" 1); one lost in transport
    // gives its icon back to be tapped again.
    r.add({"cityIn!intoCity"}, {VIA(s.cityInLayer, CityInLayer::cityInInfoCallBack)});
    r.add({"cityIn!update"}, {VIA(s.cityInLayer, CityInLayer::upBuildingCallBack)});
    r.add({"cityIn!gainAllOutput"}, {VIA(s.cityInLayer, CityInLayer::getOneKeyReward)});
    r.add({"cityIn!qzGet", "cityIn!lblGet", "cityIn!kcGetEle", "cityIn!dcPromote"},
          {VIA(s.cityInLayer, CityInLayer::receiveCallBack)});
    resultOneRoutes_.add({"cityIn!qzGet", "cityIn!lblGet", "cityIn!kcGetEle", "cityIn!dcPromote"},
                         {VIA(s.cityInLayer, CityInLayer::receiveCallBack)});
    failureAnswers_.add({"cityIn!qzGet", "cityIn!lblGet", "cityIn!kcGetEle"},
                        {VIA(s.cityInLayer, CityInLayer::receiveFailed)});
    r.add({"cityIn!setDefaultEles"}, {VIA(s.cityInKcSeting, CityInKcSeting::chooseItemCallBack)});
}

// Events, tasks and rankings.
void ReplyRoutes::addEventRoutes(ScreenRegistry& s) {
    ReplyRouter& r = replyRoutes_;
    // The events screen takes the activity list by its selected kind: the list itself while no
    // kind is selected, otherwise the panel the reply's "curType" names (none: the
    // announcement; a kind without a panel is dropped). Without the events screen the
    // recharge-activity view takes it, else the HUD opens that view with it.
    KeyedSteps byKind;
    byKind.add({0}, VIA(s.activityLayer, ActivityLayer::requestActivityListCallBack))
        .add({10}, VIA(s.activityLayer, ActivityLayer::firstImpulseRewardCallBack))
        .add({20}, VIA(s.activityLayer, ActivityLayer::cumulativeRechargeCallBack))
        .add({30}, VIA(s.activityLayer, ActivityLayer::continuousLoginCallBack))
        .add({40}, VIA(s.activityLayer, ActivityLayer::dailyAttendanceCallBack))
        .add({50}, VIA(s.activityLayer, ActivityLayer::addStrengthCallBack))
        .add({60}, VIA(s.activityLayer, ActivityLayer::inviteFriendsCallBack))
        .add({80}, VIA(s.activityLayer, ActivityLayer::announcementCallBack))
        .add({90}, VIA(s.activityLayer, ActivityLayer::rechargeRankedCallBack))
        .add({300}, VIA(s.activityLayer, ActivityLayer::rechargeNoticesCallBack))
        .add({1010}, VIA(s.activityLayer, ActivityLayer::monthlyCardReceiveRewardCallBack));
    KeyedSteps withoutEvents;
    withoutEvents.add({KeyedSteps::kAnyKey}, VIA(s.chargeActivityView, ChargeActivityView::getDate))
        .add({KeyedSteps::kAnyKey}, VIA(s.mainInterface, MainInterface::getChargeActivityData));
    r.addCustom({"activity!listActivities"}, [&s, byKind, withoutEvents](Dictionary* reply) {
        if (!s.activityLayer) return withoutEvents.deliver(0, reply);
        constexpr int kList = 0, kAnnouncement = 80;
        int kind = kList;
        if (s.activityLayer->currentType() != kList)
            kind = reply && reply->hasKey("curType") ? reply->intForKey("curType") : kAnnouncement;
        std::string handler = byKind.deliver(kind, reply);
        if (handler.empty()) eng::log("activity!listActivities: \"curType\" %d has no panel, reply dropped", kind);
        return handler;
    });
    // A claim's reply reaches both screens; each reads it only when it sent a claim.
    r.add({"activity!joinActivity"}, {},
          {VIA(s.activityLayer, ActivityLayer::receiveAwardsServerCallBack),
           VIA(s.chargeActivityView, ChargeActivityView::getAwardBack)});
    r.add({"activity!gainYkAward"}, {VIA(s.activityLayer, ActivityLayer::monthCardReceivingCallBack)});
    r.add({"activity!getLimitAward"}, {VIA(s.activityLayer, ActivityLayer::noticesReceiveServerCallBack)});
    r.add({"gu!hideName"}, {VIA(s.activityLayer, ActivityLayer::isHideNameCallBack)});
    // The gift code: the events screen's panel first.
    r.add({"gu!gainPacks"}, {VIA(s.activityLayer, ActivityLayer::receivingCallBack),
                             VIA(s.giftLayer, GiftLayer::giftReward)});
    // Card betting: the period, a bet and the past draws.
    r.add({"cardbet!gainBets"}, {VIA(s.guessCard, GuessCard::guessCardInfoCallBack)});
    r.add({"cardbet!bet"}, {VIA(s.guessCard, GuessCard::guessCardBetCallBack)});
    r.add({"cardbet!listLastBetResults"}, {VIA(s.guessCard, GuessCard::listLastBetResultsCallBack)});
    // The lottery house: one handler books both bets, each by the tag of its request.
    r.addCustom({"city!betSG"}, [&s](Dictionary* reply) {
        if (!s.bigLottery) return std::string();
        s.bigLottery->bigBetsCallBack(BigLottery::Bet::Number, reply);
        return std::string("BigLottery::bigBetsCallBack");
    });
    r.addCustom({"city!betYSG"}, [&s](Dictionary* reply) {
        if (!s.bigLottery) return std::string();
        s.bigLottery->bigBetsCallBack(BigLottery::Bet::Element, reply);
        return std::string("BigLottery::bigBetsCallBack");
    });
    r.add({"city!listLastFlxResults"}, {VIA(s.bigLottery, BigLottery::listLastBetCallBack)});
    // The world boss: the lobby's record, hit-point poll and deck, the damage ranking, the
    // fight's info and attacks. The lobby's first record waits for the deferred set-up, once.
    r.add({"maou!gainMaou"}, {VIA(s.beelzebubComes, BeelzebubComes::beelzebubServerCallBack)});
    r.add({"maou!gainRemainBlood"}, {VIA(s.beelzebubComes, BeelzebubComes::remainBeelzebubBloodCallBack)});
    r.add({"gu!setMaouCards"}, {VIA(s.beelzebubComes, BeelzebubComes::marshallingCardCallBack)});
    r.add({"maou!listRankings"}, {VIA(s.meritoriousRank, MeritoriousRank::damageRankingCallBack)});
    r.add({"maou!gainInfoIncludeRankings"}, {VIA(s.battleDevil, BattleDevil::getDevilResultBack)});
    r.add({"maou!attack"}, {VIA(s.battleDevil, BattleDevil::getBattleBack)});
    deferredSetUp_.push_back(RouteStep{"BeelzebubComes::beelzebubServerRequests",
                                       [&s] { return s.beelzebubComes && !s.beelzebubComes->recordRequested(); },
                                       [&s](Dictionary*) { s.beelzebubComes->beelzebubServerRequests(); }});
    // Rank races: a race's details (the list came through the HUD); the rank list's own
    // request is sent by nothing.
    r.add({"activity!listRankersAwards"}, {VIA(s.goRankView, GoRankView::getDate)});
    r.add({"activity!listRankers"}, {VIA(s.goRankDetailView, GoRankDetailView::getDate)});
    // The monster invasion: its list and an attack. Its stone is bought in the "mall!buy" chain
    // (addCityRoutes) and used as the last choice of the treasure use, after every SceneCode case.
    r.add({"monster!listMonsters"}, {VIA(s.monsterInfested, MonsterInfested::monsterInfoCallBack)});
    r.add({"monster!attack"}, {VIA(s.monsterInfested, MonsterInfested::clickExterminateCallback)});
    useTreasureByScene_.otherwise(VIA(s.monsterInfested, MonsterInfested::userWuCaiShiCallBack));
}

// The player's own screens: mail, friends, chat, settings, top-up.
void ReplyRoutes::addPlayerRoutes(ScreenRegistry& s) {
    ReplyRouter& r = replyRoutes_;
    r.add({"product!listProductsZFB"}, {VIA(s.rechargeLayer, RechargeLayer::serversRechargeListCallBack)});
    r.add({"product!buyWeixin"}, {VIA(s.rechargeLayer, RechargeLayer::buyFoWXBcallBack)});
    r.add({"product!buyZFBAsClient"}, {VIA(s.rechargeLayer, RechargeLayer::buyForZFBcallBack)});
    // Tasks and achievements.
    r.add({"gu!gainTaskAward"}, {VIA(s.taskLayer, TaskLayer::receiveTasksCallBack)});
    r.add({"task!listTasks"}, {VIA(s.achievement, Achievement::achievementServerCallBack)});
    r.add({"task!gainAward"}, {VIA(s.achievement, Achievement::receiveAwardServerCallBack)});
    r.add({"gu!gainDailyTasks", "gu!refreshDailyTasks"}, {VIA(s.dailyTaskLayer, DailyTaskLayer::dailyTaskListCallBack)});
    r.add({"gu!gainDailyTaskAward"}, {VIA(s.dailyTaskLayer, DailyTaskLayer::receiveReceiveRewardCallBack)});
    r.add({"gu!gainMainTaskAward"}, {VIA(s.dailyTaskLayer, DailyTaskLayer::mainTaskReceiveRewardCallBack)});
    // Friends, the mail box and the composer; a friendship asked from a mail answers the mail screen.
    r.add({"buddy!listBuddies", "buddy!searchToAdd"}, {VIA(s.friends, Friends::friendsOrApplyCallBack)});
    r.add({"buddy!apply"}, {VIA(s.mailTransceiver, MailTransceiver::addFriendCallBack),
                            VIA(s.friends, Friends::AddFriendCallBack)});
    r.add({"buddy!approve"}, {VIA(s.friends, Friends::ConcurOrRefuseCallBack)});
    r.add({"buddy!delete"}, {VIA(s.friends, Friends::deleteFriendCallBack)});
    r.add({"mail!gainMailsInfo"}, {VIA(s.mailTransceiver, MailTransceiver::mailUnreadQuantityCallBack)});
    r.add({"mail!listPage"}, {VIA(s.mailTransceiver, MailTransceiver::addMailCallBack)});
    r.add({"mail!readMail"}, {VIA(s.mailTransceiver, MailTransceiver::readMailCallBack)});
    r.add({"mail!acceptAward"}, {VIA(s.mailTransceiver, MailTransceiver::acceptAwardCallBack)});
    r.add({"mail!delete"}, {VIA(s.mailTransceiver, MailTransceiver::deleteMailCallBack)});
    r.add({"mail!send"}, {VIA(s.sendMail, SendMail::sendMailCallBack)});
    // The profile and its dialogs (the gift code's row is with the events screen's).
    r.add({"gu!gainUserStatisticInfo"}, {VIA(s.userInfoLayer, UserInfoLayer::getUserList)});
    r.add({"gu!setHead"}, {VIA(s.changeHeadLayer, ChangeHeadLayer::saveAvatarServerCallBack)});
    r.add({"gu!rename"}, {VIA(s.changeNameLayer, ChangeNameLayer::savNameServerCallBack)});
    r.add({"gu!gainUnfilledSpecials"}, {VIA(s.taiyiLayer, TaiyiLayer::getRequireDate)});
    r.add({"gu!listCopperRank"}, {VIA(s.worldCuList, WorldCuList::copperRankAccepts)});
    r.add({"gu!listCopperRankersAwards"}, {VIA(s.worldCuList, WorldCuList::getRewardDate)});
}

// The tutorial.
void ReplyRoutes::addTutorialRoutes(ScreenRegistry&) {}


std::string ReplyRoutes::gainUserInfoRoute(Dictionary* reply) {
    l_.applyPlayerChanges(UserInfo::shareSingleton()->refreshTimeInfo(reply));
    // The map redraws its gods; the god at the player's
    // side and the vigour gauges follow the fresh data.
    if (l_.registry.mainMapLayer && l_.links.refreshMapGods) l_.links.refreshMapGods(l_.registry.mainMapLayer);
    l_.gods().showGodAtPlayersSide();
    l_.gains().showVigour(true);
    // Fresh time data: the events screen asks for its shown kind again (its countdowns).
    if (l_.registry.activityLayer) l_.registry.activityLayer->cumulativeRechargeCountdownRefresh();
    l_.sendRequest(serverUrl_str + "gu!gainNewInfo", "gu!gainNewInfo", false);
    return "MyListener::gainUserInfo";
}

std::string ReplyRoutes::gainNewInfoRoute(Dictionary* reply) {
    l_.applyPlayerChanges(UserInfo::shareSingleton()->refreshActivityInfo(reply));
    if (l_.registry.mainInterface) l_.links.refreshActivityIcon(l_.registry.mainInterface);
    return "MyListener::gainNewInfo";
}

std::string ReplyRoutes::validLoginForUCNewRoute(Dictionary* reply) {
    eng::log("UC登入回调");
    const std::string message = reply->stringForKey("message");
    if (reply->hasKey("message") && !message.empty()) {
        l_.addPopBox(message);
    } else if (reply->hasKey("accountId")) {
        sidForUC = reply->stringForKey("accountId");
    }
    return "MyListener::validLoginForUCNew";
}
