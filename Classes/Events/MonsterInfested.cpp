// The monster invasion: the list and its per-row countdowns, the attack into the card battle,
// the cooldown and the five-colour stone, refresh and leaving.
#include "Events/MonsterInfested.h"

#include <algorithm>

#include "Frame/GlobalNodeHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/RequestParam.h"
#include "Frame/RuleFormulas.h"
#include "Frame/SceneCode.h"
#include "Frame/UserInfo.h"
#include "Other/InfoScrollbar.h"
#include "Other/Layout.h"
#include "Other/MyMenu.h"
#include "Other/MyScrollView.h"
#include "Other/RuleLayer.h"
#include "Other/ScreenExits.h"
#include "Other/TreasureIds.h"
#include "Other/WarnBox.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ProgressTimer.h"

namespace {
using monsterrules::Monster;

const char* const kListTag = "monster!listMonsters";
const char* const kAttackTag = "monster!attack";
const char* const kBuyTag = "mall!buy";
const char* const kUseTag = "treasure!useTreasure";
// The key under which the tick is scheduled; stopTick cancels by the same string.
const char* const kTick = "MonsterInfested::remainingTimeRefresh";

const char* const kOnCooldown = "剿怪时间未冷却，您可使用五彩石，或耐心等待。。。";
const char* const kNoCooldown = "当前可帮好友剿灭怪物，无须使用五彩石";
const char* const kNoGold = "您的元宝数量不够,是否前往充值?";
const char* const kNoCopper = "您身上铜钱不够";
const char* const kNotSold = "商城暂未出售五彩石";
const char* const kBought = "购买成功是否使用五彩石";
const char* const kNetworkTrouble = "网络异常,请重新操作";
const char* const kMonsterGone = "该怪物已经离开";

// ---- The frame (x from the left, y below the window's top unless said) ----
const char* const kBackground = "InterfaceUI/ControlPic/InterfaceBg1.png";
const char* const kTitle = "InterfaceUI/TitlePic/MonsterTitel.png";
constexpr int kNoticeZ = 99, kMenuZ = 5, kBlankZ = 1, kListZ = 1, kBlankPriority = -7;
constexpr float kCooldownFont = 24, kViewWidth = 640, kViewHeight = 710, kViewBottom = 70, kHeaderBand = 230;
// Positions in frameRows; init uses them to fetch the cooldown label and the two buttons, so both
// must stay in step.
enum FrameRow { kCooldownPlateRow, kCooldownLabelRow, kCloseRow, kHelpRow };
std::vector<layout::Row> frameRows(const eng::Size& w) {
    return {
        layout::picture("InterfaceUI/TitlePic/CoolingTime.png", {w.width / 2 + 30, w.height - 132}),
        layout::label("", "Arial", kCooldownFont, {w.width / 2 + 53, w.height - 132}, 1,
                      MonsterInfested::kCooldownLabelTag),
        layout::button("InterfaceUI/ControlPic/Close0.png", "InterfaceUI/ControlPic/Close1.png",
                       {w.width - 50, w.height - 50}),
        layout::button("InterfaceUI/GuessCardPic/GuessCardHelp0.png", "InterfaceUI/GuessCardPic/GuessCardHelp1.png",
                       {50, w.height - 60}),
    };
}
// The buttonBox picture has the same point as the refresh button in cooldownRows; init places
// these rows first, so the button is drawn over it.
std::vector<layout::Row> arrowRows(const eng::Size& w) {
    return {
        layout::picture("InterfaceUI/ControlPic/UpArrow.png", {w.width / 2, w.height - 167}),
        layout::picture("InterfaceUI/ControlPic/DownArrow.png", {w.width / 2, 40}),
        layout::picture("InterfaceUI/ControlPic/buttonBox.png", {w.width - 80, w.height - 132}),
    };
}
enum CooldownRow { kCutRow, kRefreshRow };
std::vector<layout::Row> cooldownRows(const eng::Size& w) {
    return {
        layout::button("InterfaceUI/ControlPic/Cut0.png", "InterfaceUI/ControlPic/Cut1.png",
                       {w.width / 2 + 150, w.height - 132}),
        layout::button("InterfaceUI/ControlPic/Refresh0.png", "InterfaceUI/ControlPic/Refresh1.png",
                       {w.width - 80, w.height - 132}),
    };
}

// ---- One row (points above the row's base line y; the element's number in the plates) ----
const eng::Point kCorner{0, 0};
const eng::Color3B kBrown{139, 100, 50};
// numberedName fills the %d: with the card's head number here, with the element in the three names
// below.
const char* const kHead = "OtherPic/CardsHeadPic/h%d.pvr.ccz";
const char* const kHeadBox = "InterfaceUI/ControlPic/headBox%d.png";
const char* const kNamePlate = "InterfaceUI/ControlPic/nameBg%d.png";
const char* const kLevelPlate = "InterfaceUI/ControlPic/lvBg%d.png";
const char* const kBloodTrough = "InterfaceUI/TitlePic/BloodTrough.png";
constexpr float kHeadScale = 0.685f, kBloodIconRight = 20;
constexpr float kRowTimeFont = 24, kPlateFont = 21, kFinderFont = 28, kBloodFont = 19;
enum RowPart { kTimeRow, kBoxRow, kFinderIconRow, kFinderRow, kBloodBackRow };
// i is the monster's place in monsters_; it goes into the time label's tag, by which showRowTimes
// finds that label again.
std::vector<layout::Row> rowRows(float y, int i) {
    return {
        layout::label("00:00:00", "Arial", kRowTimeFont, {220, y + 50}, 1, MonsterInfested::kTimeLabelBase + i, kCorner)
            .withColour(kBrown),
        layout::picture("InterfaceUI/TitlePic/MonsterListBox.png", {160, y}, 0, layout::kNoTag, kCorner),
        layout::picture("InterfaceUI/TitlePic/monster_disIcon.png", {550, y + 97}, 1),
        layout::label("", "Arial", kFinderFont, {515, y + 62}, 1).withColour(kBrown),
        layout::picture("InterfaceUI/TitlePic/monster_bloodBg.png", {300, y + 22}, 1),
    };
}

eng::Sprite* addPicture(eng::Node* parent, const std::string& file, const eng::Point& at, int z,
                        const eng::Point& anchor = layout::kCentre) {
    eng::Sprite* sprite = eng::Sprite::create(file);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite;
}
void addPlate(eng::Node* parent, const std::string& file, const eng::Point& at, const std::string& text) {
    eng::Sprite* plate = addPicture(parent, file, at, 1);
    eng::LabelTTF* label = eng::LabelTTF::create(text, "Arial", kPlateFont);
    label->setPosition({plate->getContentSize().width / 2, plate->getContentSize().height / 2});
    plate->addChild(label);
}
}  // namespace

eng::Scene* MonsterInfested::scene() {
    eng::Scene* scene = eng::Scene::create();
    // Should the screen fail to start, the caller still gets a scene, an empty one.
    if (MonsterInfested* screen = create()) scene->addChild(screen);
    return scene;
}

MonsterInfested* MonsterInfested::create() { return eng::makeAutoreleased<MonsterInfested>(); }

MonsterInfested::~MonsterInfested() {
    // The tick's function holds a bare this, so it is cancelled before the members go.
    stopTick();
    ScreenRegistry::leave(listener()->registry.monsterInfested, this);
    listener()->removeTexturesScheduler();
}

bool MonsterInfested::init() {
    if (!eng::Layer::init()) return false;
    listener()->registry.coinAnGoldLayer = nullptr;
    InfoScrollbar::addTo(this, kNoticeZ);
    global_createBg_title(this, kBackground, kTitle);
    const eng::Size w = eng::Director::instance().winSize();
    const layout::Placed frame = layout::place(this, frameRows(w), layout::MenuPlacement(kMenuZ));
    cooldownLabel_ = frame.get<eng::LabelTTF>(kCooldownLabelRow);
    frame.get<eng::MenuItem>(kCloseRow)->setTarget(this, &MonsterInfested::closeButtonAfter);
    frame.get<eng::MenuItem>(kHelpRow)->setTarget(this, &MonsterInfested::clickHelpMenuAfter);
    layout::place(this, arrowRows(w));
    const layout::Placed cooldown = layout::place(this, cooldownRows(w));
    cooldown.get<eng::MenuItem>(kCutRow)->setTarget(this, &MonsterInfested::clickCutButtonAfter);
    cooldown.get<eng::MenuItem>(kRefreshRow)->setTarget(this, &MonsterInfested::clickRefreshButtonAfter);

    // Taps on the header band above the list go nowhere.
    eng::MenuItem* blank = eng::MenuItem::createWithSize({w.width, kHeaderBand});
    // Anchored at its top left corner, the item hangs from the window's top edge and covers 230
    // below it over the full width.
    blank->setAnchorPoint({0, 1});
    blank->setPosition({0, w.height});
    blank->setTarget(this, &MonsterInfested::blankMenuCloseCallback);
    addChild(layout::menuAtOrigin(blank, kBlankPriority), kBlankZ);
    return true;
}

void MonsterInfested::onEnter() {
    eng::Layer::onEnter();
    // Asked for on entering and not in init, so the list is fetched anew each time the layer comes
    // on stage.
    getAchievementsServerRequest();
}

void MonsterInfested::send(const char* tag, bool post, const std::string& body) {
    // The four requests of this screen pass through here, so the registry names this screen before
    // a reply can come.
    listener()->registry.monsterInfested = this;
    screenexits::sendToGameServer(tag, post, body);
}

// ---- The list ----

void MonsterInfested::getAchievementsServerRequest() { send(kListTag, false); }

void MonsterInfested::monsterInfoCallBack(eng::Dictionary* reply) {
    if (!reply) return;
    if (!reply->get<eng::Array>("monsters")) {
        eng::log("MonsterInfested: the list reply has no \"monsters\" list, the list stays as it was");
        return;
    }
    monsters_ = monsterrules::monsters(reply, cardGlobal_array.get());
    // The times of a new list count from its arrival.
    elapsed_ = 0;
    // The old view goes before the new one is added; view_ and content_ are then both replaced,
    // and createMonsterList relies on having the two.
    if (view_) view_->removeFromParent();
    // A window taller than the design gives the surplus to the list: 100 more makes the view 810
    // high. A shorter one keeps 710.
    const float extra = std::max(0.0f, eng::Director::instance().winSize().height - layout::kDesignHeight);
    viewHeight_ = kViewHeight + extra;
    content_ = eng::Layer::create();
    view_ = MyScrollView::create({kViewWidth, viewHeight_}, content_);
    view_->setDirection(kMyScrollViewDirectionVertical);
    view_->setPosition({0, kViewBottom});
    view_->setDelegate(this);
    addChild(view_, kListZ);
    createMonsterList();
}

// Rebuilds the rows from monsters_, both for a new list and after monsters expire. Row numbers are
// given afresh, so tags and places in monsters_ agree again.
void MonsterInfested::createMonsterList() {
    content_->removeAllChildren();
    const int count = static_cast<int>(monsters_.size());
    if (count > 0) {
        const float height = count * monsterrules::kRowHeight;
        content_->setContentSize({kViewWidth, height});
        view_->setContainer(content_);
        // A list 1000 high in a view of 710 starts at -290, which brings the first row to the top;
        // one that fits starts at 0.
        view_->setContentOffset({0, height > viewHeight_ ? -(height - viewHeight_) : 0});
        eng::Menu* attacks = MyMenu::create();
        layout::menuAtOrigin(attacks);
        content_->addChild(attacks, 1);
        // Base lines fall by one row height: of three monsters the first is two row heights plus
        // 30 up and the last at 30.
        for (int i = 0; i < count; ++i)
            addRow(attacks, i, (count - 1) * monsterrules::kRowHeight + 30 - monsterrules::kRowHeight * i);
    }
    // Runs with no monsters as well, because the cooldown has to go on counting.
    monsterCountdown();
}

void MonsterInfested::addRow(eng::Menu* attacks, int i, float y) {
    const Monster& monster = monsters_[static_cast<std::size_t>(i)];
    const layout::Placed placed = layout::place(content_, rowRows(y, i));
    if (auto* finder = placed.get<eng::LabelTTF>(kFinderRow)) finder->setString(monster.finder);
    eng::MenuItem* attack = eng::MenuItemImage::create("InterfaceUI/ControlPic/Exterminate0.png",
                                                       "InterfaceUI/ControlPic/Exterminate1.png");
    attack->setAnchorPoint(kCorner);
    attack->setPosition({490, y - 20});
    // Tags start at 1; clickExterminateButtonAfter checks the range and takes the 1 off again.
    attack->setTag(i + 1);
    attack->setTarget(this, &MonsterInfested::clickExterminateButtonAfter);
    attacks->addChild(attack);

    // One element number, derived from the type, picks the head box and both plates.
    const int e = monsterrules::element(monster.type);
    addPicture(content_, numberedName(kHead, monster.head), {65, y + 9}, 1, kCorner)->setScale(kHeadScale);
    addPicture(content_, numberedName(kHeadBox, e), {62, y + 7}, 1, kCorner);
    addPlate(content_, numberedName(kNamePlate, e), {115, y + 1}, monster.name);
    addPlate(content_, numberedName(kLevelPlate, e), {151, y + 105}, std::to_string(monster.level));

    // The hit points: a bar growing from the left of its back, the figures centred on it.
    eng::Node* back = placed.at(kBloodBackRow);
    // The back is placed by its centre, so half its width leads to the left edge: centred at 300
    // and 200 wide, it starts at 200 and the icon stands at 220.
    const float left = back->getPositionX() - back->getContentSize().width / 2;
    addPicture(content_, "InterfaceUI/TitlePic/monster_bloodIcon.png", {left + kBloodIconRight, back->getPositionY()}, 2);
    eng::ProgressTimer* bar = eng::ProgressTimer::create(eng::Sprite::create(kBloodTrough));
    bar->setType(eng::ProgressTimerType::Bar);
    // The midpoint pins the bar's left edge and the rate below lets just its width change;
    // together they make it empty from the right.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPosition(back->getPosition());
    bar->setPercentage(monsterrules::bloodPercent(monster));
    content_->addChild(bar, 2);
    // The maximum is worked out from the level by backBlood and is not a field of the monster.
    eng::LabelTTF* figures = eng::LabelTTF::create(
        std::to_string(monster.blood) + "/" + std::to_string(backBlood(monster.level)), "Arial", kBloodFont);
    figures->setPosition(back->getPosition());
    content_->addChild(figures, 3);
}

void MonsterInfested::monsterCountdown() {
    // shownCooldown_ feeds the label and starts again from nextBeatTime at each rebuild; the
    // attack and stone buttons test nextBeatTime itself.
    shownCooldown_ = UserInfo::shareSingleton()->nextBeatTime;
    if (cooldownLabel_) cooldownLabel_->setString(monsterrules::timeConversion(shownCooldown_));
    showRowTimes();
    startTick();
}

void MonsterInfested::showRowTimes() {
    for (std::size_t i = 0; i < monsters_.size() && content_; ++i) {
        auto* label = dynamic_cast<eng::LabelTTF*>(content_->getChildByTag(kTimeLabelBase + static_cast<int>(i)));
        if (label) label->setString(monsterrules::timeConversion(monsterrules::remaining(monsters_[i], elapsed_)));
    }
}

void MonsterInfested::startTick() {
    // An earlier tick is cancelled first, so there is one tick and its second starts over.
    stopTick();
    ticking_ = true;
    schedule(kTick, [this](float dt) { remainingTimeRefresh(dt); }, 1.0f);
}

void MonsterInfested::stopTick() {
    unschedule(kTick);
    ticking_ = false;
}

void MonsterInfested::remainingTimeRefresh(float) {
    // Counts ticks since the list arrived. A rebuild does not reset it, since the times in
    // monsters_ still count from that arrival.
    ++elapsed_;
    // Every monster whose time ran out goes in this one pass; the rows are rebuilt, which
    // restarts the tick, and this tick ends there.
    if (monsterrules::removeExpired(monsters_, elapsed_) > 0) {
        stopTick();
        if (content_) createMonsterList();
        return;
    }
    showRowTimes();
    // Runs on below zero once the cooldown is over; showCooldown then prints zeros, so no floor is
    // needed here.
    --shownCooldown_;
    showCooldown();
}

void MonsterInfested::showCooldown() {
    if (!cooldownLabel_) return;
    cooldownLabel_->setString(shownCooldown_ > 0 ? monsterrules::timeConversion(shownCooldown_) : "00:00:00");
}

void MonsterInfested::clickRefreshButtonAfter(eng::Object*) {
    // The rows go on counting until the new list comes (and then count from it): a refresh
    // refused or lost leaves the list still running.
    getAchievementsServerRequest();
}

void MonsterInfested::scrollViewMoveOver(MyScrollView* view) {
    if (view) (void)view->getContentOffset();
}

// ---- The attack ----

void MonsterInfested::clickExterminateButtonAfter(eng::Object* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button) return;
    // Refused here without asking the server; selected_ and attacked_ keep their values.
    if (UserInfo::shareSingleton()->nextBeatTime > 0) {
        listener()->addPopBox(kOnCooldown);
        return;
    }
    const int row = button->getTag();
    if (row < 1 || static_cast<std::size_t>(row) > monsters_.size()) {
        eng::log("MonsterInfested: attack button %d has no monster", row);
        return;
    }
    selected_ = row;
    // A copy, not an index: rows can expire and be renumbered before the reply comes.
    attacked_ = monsters_[static_cast<std::size_t>(row - 1)];
    RequestParam params;
    params.addParam("monsterId", std::to_string(attacked_->id));
    send(kAttackTag, true, params.toString("&"));
}

void MonsterInfested::clickExterminateCallback(eng::Dictionary* reply) {
    if (!reply) {
        listener()->addPopBox(kNetworkTrouble);
        return;
    }
    // attacked_ doubles as the sign that an attack is under way. It is emptied below before the
    // checks, so a second reply to the same attack is dropped here.
    if (!attacked_) {
        eng::log("MonsterInfested: an attack reply with no attack sent, dropped");
        return;
    }
    const Monster monster = *attacked_;
    attacked_.reset();
    // The monster's time may have run out while the request was under way; it is looked up by id,
    // as its row may have moved.
    if (!monsterrules::find(monsters_, monster.id)) {
        listener()->addPopBox(kMonsterGone);
        return;
    }
    eng::Dictionary* setup = monsterrules::battleSetup(monster, *reply);
    ScreenLinks& links = listener()->links;
    if (!setup) {
        listener()->addPopBox(kNetworkTrouble);
        return;
    }
    if (!links.battleScene) return;  // no card battle in this build
    // Set after the checks above, so an attack that was turned down here starts no cooldown.
    UserInfo::shareSingleton()->nextBeatTime = monsterrules::kCooldownSeconds;
    eng::TextureCache::instance().removeUnusedTextures();
    // The battle reads both when it is made.
    currentScene_int = SceneCode::kMonsterFight;
    if (!enemyInfoGlobal_dic) enemyInfoGlobal_dic = eng::Dictionary::create();
    // Emptied before it is filled, so no value of an earlier fight is left among the new ones.
    enemyInfoGlobal_dic->removeAllObjects();
    for (const auto& [key, value] : *setup) enemyInfoGlobal_dic->setObject(value.get(), key);
    // From here the tick no longer rebuilds the list during the fade.
    stopTick();
    if (eng::Scene* battle = links.battleScene(setup))
        eng::Director::instance().replaceSceneWithFade(battle, screenexits::kCrossFade);
}

// ---- The cooldown and the five-colour stone ----

void MonsterInfested::clickCutButtonAfter(eng::Object*) {
    const UserInfo* player = UserInfo::shareSingleton();
    // Without this a stone could be spent on a cooldown that is already over.
    if (player->nextBeatTime <= 0) {
        listener()->addPopBox(kNoCooldown);
        return;
    }
    const TreasureOffer offer =
        TreasureOffer::of(TreasureId::kMonsterCooldown, player->userTreasures.get(), mallGlobal_array.get());
    // The mall matters just when a stone must be bought; one already owned can be used even if the
    // mall lacks it.
    if (offer.mustBuy() && !offer.sold) {
        eng::log("MonsterInfested: the mall table has no price or currency of the stone (70)");
        listener()->addPopBox(kNotSold);
        return;
    }
    // The answer leads to buying or to using. The box is opened through the listener and not on
    // this screen, hence the weak binding.
    if (offer.mustBuy())
        listener()->addWarnBox(monsterrules::stoneQuestion(offer), eng::bindWeak(this, &MonsterInfested::buyWuCaiShi));
    else
        listener()->addWarnBox(monsterrules::stoneQuestion(offer), eng::bindWeak(this, &MonsterInfested::userWuCaiShi));
}

void MonsterInfested::buyWuCaiShi(eng::Object* sender) {
    // Holds the screen until the method returns, as it goes on to use this after the box is
    // closed.
    eng::KeepAlive alive(this);
    WarnBox::closeHolding(sender);
    const UserInfo* player = UserInfo::shareSingleton();
    // Worked out again, since gold and copper may have changed while the question stood open; no
    // treasures are passed, as this path is for buying.
    const TreasureOffer offer = TreasureOffer::of(TreasureId::kMonsterCooldown, nullptr, mallGlobal_array.get());
    switch (offer.refusal(player->gold, player->copper)) {
        case TreasureOffer::Refusal::ShortOfGold:
            // Captures nothing of this screen, so the question can be answered after the screen is
            // gone.
            listener()->addWarnBox(kNoGold, [](eng::Object* button) { listener()->toRechargeScene(button); });
            return;
        case TreasureOffer::Refusal::ShortOfCopper: listener()->addPopBox(kNoCopper); return;
        case TreasureOffer::Refusal::NotSold: listener()->addPopBox(kNotSold); return;
        case TreasureOffer::Refusal::None: break;
    }
    RequestParam params;
    params.addParam("proId", std::to_string(TreasureId::kMonsterCooldown));
    send(kBuyTag, true, params.toString("&"));
}

void MonsterInfested::buyWuCaiShiCallBack(eng::Dictionary* reply) {
    if (!reply) {
        listener()->addPopBox(kNetworkTrouble);
        return;
    }
    // The player's figures change only now that the reply is here: with a price of 20 in gold,
    // gold goes down by 20 and one stone is added.
    const TreasureOffer offer = TreasureOffer::of(TreasureId::kMonsterCooldown, nullptr, mallGlobal_array.get());
    MyListener* l = listener();
    if (offer.inGold)
        l->gainGold(-offer.price);
    else
        l->gainCopper(-offer.price);
    l->gainProps(TreasureId::kMonsterCooldown, 1);
    // Buying does not use the stone; a yes here goes on to userWuCaiShi and a second request.
    l->addWarnBox(kBought, eng::bindWeak(this, &MonsterInfested::userWuCaiShi));
}

// Reached from the stone question and after a purchase. The stone is not counted off here but in
// userWuCaiShiCallBack.
void MonsterInfested::userWuCaiShi(eng::Object* sender) {
    eng::KeepAlive alive(this);
    RequestParam params;
    params.addParam("proId", std::to_string(TreasureId::kMonsterCooldown));
    send(kUseTag, true, params.toString("&"));
    WarnBox::closeHolding(sender);
}

void MonsterInfested::userWuCaiShiCallBack(eng::Dictionary* reply) {
    if (!reply) {
        listener()->addPopBox(kNetworkTrouble);
        return;
    }
    // nextBeatTime opens the attack button again, shownCooldown_ puts the label right at once;
    // setting one alone would leave the other behind.
    UserInfo::shareSingleton()->nextBeatTime = 0;
    shownCooldown_ = 0;
    showCooldown();
    listener()->useProps(TreasureId::kMonsterCooldown, 1);
}

// ---- The frame ----

void MonsterInfested::clickHelpMenuAfter(eng::Object*) {
    if (RuleLayer* rules = RuleLayer::create("monsterAppear", "")) addChild(rules, kHelpZ);
}

void MonsterInfested::deleteHelpLayer(eng::Object* sender) {
    // Expects a control in a menu in the help layer and removes that layer, two levels up; a
    // missing level means nothing is removed.
    auto* control = dynamic_cast<eng::Node*>(sender);
    eng::Node* parent = control ? control->getParent() : nullptr;
    if (eng::Node* grandparent = parent ? parent->getParent() : nullptr) grandparent->removeFromParent();
}

void MonsterInfested::closeButtonAfter(eng::Object* sender) {
    // A second call while the scene changes would leave twice.
    if (leaving_) return;
    leaving_ = true;
    // Hands back how many monsters are left, without those that expired while the screen was open.
    UserInfo::shareSingleton()->monsterQuantity = static_cast<int>(monsters_.size());
    stopTick();
    if (view_) {
        // Both pointers are cleared with the view, since content_ lay inside it and other methods
        // test them.
        view_->removeFromParent();
        view_ = nullptr;
        content_ = nullptr;
    }
    if (auto* button = dynamic_cast<eng::MenuItem*>(sender)) button->setEnabled(false);
    screenexits::backToBoard();
}
