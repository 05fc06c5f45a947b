#pragma once
// What the listener, the kit and the real-time dispatch need from screens that are built
// elsewhere: the widgets they expose and the few operations they offer. Every entry is
// installed in one function, installScreenLinks (App/AppDelegateLinks.cpp), one row a link; the
// users call an entry only while the screen's ScreenRegistry slot is filled, and an entry that
// no screen installed yet does nothing (its first use logs once).
#include <functional>
#include <string>

#include "Frame/ScreenLink.h"
#include "engine/base/Geometry.h"
#include "engine/base/Values.h"
#include "engine/core/MenuItem.h"

namespace eng {
class HasText;
class Node;
class Scene;
class Sprite;
}  // namespace eng

class ActivityLayer;
class BeelzebubComes;
class ChargeActivityView;
class GainBoxLayer;
class GuessCard;
class ImmortalAssembly;
class MainInterface;
class MainMapLayer;
class MapSpecialty;
class MonsterInfested;
class RechargeLayer;
class UserChat;
class ZhuXianZhen;

// A screen's vigour display: the "%d/%d" label, its bar (a node showing a percentage) and
// the countdown panel (the child with tag 111) while that panel is open, null otherwise.
struct VigourGauges {
    eng::HasText* vigourLabel = nullptr;
    eng::Node* vigourBar = nullptr;
    eng::Node* vigourPanel = nullptr;
};

// The duel hall's advanced-duel values, read when the first round opens the duel.
struct DuelHallValues {
    int level = 0;
    int totalBlood1 = 0;
    int totalBlood2 = 0;
    int magic = 0;
};

// The partner of the chat popup's private page.
struct ChatPartner {
    std::string name;
    std::string serverName;
    std::string title;
};

// The HUD's counters besides vigour.
struct HudGauges : VigourGauges {
    eng::HasText* experienceLabel = nullptr;
    eng::HasText* levelLabel = nullptr;
    eng::HasText* lifeLabel = nullptr;
    eng::Node* experienceBar = nullptr;
};

// What the city dialog marks of this visit: the city interior not yet entered (its city id is
// still 0), the trade screen not yet opened.
struct CityVisitMarks {
    int cityId = 0;
    bool tradeVisited = false;
};

// The board map's nodes that the god's arrival and farewell play on.
struct MapGodStage {
    eng::Node* board = nullptr;        // the layer the pieces stand on
    eng::Node* playerPiece = nullptr;
    eng::Sprite* godSprite = nullptr;  // the god at the player's side
};

struct ScreenLinks {
    using Callback = eng::MenuItem::Callback;
    using PresentationMaker = eng::Node*(eng::Dictionary* record, Callback onClose);
    using Presentation = std::function<PresentationMaker>;

    // HUD over the map and the ZhuXianZhen challenge.
    ScreenLink<HudGauges(MainInterface*)> hudGauges{"hudGauges"};
    ScreenLink<VigourGauges(ZhuXianZhen*)> zhuXianZhenGauges{"zhuXianZhenGauges"};
    // Selects the dice count (a dice treasure came into use).
    ScreenLink<void(MainInterface*, int dice)> settingVigour{"settingVigour"};
    // Rebuilds the HUD's side column and badges from UserInfo (news, task changes).
    ScreenLink<void(MainInterface*)> refreshActivityIcon{"refreshActivityIcon"};

    // The screens the HUD opens (new scenes, or layers made ready to be added; null while the
    // screen is not in the build, and the HUD's button then does nothing).
    ScreenLink<eng::Scene*()> activityScene{"activityScene"};                              // ActivityLayer
    ScreenLink<eng::Scene*(eng::Dictionary* reply)> chargeActivityScene{"chargeActivityScene"};  // ChargeActivityView
    ScreenLink<eng::Scene*(eng::Dictionary* reply)> goRankScene{"goRankScene"};            // GoRankView
    ScreenLink<eng::Scene*(eng::Dictionary* reply)> julingjieScene{"julingjieScene"};      // JulingjieView
    ScreenLink<eng::Scene*()> propsMallScene{"propsMallScene"};                            // PropsMall
    ScreenLink<eng::Scene*()> battleEntryScene{"battleEntryScene"};                        // BattleEntry
    ScreenLink<eng::Scene*()> cardPackageScene{"cardPackageScene"};                        // CardPackageLayer
    ScreenLink<eng::Scene*()> meltingCardsScene{"meltingCardsScene"};                      // MeltingCards, no card
    ScreenLink<eng::Scene*()> friendsScene{"friendsScene"};                                // Friends
    ScreenLink<eng::Scene*()> achievementScene{"achievementScene"};                        // Achievement
    ScreenLink<eng::Scene*()> mailScene{"mailScene"};                                      // MailTransceiver
    ScreenLink<eng::Scene*()> beelzebubComesScene{"beelzebubComesScene"};                  // BeelzebubComes
    ScreenLink<eng::Scene*()> guessCardScene{"guessCardScene"};                            // GuessCard
    ScreenLink<eng::Scene*()> businessSenseScene{"businessSenseScene"};                    // BusinessSense
    ScreenLink<eng::Scene*()> mapSpecialtyScene{"mapSpecialtyScene"};                      // MapSpecialty, the item bag
    ScreenLink<eng::Scene*()> velaHelpScene{"velaHelpScene"};                              // VelaHelp
    ScreenLink<eng::Node*()> dailyTaskLayer{"dailyTaskLayer"};                             // DailyTaskLayer
    ScreenLink<eng::Node*()> taskLayer{"taskLayer"};                                       // TaskLayer
    ScreenLink<eng::Node*()> userInfoLayer{"userInfoLayer"};                               // UserInfoLayer
    ScreenLink<eng::Node*()> handbookLayer{"handbookLayer"};                               // HandbookLayer
    // MainUserPropLayer, the quick-use panel, with its content layer at scale 0.
    ScreenLink<eng::Node*()> quickUsePanel{"quickUsePanel"};
    // The tutorial overlay: hides itself (step 0), moves on to the next step after a delay
    // (tutorialNextLayout below moves on at once), disables its highlighted button.
    ScreenLink<void(eng::Node* overlay)> tutorialHide{"tutorialHide"};
    ScreenLink<void(eng::Node* overlay, float delay)> tutorialNextLayoutLater{"tutorialNextLayoutLater"};
    ScreenLink<void(eng::Node* overlay)> tutorialDisableHighlight{"tutorialDisableHighlight"};

    // Board map.
    ScreenLink<MapGodStage(MainMapLayer*)> mapGodStage{"mapGodStage"};
    // Removes the first god with that id from the map's list, and its node (tag id + 10000).
    ScreenLink<void(MainMapLayer*, int godId)> removeMapGod{"removeMapGod"};
    ScreenLink<eng::Point(MainMapLayer*, int direction)> godPoint{"godPoint"};
    ScreenLink<void(MainMapLayer*)> addNullMenu{"addNullMenu"};
    ScreenLink<void(MainMapLayer*)> removeNullMenu{"removeNullMenu"};
    ScreenLink<void(MainMapLayer*, int)> refreshUseingProp{"refreshUseingProp"};
    ScreenLink<void(MainMapLayer*)> giveUpUseFengHuoLun{"giveUpUseFengHuoLun"};
    // The gods standing on the board, redrawn after a reply changed them.
    ScreenLink<void(MainMapLayer*)> refreshMapGods{"refreshMapGods"};
    // The tutorial overlay built for a step, shown over the map and other screens.
    ScreenLink<eng::Node*(int step)> tutorialOverlay{"tutorialOverlay"};
    // The city dialog's doors: the city interior and the specialty trade of the player's city
    // (new scenes), and the city-visit state they keep (CityInfoData; releaseCityData below
    // drops it).
    ScreenLink<eng::Scene*()> cityInScene{"cityInScene"};                  // CityInLayer
    ScreenLink<eng::Scene*()> specialtyTradeScene{"specialtyTradeScene"};  // SpecialtyTransaction
    ScreenLink<CityVisitMarks()> cityVisitMarks{"cityVisitMarks"};
    ScreenLink<void()> markCityTradeVisited{"markCityTradeVisited"};
    // The city buildings with screens of their own, entered from the interior (new scenes).
    ScreenLink<eng::Scene*()> juXianZhuangScene{"juXianZhuangScene"};  // JuXianZhuangLayer, the manor
    ScreenLink<eng::Scene*()> lianDanFangScene{"lianDanFangScene"};    // LianDanFangLayer, the alchemy room
    // What those two keep in the city visit (CityInfoData): the manor's offers (cityCards,
    // changed in place), its one recruitment a visit (cardBought), the refinements left
    // (remainTimes) and the alchemy card waiting for collection (ldfCard, cleared).
    ScreenLink<eng::Array*()> cityCardOffers{"cityCardOffers"};
    ScreenLink<bool()> cityCardBought{"cityCardBought"};
    ScreenLink<void()> markCityCardBought{"markCityCardBought"};
    ScreenLink<int()> cityRefinementsLeft{"cityRefinementsLeft"};
    ScreenLink<void(int left)> setCityRefinementsLeft{"setCityRefinementsLeft"};
    ScreenLink<void()> clearCityAlchemyCard{"clearCityAlchemyCard"};
    // The place screens a square's event opens (new scenes; null while not in the build, and
    // the event then does nothing): with the arrival's list or the whole arrival.
    ScreenLink<eng::Scene*(eng::Array* specials)> travelShopScene{"travelShopScene"};      // TravelShop
    ScreenLink<eng::Scene*(eng::Dictionary* arrival)> bigLotteryScene{"bigLotteryScene"};  // BigLottery
    ScreenLink<eng::Scene*(eng::Array* treasures)> blackMarketScene{"blackMarketScene"};   // BlackMarket
    ScreenLink<eng::Scene*(eng::Dictionary* arrival)> goddessTempleScene{"goddessTempleScene"};  // GoddessTemple
    ScreenLink<eng::Scene*()> divinationScene{"divinationScene"};                          // Divination
    ScreenLink<eng::Scene*(eng::Array* specialCells)> tooPrefectureScene{"tooPrefectureScene"};  // TooPrefecture
    ScreenLink<eng::Scene*(eng::Array* poss)> fanCentsCaveScene{"fanCentsCaveScene"};      // FanCentsCave
    ScreenLink<eng::Scene*(int copperPerExp)> deerMesaScene{"deerMesaScene"};              // DeerMesa
    // The tutorial overlay shows a text of the host's (a card's name), or builds a step again.
    ScreenLink<void(eng::Node* overlay, const std::string& text)> tutorialSetText{"tutorialSetText"};
    ScreenLink<void(eng::Node* overlay, int step)> tutorialShowStep{"tutorialShowStep"};

    // Reward popup: made with its inner layer at scale 0, not yet added.
    ScreenLink<eng::Node*(int title, eng::Dictionary* gains, const std::string& text, Callback onClose)> gainBox{"gainBox"};
    // Clears the popup's share flag and hides its share hint.
    ScreenLink<void(GainBoxLayer*)> clearGainBoxShare{"clearGainBoxShare"};

    // The presentations of the queue, made ready to be added (inner layer at scale 0).
    ScreenLink<PresentationMaker> newCardPresentation{"newCardPresentation"};   // GainNewCardActionLayer
    ScreenLink<PresentationMaker> unlockPresentation{"unlockPresentation"};    // UpLevelLayer, feature unlock
    ScreenLink<PresentationMaker> levelUpPresentation{"levelUpPresentation"};   // UpLevelLayer, player level-up

    // Card collection, made ready to be added by the kit's card pieces: the
    // read-only card detail popup (baseId, level, hierarchy) and the card screen of an owned
    // card (baseId, level, star, experience, hierarchy, withAdvance, deckState, withLevelUp).
    ScreenLink<eng::Node*(int baseId, int level, int hierarchy)> cardDetail{"cardDetail"};
    ScreenLink<eng::Node*(int baseId, int level, int star, int experience, int hierarchy, bool withAdvance,
                             int deckState, bool withLevelUp)> cardsIntroduce{"cardsIntroduce"};
    // The item bag rebuilds its spirit-stone list (MapSpecialty::jiJieRefresh) after a card
    // screen changed a card; callers check the bag's registry slot first.
    ScreenLink<void(MapSpecialty*)> itemBagSoulsChanged{"itemBagSoulsChanged"};

    // Screens opened from here, and services of other parts.
    ScreenLink<eng::Scene*()> loginScene{"loginScene"};
    // The next step of a tutorial overlay (NewbieLayer::nextLayout: the step number rises by
    // one and that step's layout is built).
    ScreenLink<void(eng::Node* overlay)> tutorialNextLayout{"tutorialNextLayout"};
    ScreenLink<eng::Node*(int tab)> shopLayer{"shopLayer"};
    ScreenLink<eng::Node*(eng::Array* ids)> achievementList{"achievementList"};
    ScreenLink<void(RechargeLayer*)> getServersRechargeList{"getServersRechargeList"};
    ScreenLink<void(ActivityLayer*)> cumulativeRechargeRefreshInterface{"cumulativeRechargeRefreshInterface"};
    ScreenLink<void()> releaseCityData{"releaseCityData"};

    // Top-up screen, when the game comes back to the foreground: answers whether a web
    // payment was pending and clears that flag; closeZFBwap then follows the payment up.
    ScreenLink<bool(RechargeLayer*)> takePendingWebPayment{"takePendingWebPayment"};
    ScreenLink<void(RechargeLayer*, eng::Object* sender)> closeZFBwap{"closeZFBwap"};
    // The events screens the mall and the top-up screen hand over to (built later): the events
    // screen's month-card success notice, the recharge-activity view's list request and the
    // world-boss lobby the mall hub returns to.
    ScreenLink<void(ActivityLayer*)> activityBuyYueKaSuccess{"activityBuyYueKaSuccess"};
    ScreenLink<void(ChargeActivityView*)> chargeActivityRequiraActivityDate{"chargeActivityRequiraActivityDate"};
    ScreenLink<eng::Scene*()> worldBossScene{"worldBossScene"};
    // The top-up screen the events screen's month card keeps hidden in its panel (a new one,
    // made ready to be added), and its month-card purchase started (answers false while its
    // product list has not come).
    ScreenLink<eng::Node*()> topUpLayer{"topUpLayer"};
    ScreenLink<bool(eng::Node* topUp)> buyMonthCard{"buyMonthCard"};
    // The world-boss lobby asks for its record again when the game comes back to the foreground.
    ScreenLink<void(BeelzebubComes*)> beelzebubServerRequests{"beelzebubServerRequests"};

    // The duel hall, the chat popup and the scenes the real-time dispatch opens (new scenes,
    // autoreleased; null while the screen is not in the build).
    ScreenLink<void(ImmortalAssembly*, int userId)> hallSetMyUserId{"hallSetMyUserId"};
    ScreenLink<DuelHallValues(ImmortalAssembly*)> hallAdvancedValues{"hallAdvancedValues"};
    // SelectedCardPK::create(replyParam), anchor and position (0, 0), added to the hall at z 77.
    ScreenLink<void(ImmortalAssembly*, eng::Dictionary* replyParam)> hallAddCardPicking{"hallAddCardPicking"};
    ScreenLink<void(ImmortalAssembly*)> hallCreateLabelSlide{"hallCreateLabelSlide"};
    ScreenLink<void(ImmortalAssembly*)> hallMarkNewPrivateMessage{"hallMarkNewPrivateMessage"};
    ScreenLink<int(UserChat*)> chatPage{"chatPage"};
    ScreenLink<ChatPartner(UserChat*)> chatPartner{"chatPartner"};
    ScreenLink<void(UserChat*)> chatSwitchToPublicInterface{"chatSwitchToPublicInterface"};
    ScreenLink<void(UserChat*)> chatSwitchToPrivateInterface{"chatSwitchToPrivateInterface"};
    ScreenLink<void(UserChat*)> chatShowPrivateMarker{"chatShowPrivateMarker"};
    ScreenLink<eng::Scene*()> duelHallScene{"duelHallScene"};
    ScreenLink<eng::Scene*(eng::Dictionary* setup)> duelScene{"duelScene"};
    // The first-mover wheel over a general duel (FirstAttack for its command and room), made
    // ready for the duel screen to add at (0, 0); null while the wheel is not in the build.
    ScreenLink<eng::Node*(const std::string& command, int roomId)> firstMoverWheel{"firstMoverWheel"};
    // The screens the duel hall opens on a match: the dealt hand of a general duel
    // (ReadyBattle::create of {"userScores", "time"}) and the card picking of an advanced one
    // (SelectedCardPK::create of the reply's "param"); null while not in the build.
    ScreenLink<eng::Node*(eng::Dictionary* setup)> duelHandLayer{"duelHandLayer"};
    ScreenLink<eng::Node*(eng::Dictionary* replyParam)> cardPickingLayer{"cardPickingLayer"};
    ScreenLink<eng::Scene*()> boardMapScene{"boardMapScene"};
    // The card battle of a battle set-up (BattleLayer::scene), and the screens a battle goes
    // back to: the arena, the monster invasion and the ZhuXianZhen challenge (with the vigour
    // the result handed back).
    ScreenLink<eng::Scene*(eng::Dictionary* setup)> battleScene{"battleScene"};
    ScreenLink<eng::Scene*()> arenaScene{"arenaScene"};
    ScreenLink<eng::Scene*()> monsterInfestedScene{"monsterInfestedScene"};
    ScreenLink<eng::Scene*(int returnedVigour)> zhuXianZhenScene{"zhuXianZhenScene"};

    // Card betting asks for its period again when the app comes back to the foreground.
    ScreenLink<void(GuessCard*)> guessCardInfoRequests{"guessCardInfoRequests"};
    // The monster invasion asks for its list again when the app comes back to the foreground.
    ScreenLink<void(MonsterInfested*)> monsterInfestedRefresh{"monsterInfestedRefresh"};

    // Guided tasks: the HUD's task button takes the advanced stage's art once the novice tasks
    // are claimed.
    ScreenLink<void(MainInterface*)> showAdvancedTaskButton{"showAdvancedTaskButton"};
    // The player's own screens: the HUD as a node (its head button and nickname label follow a
    // saved head or name), and the three handbooks the system menu opens (new scenes).
    ScreenLink<eng::Node*(MainInterface*)> hudNode{"hudNode"};
    ScreenLink<eng::Scene*()> cardBookScene{"cardBookScene"};            // IllustrationsCard
    ScreenLink<eng::Scene*()> treasureBookScene{"treasureBookScene"};    // IllustrationsItemBook
    ScreenLink<eng::Scene*()> specialtyBookScene{"specialtyBookScene"};  // IllustrationsItemBook
};

// The links of the process (the listener's `links` is the same object).
ScreenLinks& screenLinks();

// Installs every link of the screens in this build, one row a link (App/AppDelegateLinks.cpp).
void installScreenLinks(ScreenLinks& links);
