// The world boss fight: its panel, the info and attack replies, the three attacks and the
// playback of one attack.
#include "Events/BattleDevil.h"

#include <algorithm>
#include <cstdio>

#include "Events/BeelzebubComes.h"
#include "Events/BossRewardTable.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Frame/Saturating.h"
#include "Frame/UserInfo.h"
#include "Other/CardLayer.h"
#include "Other/GainBoxLayer.h"
#include "Other/InfoScrollbar.h"
#include "Other/Layout.h"
#include "Other/MyMenu.h"
#include "Other/WaitingLayer.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Animation.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/TextureCache.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/SoundEngine.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/ScrollView.h"

namespace {

// Each of these two strings serves both as the end of the request URL and as the tag handed to
// sendRequest, so changing one changes both.
const char* const kInfoTag = "maou!gainInfoIncludeRankings";
const char* const kAttackTag = "maou!attack";
const char* const kScreen = "BattleDevil";
// The next four are schedule keys. The code asks isScheduled for the cooldown and boss time keys,
// so that a tick already running is not started a second time.
const char* const kRefreshKey = "bossRefresh";
const char* const kRetryKey = "bossRetry";
const char* const kCooldownKey = "bossCooldown";
const char* const kBossTimeKey = "bossTime";
const char* const kMusicKey = "gameMusicSwitch_bool_key";

const char* const kDeadBoss = "魔王已死，有事烧纸！";
const char* const kOutOfTime = "魔王时间已过，请等待下次机会！";
const char* const kNoGold = "您的元宝数量不够,是否前往充值?";

constexpr int kNoticeZ = 99, kPanelZ = 3, kCloseMenuZ = 9, kAttackMenuZ = 9, kBossZ = 5, kBarZ = 6;
constexpr int kMarkZ = 99, kDamageZ = 110, kEffectZ = 10, kPopupZ = 101, kRewardTableZ = 99, kRankRows = 10;
constexpr float kCrossFade = 0.2f;
const eng::Color3B kWhite{255, 255, 255}, kGrey{100, 100, 100}, kRed{255, 0, 0};
const eng::Size kPanelSize{860, 576};

// A switch that was never stored counts as on.
bool musicOn() { return eng::UserDefault::instance().getBoolForKey(kMusicKey, true); }

// Indexes into panelRows(), so the order there must match. The jump to 3 steps over the background
// picture at index 2. The triple price label has no tag, which is why addPanel reaches it by its
// row; the other changing labels are found by tag.
enum PanelRow { kPriceRow, kTriplePriceRow, kBossTimeRow = 3, kGoldRow, kOwnDamageRow, kCooldownRow, kRankRow };
std::vector<layout::Row> panelRows() {
    return {
        layout::label("0", "Arial", 26, {338, 32}, 1, BattleDevil::kPriceLabelTag),
        layout::label("", "Arial", 24, {635, 33}, 1),
        layout::picture("battle/devil/battleBg.png", {435, 388}),
        layout::label("", "Arial", 26, {643, 409}, 1, BattleDevil::kBossTimeTag),
        layout::label("", "Arial", 24, {290, 155}, 1, BattleDevil::kGoldLabelTag),
        layout::label("0", "Arial", 24, {490, 155}, 1, BattleDevil::kOwnDamageTag),
        layout::label("0", "Arial", 26, {330, 73}, 1, BattleDevil::kCooldownLabelTag),
        layout::label("8888", "Arial", 24, {640, 155}, 1, BattleDevil::kOwnRankTag),
        layout::picture("battle/devil/bloodBox.png", {430, 675}, kBarZ),
        layout::label("", "Arial", 20, {430, 683}, kBarZ + 1, BattleDevil::kBloodLabelTag),
        layout::picture("battle/devil/rankLabel.png", {170, -15}),
        layout::picture("battle/devil/gjDT.png", {280, 50}),
        layout::picture("battle/devil/msDT.png", {570, 50}),
        layout::picture("battle/devil/djsBZ.png", {283, 68}, kMarkZ),
    };
}
// These follow the order of attackRows(), and addPanel uses them to give the two buttons their
// handlers.
enum AttackRow { kNormalRow, kTripleRow };
std::vector<layout::Row> attackRows() {
    return {
        layout::button("battle/devil/normalAtkBt0.png", "battle/devil/normalAtkBt1.png", {233, 52}, 0,
                       BattleDevil::kNormalAttackTag),
        layout::button("battle/devil/specialAtkBt0.png", "battle/devil/specialAtkBt1.png", {529, 41}),
    };
}
std::vector<layout::Row> rewardButtonRows() {
    return {layout::button("battle/devil/RankingAwards0.png", "battle/devil/RankingAwards1.png", {698, -8})};
}

// The frames "<prefix><n>.png", n from 0, of a sheet, 0.15 s each; null without the frames.
eng::Animation* animationCreate(const char* plist, const char* prefix, int count) {
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::instance();
    // The sheet has to be loaded before its frames are looked up by name. Frames that are not
    // found are left out, so the animation may be shorter than count.
    cache.addSpriteFramesWithFile(plist);
    std::vector<eng::SpriteFrame*> frames;
    for (int i = 0; i < count; ++i)
        if (eng::SpriteFrame* frame = cache.spriteFrameByName(std::string(prefix) + std::to_string(i) + ".png"))
            frames.push_back(frame);
    return frames.empty() ? nullptr : eng::Animation::create(frames, 0.15f);
}

// The three moves add up to zero (10 - 20 + 10), so the node ends where it began, 0.15 s later.
eng::FiniteTimeAction* shake() {
    return eng::Sequence::create(eng::MoveBy::create(0.05f, {10, 0}), eng::MoveBy::create(0.05f, {-20, 0}),
                                 eng::MoveBy::create(0.05f, {10, 0}));
}

// A number that rises 30 points in 0.5 s and fades out in 0.3 s.
void riseAndFade(eng::Node* number) {
    // RemoveSelf comes last so that finished numbers do not pile up on their parent.
    number->runAction(eng::Sequence::create(eng::MoveBy::create(0.5f, {0, 30}), eng::FadeOut::create(0.3f),
                                            eng::RemoveSelf::create()));
}

// Takes the first positive value of originalHp and baseHp, and falls back to the current hp when
// neither is set.
int fullHp(const CardLayer* face) { return face->originalHp > 0 ? face->originalHp : face->baseHp > 0 ? face->baseHp : face->hp; }

// Reply numbers are doubles while the fields are ints. A plain cast of a double outside int's
// range is undefined in C++, hence the detour through Saturating.
int toInt(double value) { return Saturating::fromDouble<int>(value); }
}  // namespace

// A fight that cannot be created still leaves a valid scene, just an empty one, so callers need
// not test for null.
eng::Scene* BattleDevil::scene(eng::Dictionary* setup) {
    eng::Scene* scene = eng::Scene::create();
    if (BattleDevil* fight = create(setup)) scene->addChild(fight);
    return scene;
}

BattleDevil* BattleDevil::create(eng::Dictionary* setup) {
    auto* fight = new BattleDevil();
    // The object is handed to autorelease once initDate has succeeded; until then it belongs to
    // this function, which deletes it on failure.
    if (fight->initDate(setup)) {
        fight->autorelease();
        return fight;
    }
    delete fight;
    return nullptr;
}

BattleDevil::~BattleDevil() {
    // sentDevilRequest writes this screen into the slot, so the slot has to be given up before the
    // object is gone.
    ScreenRegistry::leave(listener()->registry.battleDevil, this);
    listener()->removeTexturesScheduler();
}

// Sends the first info request, then builds the backgrounds, the panel, the close button and the
// ranking, and finally starts the periodic refresh. The setup may be null: the name is then empty,
// the boss attribute 0 and there are no cards. The attacks stay closed until the reply reaches
// getDevilResultBack.
bool BattleDevil::initDate(eng::Dictionary* setup) {
    if (!eng::Layer::init()) return false;
    listener()->registry.coinAnGoldLayer = nullptr;
    InfoScrollbar::addTo(this, kNoticeZ);
    if (musicOn()) eng::SoundEngine::instance().playBackgroundMusic("Music/VelaBattle.mp3", true);
    // Must be set before the call, because sentDevilRequest chooses between info and attack by
    // this field.
    requestKind_ = kInfoRequest;
    sentDevilRequest(0);

    const eng::Size w = eng::Director::instance().winSize();
    eng::LabelTTF* name = eng::LabelTTF::create(setup ? setup->stringForKey("name") : "", "Arial", 25);
    name->setPosition({45, 51});
    addChild(name, 1);
    const bossrules::ScenePair pair = bossrules::scenePictures(setup ? setup->intForKey("maouAttr") : 0);
    // The two scene pictures go together: without a lower one neither is added.
    if (pair.lower) {
        eng::Sprite* lower = eng::Sprite::create(pair.lower);
        lower->setPosition({w.width / 2, w.height / 2 - 63});
        addChild(lower, 0);
        eng::Sprite* upper = eng::Sprite::create(pair.upper);
        upper->setPosition({w.width / 2, w.height / 2 + 512});
        addChild(upper, 0);
    }
    eng::Sprite* down = eng::Sprite::create("InterfaceUI/BeelzebubComesPic/zsDown.png");
    down->setAnchorPoint({0.5f, 0});
    down->setPosition({w.width / 2, -220});
    addChild(down, 1);
    addPanel(setup);

    const std::vector<layout::Row> close = {layout::button("InterfaceUI/ControlPic/Close0.png",
                                                           "InterfaceUI/ControlPic/Close1.png", {w.width - 40, w.height - 50})};
    const layout::Placed closed =
        layout::place(this, close, layout::MenuPlacement(kCloseMenuZ, eng::kMenuDefaultPriority, [] { return MyMenu::create(); }));
    closed.get<eng::MenuItem>(0)->setScale(0.8f);
    closed.get<eng::MenuItem>(0)->setTarget(this, &BattleDevil::callClose);
    addRankingList();
    schedule(kRefreshKey, [this](float dt) { refreshTime(dt); }, kRefreshSeconds);
    return true;
}

// Builds everything that sits on the panel layer, whose children use coordinates relative to the
// panel. panel_ must exist before showGold, since setText finds labels among its children, and
// before addFaces, which adds the cards to it.
void BattleDevil::addPanel(eng::Dictionary* setup) {
    const eng::Size w = eng::Director::instance().winSize();
    panel_ = eng::Layer::create();
    panel_->setContentSize(kPanelSize);
    panel_->setPosition({w.width / 2 - 430, w.height - 722});
    addChild(panel_, kPanelZ, kPanelTag);
    const layout::Placed placed = layout::place(panel_, panelRows());
    if (auto* triple = placed.get<eng::LabelTTF>(kTriplePriceRow))
        triple->setString(std::to_string(UserInfo::shareSingleton()->needGoldForAttacks));
    showGold();
    boss_ = eng::Sprite::create("battle/devil/devil" + std::to_string(setup ? setup->intForKey("maouAttr") : 0) + ".png");
    boss_->setPosition({430, 503});
    panel_->addChild(boss_, kBossZ, kBossTag);
    bar_ = eng::ProgressTimer::create(eng::Sprite::create("battle/devil/bloodSp.png"));
    bar_->setType(eng::ProgressTimerType::Bar);
    bar_->setMidpoint({0, 1});
    bar_->setBarChangeRate({1, 0});
    // Starts from the same field that refreshDate animates from, so the first info reply moves the
    // bar on without a jump.
    bar_->setPercentage(lastPercentage_);
    bar_->setPosition({430, 679});
    panel_->addChild(bar_, kBarZ, kBloodBarTag);

    const layout::Placed attacks =
        layout::place(panel_, attackRows(), layout::MenuPlacement(kAttackMenuZ, eng::kMenuDefaultPriority, [] { return MyMenu::create(); }));
    attackMenu_ = attacks.menu;
    attackMenu_->setTag(kAttackMenuTag);
    attacks.get<eng::MenuItem>(kNormalRow)->setTarget(this, &BattleDevil::callBattle);
    attacks.get<eng::MenuItem>(kTripleRow)->setTarget(this, &BattleDevil::callFifty);
    attackMenu_->setEnabled(false);  // until the first info reply
    const layout::Placed reward = layout::place(panel_, rewardButtonRows());
    reward.get<eng::MenuItem>(0)->setTarget(this, &BattleDevil::addRewardLayer);
    addFaces(setup ? setup->get<eng::Array>("cards") : nullptr);
}

// Adds one card face for each usable entry. The counter i moves on only when a face was really
// made, so positions, tags and the order in faces_ have no gaps: if the second entry is unusable,
// the third gets tag 2 and x 210 + 140 = 350.
void BattleDevil::addFaces(const eng::Array* cards) {
    if (!cards) return;
    int i = 0;
    for (const auto& item : *cards) {
        const auto* card = dynamic_cast<const eng::Dictionary*>(item.get());
        if (!card) continue;
        CardLayer* face = CardLayer::battleCreate(card->intForKey("baseId"), card->intForKey("level"),
                                                  card->intForKey("hierarchy"), i + 1, card->intForKey("experience"), 1, false);
        if (!face) continue;
        face->setScale(0.85f);
        face->setPosition({210 + 140.0f * i, 170});
        panel_->addChild(face, 4, i + 1);
        // introduceCard subtracts one from the sender's tag to index faces_, which is why the
        // numbering passed on here starts at 1.
        if (face->cardItem) face->cardItem->setTarget(this, &BattleDevil::introduceCard);
        faces_.push_back(face);
        faceRefs_.emplace_back(face);
        ++i;
    }
}

// Lays out ten empty rows of 60 px in a layer 600 px high. Only the rank numbers and lines show at
// first; refreshDate later finds the three texts of rank k by the tags k + 49, k + 69 and k + 99
// and reveals them. Rank 3, for example, has its upper edge at y 480 and the tags 52, 72 and 102,
// so both places must keep the same sums.
void BattleDevil::addRankingList() {
    const eng::Size w = eng::Director::instance().winSize();
    rankingLayer_ = eng::Layer::create();
    rankingLayer_->setContentSize({w.width, 600});
    for (int k = 1; k <= kRankRows; ++k) {
        const float y = 600 - 60.0f * (k - 1);
        // The start character '/' stands directly before '0' in ASCII, so the digits follow it in
        // the sheet.
        eng::LabelAtlas* rank = eng::LabelAtlas::create(std::to_string(k), "battle/costFont.png", 30, 45, '/');
        rank->setScale(0.7f);
        rank->setPosition({0.08f * w.width, y - 45});
        rankingLayer_->addChild(rank, 1, k + 19);
        const struct {
            float x, dy;
            int tag;
        } labels[] = {{0.25f, 26, k + 49}, {0.4f, 45, k + 69}, {0.6f, 45, k + 99}};
        for (const auto& place : labels) {
            eng::LabelTTF* label = eng::LabelTTF::create("", "Arial", 30);
            label->setPosition({place.x * w.width, y - place.dy});
            label->setVisible(false);
            rankingLayer_->addChild(label, 1, place.tag);
        }
        eng::Sprite* line = eng::Sprite::create("battle/devil/rankLine.png");
        line->setPosition({w.width / 2, y - 55});
        rankingLayer_->addChild(line);
    }
    // The list gets what is left below the fight: 200 px in a 960 px window. The max keeps the
    // height from going negative in a window shorter than 760 px.
    eng::ScrollView* view = eng::ScrollView::create({w.width, std::max(0.0f, w.height - 760)}, rankingLayer_);
    view->setDirection(eng::ScrollViewDirection::Vertical);
    view->setDelegate(this);
    view->setPosition({0, 0});
    // Begins at the lowest offset, which shows the upper end of the layer with rank 1.
    view->setContentOffset({0, view->minContainerOffset().y}, false);
    addChild(view, 2);
}

// ---- Requests ----

void BattleDevil::sentDevilRequest(float) {
    // Written again before each request, so that the slot names this screen when the reply comes
    // in. Which request goes out depends on requestKind_, and for an attack also on attackKind_,
    // so callers set those first.
    listener()->registry.battleDevil = this;
    if (requestKind_ == kAttackRequest) {
        RequestParam param;
        param.addParam("useGold", attackKind_);
        listener()->sendRequest(serverUrl_str + kAttackTag, kAttackTag, true, param.toString("&"));
    } else {
        listener()->sendRequest(serverUrl_str + kInfoTag, kInfoTag, false);
    }
}

void BattleDevil::refreshTime(float) {
    // sendAttack leaves requestKind_ on attack. Without this reset the next refresh tick would
    // send another attack instead of asking for the state.
    requestKind_ = kInfoRequest;
    sentDevilRequest(0);
}

// Takes over the state from an info reply. Blood and own totals pass their present value as the
// fallback, so a missing field leaves them alone, while a missing cooldown counts as 0. The
// rankings are read before refreshDate, which draws them.
void BattleDevil::getDevilResultBack(eng::Dictionary* reply) {
    if (!reply || reply->count() == 0) {
        // Nothing is known: wait and ask once more, leaving everything as it is.
        eng::Node* running = eng::Director::instance().runningScene();
        // The tag check keeps a second waiting layer from being stacked on the first when several
        // replies in a row are empty.
        if (running && !running->getChildByTag(kWaitingTag)) running->addChild(WaitingLayer::create(), kWaitingTag, kWaitingTag);
        scheduleOnce(kRetryKey, [this](float dt) { sentDevilRequest(dt); }, kRetrySeconds);
        return;
    }
    if (reply->hasKey("maouLeaveRemainTime")) {
        bossSeconds_ = Saturating::toInt(
            bossrules::wholeSeconds(bossrules::replyNumber(reply, "maouLeaveRemainTime", 0, kScreen)));
        // While the tick runs, a reply just corrects the number it counts down. Otherwise the
        // first step is made by hand so the time shows at once, which uses up one second: a reply
        // of 90 is shown as 89. A reply of 1 goes straight to 0 and no tick is started.
        if (!isScheduled(kBossTimeKey)) {
            devilAttacksRemainingTime(0);
            if (bossSeconds_ > 0) schedule(kBossTimeKey, [this](float dt) { devilAttacksRemainingTime(dt); }, 1.0f);
        }
    } else {
        bossSeconds_ = 0;  // the boss has gone: attacks are refused as out of time
    }
    openAttacks(true);
    left_ = toInt(bossrules::replyNumber(reply, "remainBlood", left_, kScreen));
    total_ = toInt(bossrules::replyNumber(reply, "blood", total_, kScreen));
    ownDamage_ = toInt(bossrules::replyNumber(reply, "myBeatedBlood", ownDamage_, kScreen));
    ownAttacks_ = toInt(bossrules::replyNumber(reply, "myBeatedTimes", ownAttacks_, kScreen));
    cooldown_ = Saturating::toInt(bossrules::wholeSeconds(bossrules::replyNumber(reply, "myNextRemainTime", 0, kScreen)));
    if (reply->hasKey("myRank")) setText(kOwnRankTag, std::to_string(reply->intForKey("myRank")));
    // A cooldown that is already 0 needs no tick. If one is still running, its next step finds 0
    // and ends it.
    if (cooldown_ != 0) startCooldown();
    readRankings(reply);
    refreshDate();
}

void BattleDevil::readRankings(const eng::Dictionary* reply) {
    const auto* list = reply->get<eng::Array>("rankings");
    // The old ranking is cleared only after the new list was found, so a reply without one does
    // not empty the table.
    if (!list) {
        eng::log("BattleDevil: the reply has no \"rankings\" list; the shown ranking stays");
        return;
    }
    ranking_.clear();
    for (const auto& item : *list) {
        const auto* entry = dynamic_cast<const eng::Dictionary*>(item.get());
        if (!entry) continue;
        ranking_.push_back({entry->stringForKey("nickName"), entry->intForKey("level"), entry->intForKey("beatedNum"),
                            entry->intForKey("beatedBlood")});
    }
}

// Brings the bar, the blood and damage texts, the ranking and the cooldown in line with the
// fields. It changes no game state besides lastPercentage_, so it can be called after any update.
void BattleDevil::refreshDate() {
    const float percentage = bossrules::bloodPercent(left_, total_);
    if (bar_) {
        // A bar movement still under way is stopped first, otherwise two actions would set the
        // percentage at the same time.
        bar_->stopAllActions();
        bar_->runAction(eng::ProgressFromTo::create(0.2f, lastPercentage_, percentage));
    }
    // Stored after the action was created, because the old value is where the movement starts.
    lastPercentage_ = percentage;
    setText(kBloodLabelTag, std::to_string(left_) + "/" + std::to_string(total_));
    setText(kOwnDamageTag, std::to_string(ownDamage_));
    // The list may be shorter or longer than the ten rows laid out, and the smaller number limits
    // the loop. Index 0 is rank 1 and fills the tags 50, 70 and 100.
    const int shown = std::min<int>(kRankRows, static_cast<int>(ranking_.size()));
    for (int i = 0; i < shown; ++i) {
        const RankRow& row = ranking_[i];
        const int k = i + 1;
        const std::pair<int, std::string> texts[] = {
            {k + 49, row.nickName},
            {k + 69, "LV:" + std::to_string(row.level)},
            {k + 99, std::to_string(row.beatedNum) + "次" + std::to_string(row.beatedBlood)}};
        for (const auto& [tag, text] : texts) {
            if (auto* label = dynamic_cast<eng::LabelTTF*>(rankingLayer_->getChildByTag(tag))) {
                label->setString(text);
                label->setVisible(true);
            }
        }
    }
    setText(kCooldownLabelTag, std::to_string(cooldown_));
}

// ---- Attacks ----

bool BattleDevil::attacksOpen() const { return attackMenu_ && attackMenu_->isEnabled(); }

// Opens or closes both attack buttons together. The enabled state of the menu is also what
// attacksOpen reports, and the grey colour is set on the menu and on its items so that the closed
// state can be seen.
void BattleDevil::openAttacks(bool open) {
    if (!attackMenu_) return;
    attackMenu_->setEnabled(open);
    attackMenu_->setColor(open ? kWhite : kGrey);
    for (eng::Node* item : attackMenu_->getChildren()) item->setColor(open ? kWhite : kGrey);
}

// The common end of the three attacks. The menu is closed before the request leaves, so a second
// press cannot send another attack while this one is on its way; endAttack or an info reply opens
// it again. The kinds are "0" for the free attack, "1" for the paid one during a cooldown and "2"
// for the triple button.
void BattleDevil::sendAttack(const char* kind) {
    openAttacks(false);
    attackKind_ = kind;
    requestKind_ = kAttackRequest;
    sentDevilRequest(0);
}

// The order of the checks decides the message: a dead boss is reported before the time has run
// out. With a cooldown still running the same button becomes the paid attack, otherwise the attack
// is free.
void BattleDevil::callBattle(eng::Object*) {
    if (left_ <= 0) {
        listener()->addPopBox(kDeadBoss);
    } else if (bossSeconds_ <= 0) {
        listener()->addPopBox(kOutOfTime);
    } else if (cooldown_ > 0) {
        callFive();
    } else {
        sendAttack("0");
    }
}

// The paid attack during a cooldown. It does not look at the boss's blood itself, so it relies on
// callBattle having done that.
void BattleDevil::callFive() {
    if (bossSeconds_ <= 0) {
        listener()->addPopBox(kOutOfTime);
        return;
    }
    UserInfo* player = UserInfo::shareSingleton();
    if (player->gold < kPaidAttackGold) {
        offerTopUp();
        return;
    }
    // Ends the wait that was just paid for. The cooldown tick may still be running; on its next
    // step it finds 0 and stops itself, unless the attack's reply has set a new cooldown by then.
    cooldown_ = 0;
    player->gold -= kPaidAttackGold;
    showGold();
    restoreFaces();
    sendAttack("1");
}

// Unlike callBattle, this attack pays no regard to the cooldown: it costs needGoldForAttacks
// whether or not one is running, and leaves cooldown_ as it is until the reply.
void BattleDevil::callFifty(eng::Object*) {
    if (left_ <= 0) {
        listener()->addPopBox(kDeadBoss);
        return;
    }
    if (bossSeconds_ <= 0) {
        listener()->addPopBox(kOutOfTime);
        return;
    }
    UserInfo* player = UserInfo::shareSingleton();
    if (player->gold < player->needGoldForAttacks) {
        offerTopUp();
        return;
    }
    // The gold is taken off the local count and shown before the request is sent, so the label
    // does not wait for the reply.
    player->gold -= player->needGoldForAttacks;
    showGold();
    restoreFaces();
    sendAttack("2");
}

void BattleDevil::offerTopUp() {
    // The callback captures nothing and fetches the listener anew, so it does not depend on this
    // screen still being there when the player answers.
    listener()->addWarnBox(kNoGold, [](eng::Object* sender) { MyListener::sharedListener()->toRechargeScene(sender); });
}

// Takes in an attack reply and starts the playback. Damage, blood and ranking must be read first,
// because goBattle shows them. The gains are just collected here; endAttack shows them once the
// playback is over.
void BattleDevil::getBattleBack(eng::Dictionary* reply) {
    if (!reply) return;
    // A cooldown follows the attack, so the normal button now shows its paid price. nextRouchTime
    // puts the label back to "0" when the wait is over.
    setText(kPriceLabelTag, std::to_string(kPaidAttackGold));
    lastDamage_ = toInt(bossrules::replyNumber(reply, "beatedBlood", 0, kScreen));
    left_ = toInt(bossrules::replyNumber(reply, "remainBlood", left_, kScreen));
    readRankings(reply);
    rewards_.add(reply);
    goBattle();
}

// Plays one attack on fixed delays. The faces hop for 0.2 s, the boss shakes from 0.7 s, and bolts
// leave it at 1.2 s. Ten bolt frames of 0.15 s last 1.5 s, so a bolt is done at 2.7 s, exactly
// when the faces shake (2.0 + 0.7). Changing one delay means changing the others. The closing call
// to endAttack has a key numbered by attack, so it does not share a key with an earlier one.
void BattleDevil::goBattle() {
    for (CardLayer* face : faces_)
        face->runAction(eng::Sequence::create(eng::MoveBy::create(0.1f, {0, 25}), eng::MoveBy::create(0.1f, {0, -25})));
    if (boss_) {
        boss_->runAction(eng::Sequence::create(eng::DelayTime::create(0.7f), shake()));
        eng::Sprite* hit = eng::Sprite::create();
        hit->setPosition({100, 100});
        hit->setScale(1.5f);
        boss_->addChild(hit, kEffectZ, 99);
        // Built as a list because the animation may be missing; the fade and the removal then
        // still run, and no sprite is left on the boss.
        std::vector<eng::FiniteTimeAction*> steps;
        if (eng::Animation* frames = animationCreate("battle/skill/attacked.plist", "attacked", 5))
            steps.push_back(eng::Animate::create(frames));
        steps.push_back(eng::FadeOut::create(0.05f));
        // This removes all children of the boss, not just the hit effect, so nothing lasting
        // should be attached to that sprite.
        steps.push_back(eng::CallFunc::create([this] { removeMoveSp(boss_); }));
        hit->runAction(eng::Sequence::create(steps));
    }
    char damage[32];
    std::snprintf(damage, sizeof damage, "-%d", lastDamage_);
    // The start character '+' comes before '-' and the digits in ASCII, so the sheet can cover the
    // minus sign of the damage text.
    eng::LabelAtlas* number = eng::LabelAtlas::create(damage, "battle/redFont.png", 33, 44, '+');
    number->setPosition({430, 530});
    panel_->addChild(number, kDamageZ, kDamageTag);
    riseAndFade(number);
    for (CardLayer* face : faces_) {
        eng::Sprite* bolt = eng::Sprite::create();
        bolt->setPosition({430, 500});
        bolt->setScale(1.5f);
        panel_->addChild(bolt, kEffectZ, 101);
        // The flight takes 0.2 s and runs beside the animation. The group lasts as long as its
        // longest member, so without frames the bolt fades right after arriving.
        std::vector<eng::FiniteTimeAction*> together = {
            eng::MoveTo::create(0.2f, {face->getPositionX() + 80, face->getPositionY() + 120})};
        if (eng::Animation* frames = animationCreate("battle/skill/shandian.plist", "shandian", 10))
            together.push_back(eng::Animate::create(frames));
        bolt->runAction(eng::Sequence::create(eng::DelayTime::create(1.2f), eng::Spawn::create(together),
                                              eng::FadeOut::create(0.05f), eng::RemoveSelf::create()));
        face->runAction(eng::Sequence::create(eng::DelayTime::create(2.0f), eng::DelayTime::create(0.7f), shake()));
    }
    // The end of this attack's playback, whether or not there are faces to strike.
    scheduleOnce("bossAttackEnd" + std::to_string(++attacksPlayed_), [this](float) { endAttack(); }, kPlaybackSeconds);
    // Counts this attack locally so the totals move at once; the next info reply replaces them
    // with the server's figures. The sum goes through Saturating because adding two large ints
    // could overflow.
    ownDamage_ = Saturating::toInt(Saturating::sum(ownDamage_, lastDamage_));
    ++ownAttacks_;
    refreshDate();
    if (requestKind_ == kAttackRequest) {
        cooldown_ = kCooldownSeconds;
        startCooldown();
    }
}

// Ends the playback: the faces drop to 0, the attacks open again and the collected gains are
// shown.
void BattleDevil::endAttack() {
    for (CardLayer* face : faces_) setCardDeath(face);
    openAttacks(true);
    // One popup for this attack, with everything earned since the last one.
    listener()->registry.coinAnGoldLayer = nullptr;
    GainBoxLayer* box = GainBoxLayer::create(7, rewards_.toGains(), nullptr);
    // Cleared as soon as the box has taken the gains, and before the null test, so they cannot
    // turn up again in the popup of the next attack.
    rewards_.clear();
    if (!box) return;
    if (box->getBoxLayer()) box->getBoxLayer()->setScale(0);
    addChild(box, kPopupZ);
}

// Shows a face as struck down, with its full HP as the loss. The zero lasts until restoreFaces,
// and originalHp and baseHp are not touched, so the full value can be found again.
void BattleDevil::setCardDeath(eng::Node* node) {
    auto* face = dynamic_cast<CardLayer*>(node);
    if (!face) return;
    face->hp = face->shownHp = 0;
    face->attAndHpSet();
    char text[32];
    std::snprintf(text, sizeof text, "-%d", fullHp(face));
    eng::LabelAtlas* number = eng::LabelAtlas::create(text, "battle/labelFont.png", 33, 44, '+');
    number->setScale(0.7f);
    number->setColor(kRed);
    number->setPosition({20, 50});
    face->addChild(number, kDamageZ, kDamageTag);
    riseAndFade(number);
}

void BattleDevil::removeMoveSp(eng::Node* node) {
    if (node) node->removeAllChildren();
}

// Undoes setCardDeath. It runs when the cooldown ends, and before both paid attacks, which do not
// wait for that.
void BattleDevil::restoreFaces() {
    for (CardLayer* face : faces_) {
        face->hp = face->shownHp = fullHp(face);
        face->attAndHpSet();
    }
}

void BattleDevil::showGold() { setText(kGoldLabelTag, std::to_string(UserInfo::shareSingleton()->gold)); }

// ---- Ticks ----

void BattleDevil::startCooldown() {
    // Callers set cooldown_ themselves. If the tick is already running, it simply goes on from the
    // new value.
    if (!isScheduled(kCooldownKey)) schedule(kCooldownKey, [this](float dt) { nextRouchTime(dt); }, 1.0f);
}

void BattleDevil::nextRouchTime(float) {
    // A cooldown of 3 shows 2, 1 and 0 on three ticks. Reaching 0 makes the normal attack free
    // again, restores the faces and stops the tick. The max matters when callFive or a reply has
    // already put the value at 0.
    cooldown_ = std::max(0, cooldown_ - 1);
    setText(kCooldownLabelTag, std::to_string(cooldown_));
    if (cooldown_ > 0) return;
    setText(kPriceLabelTag, "0");
    restoreFaces();
    unschedule(kCooldownKey);
}

// Also called directly by getDevilResultBack for the first display. At 0 it stops its own tick,
// and from then on the attack handlers refuse with the out-of-time message.
void BattleDevil::devilAttacksRemainingTime(float) {
    bossSeconds_ = std::max(0, bossSeconds_ - 1);
    if (bossSeconds_ > 0) {
        setText(kBossTimeTag, bossrules::fightClockText(bossSeconds_));
        return;
    }
    unschedule(kBossTimeKey);
    setText(kBossTimeTag, "00:00");
}

// ---- Other controls ----

void BattleDevil::introduceCard(eng::Object* sender) {
    const auto* button = dynamic_cast<eng::Node*>(sender);
    // A sender that is no node gives -1, which the range check rejects along with tags that match
    // no face.
    const int index = button ? button->getTag() - 1 : -1;
    if (index < 0 || index >= static_cast<int>(faces_.size())) return;
    const CardLayer* face = faces_[index];
    if (eng::Node* screen = listener()->links.cardsIntroduce(face->baseId, face->level, face->star, face->exp,
                                                              face->hierarchy, false, 0, false))
        addChild(screen, kPopupZ);
}

void BattleDevil::addRewardLayer(eng::Object*) {
    if (BossRewardTable* table = BossRewardTable::create()) addChild(table, kRewardTableZ);
}

void BattleDevil::callClose(eng::Object* sender) {
    // Disabled at once, so that a second press during the cross-fade cannot start another scene
    // change.
    if (auto* button = dynamic_cast<eng::MenuItem*>(sender)) button->setEnabled(false);
    if (musicOn()) eng::SoundEngine::instance().playBackgroundMusic("Music/VelaContext.mp3", true);
    // The pictures of this fight are still in use at this moment, so the call reaches other
    // textures; the destructor turns to the listener for texture removal later.
    eng::TextureCache::instance().removeUnusedTextures();
    eng::Director::instance().replaceSceneWithFade(BeelzebubComes::scene(), kCrossFade);
}

void BattleDevil::emptyBack(eng::Object*) { eng::log("BattleDevil: empty back"); }

void BattleDevil::removeMoveMyLayer(eng::Object* sender) {
    if (auto* node = dynamic_cast<eng::Node*>(sender)) node->removeFromParent();
}

eng::Node* BattleDevil::panelChild(int tag) const { return panel_ ? panel_->getChildByTag(tag) : nullptr; }

// Does nothing when the panel is not built yet or the tag belongs to no text label, so replies may
// call it at any time. It looks among the panel's direct children, which is why the ranking texts
// are set through rankingLayer_ instead.
void BattleDevil::setText(int tag, const std::string& text) const {
    if (auto* label = dynamic_cast<eng::LabelTTF*>(panelChild(tag))) label->setString(text);
}
