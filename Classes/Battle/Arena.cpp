// The arena screen: its frame and counters, the ranking reply, the challenge into the card
// battle, the extra challenge and the way out. The ranks list is in ArenaRanks.cpp, the points
// shop in ArenaShop.cpp.
#include "Battle/Arena.h"

#include <algorithm>
#include <vector>

#include "Battle/ArenaRules.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/GlobalNodeHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Frame/SceneCode.h"
#include "Frame/UserInfo.h"
#include "Other/InfoScrollbar.h"
#include "Other/Layout.h"
#include "Other/RuleLayer.h"
#include "Other/TreasureIds.h"
#include "Other/WarnBox.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/LabelTTF.h"

namespace {

const char* const kRankTag = "gu!listPvpRank";
const char* const kChallengeTag = "pvp!challenge";
const char* const kUseTreasureTag = "treasure!useTreasure";

const eng::Color3B kArenaColour{139, 100, 50};
constexpr float kCounterFont = 28;
constexpr int kNoticeZ = 99, kMenuZ = 5, kAddMenuZ = 1, kCaptionZ = 1, kLabelZ = 1, kRulesZ = 99;
constexpr float kCrossFade = 0.2f;

const char* const kBackground = "InterfaceUI/ControlPic/InterfaceBg1.png";
const char* const kTitle = "InterfaceUI/TitlePic/FSTTitel.png";

// Indexes into frameRows: the three buttons must stay its first rows, in this order, because
// init() fetches them by these numbers to set their targets. The pictures after them are not
// looked up again.
enum FrameRow { kCloseRow, kHelpRow, kShopRow };
std::vector<layout::Row> frameRows(const eng::Size& w) {
    return {
        layout::button("InterfaceUI/ControlPic/Close0.png", "InterfaceUI/ControlPic/Close1.png",
                       {w.width - 40, w.height - 39}),
        layout::button("InterfaceUI/GuessCardPic/GuessCardHelp0.png", "InterfaceUI/GuessCardPic/GuessCardHelp1.png",
                       {50, w.height - 50}),
        layout::button("InterfaceUI/ControlPic/Convert0.png", "InterfaceUI/ControlPic/Convert1.png",
                       {w.width - 110, 50}, 0, Arena::kShopButtonTag),
        layout::picture("InterfaceUI/TitlePic/CurrentIntegral.png", {100, w.height - 176}, kCaptionZ),
        layout::picture("InterfaceUI/TitlePic/CurrentRank.png", {105, w.height - 130}, kCaptionZ),
        layout::picture("InterfaceUI/TitlePic/FSTdialog.png", {406, w.height - 130}, kCaptionZ),
        layout::picture("InterfaceUI/TitlePic/FST_xhq.png", {400, w.height - 176}, kCaptionZ),
        layout::picture("InterfaceUI/ControlPic/line.png", {w.width / 2, w.height - 210}, kCaptionZ),
    };
}
std::vector<layout::Row> addRows(const eng::Size& w) {
    return {layout::button("InterfaceUI/ControlPic/Add0.png", "InterfaceUI/ControlPic/Add1.png",
                           {w.width - 100, w.height - 176})};
}
// The counters the ranking reply fills: rank, challenges left, banners held, points.
enum CounterRow { kRankRow, kChallengesRow, kBannersRow, kPointsRow };
// The rows follow the order of CounterRow. The texts start empty and are found later by tag; the
// rank row gets its tag in addHeaderLabels(), not here.
std::vector<layout::Row> counterRows(const eng::Size& w) {
    return {
        layout::label("", "Arial", kCounterFont, {220, w.height - 128}, kLabelZ).withColour(kArenaColour),
        layout::label("", "Arial", kCounterFont, {510, w.height - 128}, kLabelZ, Arena::kChallengesLabelTag)
            .withColour(kArenaColour),
        layout::label("", "Arial", kCounterFont, {490, w.height - 174}, kLabelZ, Arena::kBannersLabelTag)
            .withColour(kArenaColour),
        layout::label("", "Arial", kCounterFont, {220, w.height - 174}, kLabelZ, Arena::kPointsLabelTag)
            .withColour(kArenaColour),
    };
}
// Takes the number left free between Arena::kPointsLabelTag (17) and kBannersLabelTag (19); it
// must differ from the tags of the arena's other children, since the label is looked up by it.
constexpr int kRankLabelTag = 18;

const char* const kUsedBanner = "使用成功,挑战次数+1";
const char* const kNoCopper = "您的铜钱数量不够";
const char* const kNoGold = "您的元宝数量不够,是否前往充值?";
const char* const kNotSold = "商城暂未出售杏黄旗,无法增加挑战次数";

// Does nothing when the parent is null, has no child with the tag, or the child is not a LabelTTF.
// showPoints() relies on this while the shop layer is closed.
void setText(eng::Node* parent, int tag, const std::string& text) {
    if (auto* label = dynamic_cast<eng::LabelTTF*>(parent ? parent->getChildByTag(tag) : nullptr)) label->setString(text);
}
}  // namespace

eng::Scene* Arena::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (Arena* arena = create()) scene->addChild(arena);
    return scene;
}

Arena* Arena::create() { return eng::makeAutoreleased<Arena>(); }

Arena::~Arena() {
    // The slot goes in together with this arena, so that leave() can tell whether the slot still
    // means this one: another arena may have registered itself through send() in the meantime.
    ScreenRegistry::leave(listener()->registry.arena, this);
    listener()->removeTexturesScheduler();
}

bool Arena::init() {
    if (!eng::Layer::init()) return false;
    listener()->registry.coinAnGoldLayer = nullptr;
    InfoScrollbar::addTo(this, kNoticeZ);
    global_createBg_title(this, kBackground, kTitle);
    const eng::Size w = eng::Director::instance().winSize();
    const layout::Placed frame = layout::place(this, frameRows(w), layout::MenuPlacement(kMenuZ));
    frame.get<eng::MenuItem>(kCloseRow)->setTarget(this, &Arena::closeButtonAfter);
    frame.get<eng::MenuItem>(kHelpRow)->setTarget(this, &Arena::clickHelpMenuAfter);
    frame.get<eng::MenuItem>(kShopRow)->setTarget(this, &Arena::clickNavigationButtonAfter);
    const layout::Placed add = layout::place(this, addRows(w), layout::MenuPlacement(kAddMenuZ));
    add.get<eng::MenuItem>(0)->setTarget(this, &Arena::addChallengeNumber);

    // Both lists are made before the request goes out, because the reply and the buttons use
    // ranks_ without a null check.
    ranks_ = eng::Array::create();
    goods_ = eng::Array::create();
    myDareRequest(0);
    return true;
}

void Arena::onEnter() { eng::Layer::onEnter(); }

// Registers the arena before the request leaves, so that a reply can find the screen through the
// registry.
void Arena::send(const char* tag, bool isPost, const std::string& body) {
    listener()->registry.arena = this;
    listener()->sendRequest(serverUrl_str + tag, tag, isPost, body);
}

void Arena::myDareRequest(float) { send(kRankTag, false); }

// ---- The ranking ----

void Arena::addHeaderLabels() {
    if (getChildByTag(kRankLabelTag)) return;  // a second ranking reply refreshes the same labels
    const layout::Placed counters = layout::place(this, counterRows(eng::Director::instance().winSize()));
    // This tag is also the mark that the counters exist: without it the check above would fail and
    // a second reply would lay another four labels over the first.
    counters.at(kRankRow)->setTag(kRankLabelTag);
}

void Arena::showPoints() {
    setText(this, kPointsLabelTag, numConver(points_));
    setText(getChildByTag(kShopLayerTag), kPointsLabelTag, numConver(points_));
}

void Arena::showChallengesLeft() { setText(this, kChallengesLabelTag, std::to_string(UserInfo::shareSingleton()->pvpTimes)); }

void Arena::showBanners() {
    setText(this, kBannersLabelTag, numConver(ArenaRules::bannersHeld(UserInfo::shareSingleton()->userTreasures.get())));
}

// Takes a reply in parts: rank, challenges and points are each updated when their key is there and
// keep their old value otherwise. The list is changed last and separately, so a reply without
// ranks still refreshes the counters and leaves the rows on screen.
void Arena::challengeCallBack(eng::Dictionary* reply) {
    if (!reply) {
        eng::log("竞技场：排行回复为空");
        return;
    }
    // Must come first: the setText calls below find their labels by tag and would do nothing
    // before the labels exist.
    addHeaderLabels();
    showBanners();
    if (reply->hasKey("myRank")) {
        rank_ = reply->intForKey("myRank");
        setText(this, kRankLabelTag, std::to_string(rank_));
    }
    // The ranking's count is the server's newest: the challenge buttons go by the same count
    // the label shows.
    if (reply->hasKey("pvpTimes")) {
        UserInfo::shareSingleton()->pvpTimes = reply->intForKey("pvpTimes");
        showChallengesLeft();
    }
    if (reply->hasKey("myPoint")) points_ = reply->intForKey("myPoint");
    showPoints();

    const eng::Array* entries = reply->get<eng::Array>("ranks");
    if (!entries) {
        eng::log("竞技场：排行回复没有 \"ranks\" 列表，排行不变");
        return;
    }
    ranks_->removeAllObjects();
    for (std::size_t k = 0; k < entries->count(); ++k) {
        // A skipped entry leaves no gap, so row numbers follow ranks_ and not the reply: with a
        // bad second entry of three, the third becomes row 2. The log counts by the reply's
        // positions.
        if (eng::Dictionary* row = ArenaRules::rankRow(entries->objectAtIndex(k))) {
            ranks_->addObject(row);
        } else {
            eng::log("竞技场：排行第%zu行不是字典，略过", k + 1);
        }
    }
    pvpCreateListLayer();
}

// ---- The challenge ----

void Arena::clickChallengeButton(eng::Object* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button) return;
    if (UserInfo::shareSingleton()->pvpTimes <= 0) {
        addChallengeNumber(sender);
        return;
    }
    // The button's tag is the 1-based row set by addRankRow(): tag 3 reads index 2. The check for
    // at least 1 comes before the cast, where row 0 would turn -1 into a huge unsigned index.
    const int row = button->getTag();
    const auto* entry = row >= 1 ? ranks_->at<eng::Dictionary>(static_cast<std::size_t>(row - 1)) : nullptr;
    if (!entry) {
        eng::log("竞技场：挑战的第%d行不在排行中", row);
        return;
    }
    challengedRow_ = row;
    challengeAsked_ = true;
    RequestParam params;
    params.addParam("opponent", std::to_string(entry->intForKey("id")));
    params.addParam("opponentRank", std::to_string(entry->intForKey("pvpRanking")));
    send(kChallengeTag, true, params.toString("&"));
}

// Turns the listed row and the reply into the battle's setup and switches scenes. After a battle
// has been opened, battleOpened_ makes later replies stop here.
void Arena::darePlayersCallback(eng::Dictionary* reply) {
    if (!reply || !challengeAsked_ || battleOpened_) {
        eng::log("竞技场：没有等待中的挑战，回复不处理");
        return;
    }
    const auto* row = challengedRow_ >= 1 ? ranks_->at<eng::Dictionary>(static_cast<std::size_t>(challengedRow_ - 1)) : nullptr;
    if (!row) {
        eng::log("竞技场：挑战的第%d行已不在排行中", challengedRow_);
        return;
    }
    eng::Dictionary* setup = ArenaRules::challengeSetup(*row, *reply);
    if (!setup) return;
    challengeAsked_ = false;
    ScreenLinks& links = listener()->links;
    if (!links.battleScene) return;  // no card battle in this build
    battleOpened_ = true;
    eng::TextureCache::instance().removeUnusedTextures();
    // The battle reads both when it is made.
    currentScene_int = SceneCode::kArenaFight;
    // The global dictionary is emptied and refilled, so no key of an earlier opponent is left
    // over.
    if (!enemyInfoGlobal_dic) enemyInfoGlobal_dic = eng::Dictionary::create();
    enemyInfoGlobal_dic->removeAllObjects();
    for (const auto& [key, value] : *setup) enemyInfoGlobal_dic->setObject(value.get(), key);
    if (eng::Scene* battle = links.battleScene(setup)) eng::Director::instance().replaceSceneWithFade(battle, kCrossFade);
    // A reference, so the shared count itself drops: 3 becomes 2, and 0 stays 0. The next ranking
    // reply that carries pvpTimes replaces it.
    int& left = UserInfo::shareSingleton()->pvpTimes;
    left = std::max(left - 1, 0);
}

// ---- The extra challenge ----

void Arena::addChallengeNumber(eng::Object*) {
    // Until a ranking with at least one row has arrived, the button does nothing.
    if (ranks_->count() == 0) return;
    const ArenaRules::ExtraChallenge offer =
        ArenaRules::extraChallenge(UserInfo::shareSingleton()->userTreasures.get(), mallGlobal_array.get());
    mustBuy_ = offer.mustBuy();
    // A missing price matters just when the banner has to be bought; a player who holds one gets
    // the question anyway.
    if (mustBuy_ && !offer.sold) {
        eng::log("竞技场：商城表没有杏黄旗(205)的价格或币种");
        listener()->addPopBox(kNotSold);
        return;
    }
    // The callback is bound weakly, so the box does not keep the arena alive or call into one that
    // is gone.
    listener()->addWarnBox(offer.question(), eng::bindWeak(this, &Arena::userXingHuangQi));
}

// Runs when the question is confirmed. The offer is worked out again from the current treasures
// and mall table, as these may have changed while the box was open, and mustBuy_ follows the new
// result.
void Arena::userXingHuangQi(eng::Object* sender) {
    const UserInfo* player = UserInfo::shareSingleton();
    const ArenaRules::ExtraChallenge offer = ArenaRules::extraChallenge(player->userTreasures.get(), mallGlobal_array.get());
    mustBuy_ = offer.mustBuy();
    switch (offer.refusal(player->gold, player->copper)) {
        case ArenaRules::ExtraChallenge::Refusal::ShortOfGold:
            listener()->addWarnBox(kNoGold, [](eng::Object* button) { listener()->toRechargeScene(button); });
            return;
        case ArenaRules::ExtraChallenge::Refusal::ShortOfCopper: listener()->addPopBox(kNoCopper); return;
        case ArenaRules::ExtraChallenge::Refusal::NotSold: listener()->addPopBox(kNotSold); return;
        case ArenaRules::ExtraChallenge::Refusal::None: break;
    }
    // Holds the arena until the method returns, as it is still running while the box that called
    // it is closed below.
    eng::KeepAlive alive(this);
    RequestParam params;
    params.addParam("proId", std::to_string(TreasureId::kPvpTimes));
    // Depends on mustBuy_ alone, not on the offer's currency; with a held banner the parameter is
    // left out.
    if (mustBuy_) params.addParam("consumeGold", "1");
    // A count, not a flag, as several uses can wait at once: two requests make it 2, two replies
    // bring it back to 0, and a third reply is dropped.
    ++extraChallengesAsked_;
    listener()->registry.arena = this;
    currentScene_int = SceneCode::kTreasureFromArena;
    listener()->sendRequest(serverUrl_str + kUseTreasureTag, kUseTreasureTag, true, params.toString("&"));
    WarnBox::closeHolding(sender);
}

// Books the use. Gold is looked at before copper, and with neither key one held banner is taken
// off.
void Arena::addChallengeNumberCallBack(eng::Dictionary* reply) {
    if (!reply || extraChallengesAsked_ <= 0) {
        eng::log("竞技场：没有等待中的杏黄旗使用，回复不处理");
        return;
    }
    --extraChallengesAsked_;
    MyListener* l = listener();
    if (reply->hasKey("addedGold")) {
        l->gainGold(reply->intForKey("addedGold"));
    } else if (reply->hasKey("addedCopper")) {
        l->gainCopper(reply->intForKey("addedCopper"));
    } else {
        l->useProps(TreasureId::kPvpTimes, 1);
        showBanners();
    }
    if (reply->hasKey("pvpTimes")) {
        l->addPopBox(kUsedBanner);
        UserInfo::shareSingleton()->pvpTimes = reply->intForKey("pvpTimes");
        showChallengesLeft();
    }
}

// ---- Rules and leaving ----

void Arena::clickHelpMenuAfter(eng::Object*) {
    if (RuleLayer* rules = RuleLayer::create("canonizedGod", "")) addChild(rules, kRulesZ);
}

void Arena::deleteHelpLayer(eng::Object* sender) {
    auto* control = dynamic_cast<eng::Node*>(sender);
    eng::Node* parent = control ? control->getParent() : nullptr;
    eng::Node* grandparent = parent ? parent->getParent() : nullptr;
    eng::Node* layer = grandparent ? grandparent->getParent() : nullptr;
    if (layer) layer->removeFromParent();
}

void Arena::closeButtonAfter(eng::Object* sender) {
    // A second tap during the fade must not start another change of scene.
    if (auto* button = dynamic_cast<eng::MenuItem*>(sender)) button->setEnabled(false);
    eng::TextureCache::instance().removeUnusedTextures();
    ScreenLinks& links = listener()->links;
    if (eng::Scene* map = links.boardMapScene ? links.boardMapScene() : nullptr)
        eng::Director::instance().replaceSceneWithFade(map, kCrossFade);
}
