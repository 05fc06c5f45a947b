#pragma once
// The listener's table of screen slots: one pointer per screen class that sends requests or
// takes replies, null while that screen does not exist. A screen writes itself in before it
// sends (many in init) and leaves through leave() in its destructor; the router reads the slots
// when a reply arrives, so a reply for a screen that has gone is dropped. The table lives for
// the process (screenRegistry()); a widget that only writes its slot needs no more than this
// header.

class LoginLayer;
class MainMapLayer;
class CreateRoles;
class MainInterface;
class PropsMall;
class BlackMarket;
class WorldCuList;
class CardPackageLayer;
class TravelShop;
class HotelInn;
class BigLottery;
class TooPrefecture;
class Arena;
class MapSpecialty;
class MeltingCards;
class GoddessTemple;
class Divination;
class DeerMesa;
class FanCentsCave;
class SpecialtyPack;
class CityInLayer;
class CityInKcSeting;
class Friends;
class CoinAnGoldLayer;
class JuXianZhuangLayer;
class LianDanFangLayer;
class MailTransceiver;
class SendMail;
class BattleLayer;
class WildCase;
class Achievement;
class MonsterInfested;
class GameSettings;
class ActivityLayer;
class BeelzebubComes;
class MeritoriousRank;
class BattleDevil;
class PVPBattleLayer;
class RechargeLayer;
class InfoScrollbar;
class GainBoxLayer;
class TaskLayer;
class GuessCard;
class CardsIntroduce;
class DailyTaskLayer;
class ZhuXianZhen;
class ImmortalAssembly;
class UserChat;
class ReadyBattle;
class FightRank;
class BuyMerchandise;
class FirstAttack;
class SelectedCardPK;
class TicketsConvert;
class SpecialtyTransaction;
class BusinessSense;
class MainUserPropLayer;
class GainNewCardActionLayer;
class ChangeHeadLayer;
class UserInfoLayer;
class ShopLayer;
class BattleEntry;
class TaiyiLayer;
class ChangeNameLayer;
class ChargeActivityView;
class GoRankView;
class GoRankDetailView;
class JulingjieView;
class GiftLayer;
class CoinLayer;

struct ScreenRegistry {
    static constexpr int kSlotCount = 70;

    // A destructor clears its slot only while the slot still holds that screen: a new screen
    // of the same class, made during a cross-fade, has already taken the slot over.
    template <class Screen>
    static void leave(Screen*& slot, const Screen* self) {
        if (slot == self) slot = nullptr;
    }

    LoginLayer* loginLayer = nullptr;                         // 1
    MainMapLayer* mainMapLayer = nullptr;                     // 2
    CreateRoles* createRoles = nullptr;                       // 3
    MainInterface* mainInterface = nullptr;                   // 4 the HUD over the map
    PropsMall* propsMall = nullptr;                           // 5
    BlackMarket* blackMarket = nullptr;                       // 6
    WorldCuList* worldCuList = nullptr;                       // 7
    CardPackageLayer* cardPackageLayer = nullptr;             // 8
    TravelShop* travelShop = nullptr;                         // 9
    HotelInn* hotelInn = nullptr;                             // 10
    BigLottery* bigLottery = nullptr;                         // 11
    TooPrefecture* tooPrefecture = nullptr;                   // 12
    Arena* arena = nullptr;                                   // 13
    MapSpecialty* mapSpecialty = nullptr;                     // 14 the item bag
    MeltingCards* meltingCards = nullptr;                     // 15
    GoddessTemple* goddessTemple = nullptr;                   // 16
    Divination* divination = nullptr;                         // 17
    DeerMesa* deerMesa = nullptr;                             // 18
    FanCentsCave* fanCentsCave = nullptr;                     // 19
    SpecialtyPack* specialtyPack = nullptr;                   // 20
    CityInLayer* cityInLayer = nullptr;                       // 21
    CityInKcSeting* cityInKcSeting = nullptr;                 // 22
    Friends* friends = nullptr;                               // 23
    CoinAnGoldLayer* coinAnGoldLayer = nullptr;               // 24 the wallet bar
    JuXianZhuangLayer* juXianZhuangLayer = nullptr;           // 25
    LianDanFangLayer* lianDanFangLayer = nullptr;             // 26
    MailTransceiver* mailTransceiver = nullptr;               // 27
    SendMail* sendMail = nullptr;                             // 28
    BattleLayer* battleLayer = nullptr;                       // 29
    WildCase* wildCase = nullptr;                             // 30
    Achievement* achievement = nullptr;                       // 31
    MonsterInfested* monsterInfested = nullptr;               // 32
    GameSettings* gameSettings = nullptr;                     // 33
    ActivityLayer* activityLayer = nullptr;                   // 34 the events screen
    BeelzebubComes* beelzebubComes = nullptr;                 // 35
    MeritoriousRank* meritoriousRank = nullptr;               // 36
    BattleDevil* battleDevil = nullptr;                       // 37
    PVPBattleLayer* pvpBattleLayer = nullptr;                 // 38
    RechargeLayer* rechargeLayer = nullptr;                   // 39 the top-up screen
    InfoScrollbar* infoScrollbar = nullptr;                   // 40 the notice bar
    GainBoxLayer* gainBoxLayer = nullptr;                     // 41 the reward popup
    TaskLayer* taskLayer = nullptr;                           // 42
    GuessCard* guessCard = nullptr;                           // 43
    CardsIntroduce* cardsIntroduce = nullptr;                 // 44
    DailyTaskLayer* dailyTaskLayer = nullptr;                 // 45
    ZhuXianZhen* zhuXianZhen = nullptr;                       // 46
    ImmortalAssembly* immortalAssembly = nullptr;             // 47
    UserChat* userChat = nullptr;                             // 48
    ReadyBattle* readyBattle = nullptr;                       // 49
    FightRank* fightRank = nullptr;                           // 50
    BuyMerchandise* buyMerchandise = nullptr;                 // 51
    FirstAttack* firstAttack = nullptr;                       // 52
    SelectedCardPK* selectedCardPK = nullptr;                 // 53
    TicketsConvert* ticketsConvert = nullptr;                 // 54
    SpecialtyTransaction* specialtyTransaction = nullptr;     // 55
    BusinessSense* businessSense = nullptr;                   // 56
    MainUserPropLayer* mainUserPropLayer = nullptr;           // 57
    GainNewCardActionLayer* gainNewCardActionLayer = nullptr; // 58
    ChangeHeadLayer* changeHeadLayer = nullptr;               // 59
    UserInfoLayer* userInfoLayer = nullptr;                   // 60
    ShopLayer* shopLayer = nullptr;                           // 61
    BattleEntry* battleEntry = nullptr;                       // 62
    TaiyiLayer* taiyiLayer = nullptr;                         // 63
    ChangeNameLayer* changeNameLayer = nullptr;               // 64
    ChargeActivityView* chargeActivityView = nullptr;         // 65
    GoRankView* goRankView = nullptr;                         // 66
    GoRankDetailView* goRankDetailView = nullptr;             // 67
    JulingjieView* julingjieView = nullptr;                   // 68
    GiftLayer* giftLayer = nullptr;                           // 69
    CoinLayer* coinLayer = nullptr;                           // 70
};

// The one table of the process (the listener's `registry` is the same object).
ScreenRegistry& screenRegistry();
