/*
 * Shows the hub from which the player enters the fighting modes. On entry, init places the frame,
 * slides in the mode buttons and asks the server for the world boss's state. The reply goes to
 * getBattleDate, which puts a status picture on the boss button and, while the boss is present,
 * starts a countdown that updateBossTime runs each second. Taps go through onClickBattle, which
 * checks that mode's conditions and then opens a scene, connects to the duel server or shows a
 * message.
 */
#include "Battle/BattleEntry.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/UserInfo.h"
#include "Frame/VelaSFSListener.h"
#include "Other/Layout.h"
#include "Other/RuleLayer.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Ease.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/TextureCache.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/LabelTTF.h"

namespace {
// Serves twice: as the end of the request URL and as the tag that names the request.
constexpr const char* kBossTag = "gu!gainFightInfo";
constexpr const char* kLoginModeKey = "lastTimeSelectLoginMode";
constexpr int kGuestMode = 3;
// Checked on a tap, apart from the help text's unlock level that disables the button. The duel
// messages name 18 in their text too, so change them together.
constexpr int kDuelLevel = 18;
constexpr float kCrossFade = 0.2f;
constexpr float kSlideSeconds = 0.3f;
constexpr float kOvershoot = 15;

// The close button must stay at index 5, where init looks it up.
std::vector<layout::Row> frameRows(const eng::Size& w) {
    // This sprite is loaded just to measure the ornament. With its half height known, the
    // ornament's top edge lands 20 above the window's: at a height of 200 its centre is 80 below
    // the top edge.
    eng::Sprite* probe = eng::Sprite::create("battle/BattleEntry/entry_bg2.png");
    const float ornamentHalf = probe ? probe->getContentSize().height / 2 : 0;
    return {
        layout::picture("battle/BattleEntry/entry_bg1.png", {w.width / 2, w.height / 2}, 0),
        layout::picture("battle/BattleEntry/entry_bg4.png", {w.width / 2, w.height - 5}, 1),
        layout::picture("battle/BattleEntry/entry_bg5.png", {w.width / 2, 5}, 1),
        layout::picture("battle/BattleEntry/entry_bg2.png", {w.width / 2 - 300, w.height - ornamentHalf + 20}, 1),
        layout::picture("battle/BattleEntry/entry_bg3.png", {w.width / 2 + 300, w.height / 2 - 462}, 1),
        layout::button("InterfaceUI/ControlPic/Close3Bt1.png", "InterfaceUI/ControlPic/Close3Bt2.png",
                       {w.width - 45, w.height - 45}, 5),
    };
}

// The mode buttons: pictures, rest position, where they start, and their lock.
struct ModeButton {
    int tag;
    const char* normal;
    const char* pressed;
    const char* disabled;  // empty: the button is never locked
    eng::Point rest;
    // -1 starts the button one window width to the left of its rest position, 0.5 half a width to
    // the right. The sign also sets the direction of the overshoot.
    float startShift;  // in window widths
    // Text key of the level that opens the mode. Empty means no lock; a mode with a key also needs
    // a disabled picture and a lock picture.
    const char* unlockKey;
    const char* lockPicture;
    eng::Point lockAt;  // from the button's centre
};

std::vector<ModeButton> modeButtons(const eng::Size& w) {
    return {
        {BattleEntry::kArena, "battle/BattleEntry/entry_fstBt1.png", "battle/BattleEntry/entry_fstBt2.png",
         "battle/BattleEntry/entry_fstBt3.png", {w.width / 2 - 13, w.height / 2 + 313}, -1, "fstUnlockLv",
         "battle/BattleEntry/levelIcon1.png", {205, -45}},
        {BattleEntry::kDuel, "battle/BattleEntry/entry_pvpBt1.png", "battle/BattleEntry/entry_pvpBt2.png",
         "battle/BattleEntry/entry_pvpBt3.png", {w.width / 2 + 18, w.height / 2 + 100}, 1, "jjcUnlockLv",
         "battle/BattleEntry/levelIcon2.png", {-205, -42}},
        {BattleEntry::kWorldBoss, "battle/BattleEntry/entry_bossBt1.png", "battle/BattleEntry/entry_bossBt2.png", "",
         {w.width / 2 - 13, w.height / 2 - 120}, -1, "", "", {}},
        {BattleEntry::kMonsterInvasion, "battle/BattleEntry/entry_monsterBt1.png",
         "battle/BattleEntry/entry_monsterBt2.png", "", {w.width / 2 - 135, w.height / 2 - 340}, -0.5f, "", "", {}},
        {BattleEntry::kZhuXianZhen, "battle/BattleEntry/entry_zxzBt1.png", "battle/BattleEntry/entry_zxzBt2.png",
         "battle/BattleEntry/entry_zxzBt3.png", {w.width / 2 + 135, w.height / 2 - 340}, 0.5f, "zxzUnlockLv",
         "battle/BattleEntry/levelIcon3.png", {55, -40}},
    };
}

// The status number picks the file, so 20 gives entry_status20.png. Each status the server can
// send needs its picture.
std::string statusPicture(int status) {
    char name[64];
    std::snprintf(name, sizeof name, "battle/BattleEntry/entry_status%d.png", status);
    return name;
}

void message(const std::string& text) { MyListener::sharedListener()->addPopBox(text); }
}  // namespace

eng::Scene* BattleEntry::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (BattleEntry* hub = create()) scene->addChild(hub);
    return scene;
}

// When init fails, the hub is deleted here and the caller gets null. Otherwise it is autoreleased,
// and the scene it is added to keeps it alive.
BattleEntry* BattleEntry::create() {
    auto* hub = new BattleEntry();
    if (!hub->init()) {
        delete hub;
        return nullptr;
    }
    hub->autorelease();
    return hub;
}

// requirBattleDate stored this hub in the registry, and that entry must not outlive it.
BattleEntry::~BattleEntry() { ScreenRegistry::leave(MyListener::sharedListener()->registry.battleEntry, this); }

bool BattleEntry::init() {
    if (!eng::Layer::init()) return false;
    MyListener::sharedListener()->registry.coinAnGoldLayer = nullptr;
    const eng::Size w = eng::Director::instance().winSize();
    const layout::Placed placed = layout::place(this, frameRows(w), layout::MenuPlacement(5));
    if (auto* close = placed.get<eng::MenuItem>(5)) close->setTarget(this, &BattleEntry::removeLayer);
    // The buttons come before the request, because the reply's status picture is attached to the
    // boss button.
    addModeButtons();
    requirBattleDate();
    return true;
}

void BattleEntry::addModeButtons() {
    const eng::Size w = eng::Director::instance().winSize();
    const int level = UserInfo::shareSingleton()->level;
    eng::Menu* menu = eng::Menu::create();
    // With the menu at the origin, button positions are plain window coordinates.
    menu->setAnchorPoint({0, 0});
    menu->setPosition({0, 0});
    for (const ModeButton& mode : modeButtons(w)) {
        eng::MenuItemImage* button =
            *mode.disabled ? eng::MenuItemImage::create(mode.normal, mode.pressed, mode.disabled)
                           : eng::MenuItemImage::create(mode.normal, mode.pressed);
        button->setTarget(this, &BattleEntry::onClickBattle);
        button->setTag(mode.tag);
        // In a window 640 wide the arena button rests at x 307 and starts at -333, outside the
        // left edge.
        button->setPosition({mode.rest.x + mode.startShift * w.width, mode.rest.y});
        // With an unlock text of "15", level 14 is locked and level 15 is open. Text that does not
        // start with a number reads as 0.
        if (*mode.unlockKey && level < std::atoi(RuleLayer::helpText(mode.unlockKey).c_str())) {
            button->setEnabled(false);
            eng::Sprite* lock = eng::Sprite::create(mode.lockPicture);
            const eng::Size b = button->getContentSize();
            lock->setPosition({b.width / 2 + mode.lockAt.x, b.height / 2 + mode.lockAt.y});
            button->addChild(lock, 1);
        }
        // The overshoot is the way back, so it points to the side the button came from. The arena
        // button gets -15: it slides to 322, then moves back to 307.
        const float overshoot = mode.startShift < 0 ? -kOvershoot : kOvershoot;
        button->runAction(actionMoveIn(kSlideSeconds, {mode.rest.x - overshoot, mode.rest.y}, overshoot));
        menu->addChild(button);
    }
    addChild(menu, 0, kModeMenuTag);
}

// An ease-out slide to the point, then a short move by the overshoot: the button shoots past
// its rest position and comes back to it.
eng::FiniteTimeAction* BattleEntry::actionMoveIn(float duration, const eng::Point& target, float overshoot) {
    return eng::Sequence::create(eng::EaseOut::create(eng::MoveTo::create(duration, target), 0.5f),
                                 eng::MoveTo::create(0.1f, {target.x + overshoot, target.y}));
}

// The hub is registered before the request goes out, so that it can be found when the reply comes.
void BattleEntry::requirBattleDate() {
    MyListener* listener = MyListener::sharedListener();
    listener->registry.battleEntry = this;
    const std::string url = serverUrl_str + kBossTag;
    eng::log("%s", url.c_str());
    listener->sendRequest(url, kBossTag, false);
}

// A reply without a status leaves everything as it was. The status is stored before the button is
// looked up, so taps follow it even if no picture can be shown.
void BattleEntry::getBattleDate(eng::Dictionary* reply) {
    if (!reply || !reply->hasKey("maouStatus")) {
        eng::log("date was wrong");
        return;
    }
    bossStatus_ = reply->intForKey("maouStatus");
    eng::Node* boss = getChildByTag(kModeMenuTag) ? getChildByTag(kModeMenuTag)->getChildByTag(kWorldBoss) : nullptr;
    if (!boss) return;
    const eng::Size b = boss->getContentSize();
    // Removing the old picture first lets a later reply replace it instead of stacking a second
    // one on top.
    boss->removeChildByTag(kStatusTag);
    statusPicture_ = eng::Sprite::create(statusPicture(bossStatus_));
    statusPicture_->setPosition({b.width * 0.5f + 200, b.height * 0.5f - 10});
    boss->addChild(statusPicture_, 2, kStatusTag);
    if (bossStatus_ != kBossPresent || !reply->hasKey("maouLeaveRemainTime")) return;
    // The server's value is divided by 1000 to give whole seconds, the unit updateBossTime counts
    // in: 3725999 becomes 3725.
    bossTimeLeft_ = static_cast<int>(reply->int64ForKey("maouLeaveRemainTime") / 1000);
    boss->removeChildByTag(kCountdownTag);
    countdown_ = eng::LabelTTF::create("00:00:00", "Arial", 25);
    countdown_->setPosition({statusPicture_->getPositionX(), statusPicture_->getPositionY() - 40});
    boss->addChild(countdown_, 2, kCountdownTag);
    schedule("bossTime", [this](float dt) { updateBossTime(dt); }, 1.0f);
}

// Takes one second off, not below zero, and writes hours, minutes and seconds: 3725 left shows as
// 01:02:05.
void BattleEntry::updateBossTime(float) {
    bossTimeLeft_ = std::max(bossTimeLeft_ - 1, 0);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", bossTimeLeft_ / 3600, bossTimeLeft_ % 3600 / 60, bossTimeLeft_ % 60);
    if (countdown_) countdown_->setString(text);
    if (bossTimeLeft_ > 0) return;
    unschedule("bossTime");
    // At zero the hub itself goes back to status 0 without asking the server, so a tap on the boss
    // is refused from now on.
    bossStatus_ = 0;
    if (statusPicture_) {
        statusPicture_->setTexture(eng::TextureCache::instance().addImage(statusPicture(0)));
        statusPicture_->setTextureRect(eng::Rect(0, 0, 104, 48));
    }
    // The label is hidden, not removed, so countdown_ still points to a live node.
    if (countdown_) countdown_->setVisible(false);
}

void BattleEntry::onClickBattle(eng::Object* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button) return;
    const int tag = button->getTag();
    eng::log("battle tag = %d", tag);
    ScreenLinks& links = MyListener::sharedListener()->links;
    const UserInfo* player = UserInfo::shareSingleton();
    switch (tag) {
        case kArena: openScene(button, links.arenaScene ? links.arenaScene() : nullptr); break;
        case kDuel:
            // The checks run in order and the first that fails gives the message: guest login,
            // level, then any status text held for the player. Just when all three pass is the
            // connection made.
            if (eng::UserDefault::instance().getIntegerForKey(kLoginModeKey, 0) == kGuestMode)
                message("请先绑定微信号，18级可以进入！");
            else if (player->level < kDuelLevel)
                message("18级开放玩家竞技");
            else if (!player->pvpStatusInfo.empty())
                message(player->pvpStatusInfo);
            else
                VelaSFSListener::sharedListener()->connectSFS(GLOBAL_STRONG_URL, GLOBAL_STRONG_PORT);
            break;
        case kWorldBoss:
            // Status is 0 until the reply arrives, so early taps are refused as well. Any status
            // other than 0, 10 and kBossKilled opens the boss scene.
            if (bossStatus_ == 0 || bossStatus_ == 10)
                message("讨伐魔王的时间未到!");
            else if (bossStatus_ == kBossKilled)
                message("魔王已被击杀!");
            else
                openScene(button, links.beelzebubComesScene ? links.beelzebubComesScene() : nullptr);
            break;
        case kMonsterInvasion:
            openScene(button, links.monsterInfestedScene ? links.monsterInfestedScene() : nullptr);
            break;
        case kZhuXianZhen: openScene(button, links.zhuXianZhenScene ? links.zhuXianZhenScene(0) : nullptr); break;
        default: eng::log("battle tag was wrong!"); break;
    }
}

// The next scene is already built when this is called, so its textures are in use and survive the
// clearing. The button is disabled after the null check: it stays usable when there is no scene,
// and a second tap during the fade cannot open another.
void BattleEntry::openScene(eng::Node* button, eng::Scene* next) {
    if (!next) return;  // the mode's screen is not in this build
    if (auto* item = dynamic_cast<eng::MenuItem*>(button)) item->setEnabled(false);
    eng::TextureCache::instance().removeUnusedTextures();
    eng::Director::instance().replaceSceneWithFade(next, kCrossFade);
}

// Leads back to the board map. The close button is switched off first, so that a second tap cannot
// start the change again during the fade.
void BattleEntry::removeLayer(eng::Object* sender) {
    eng::log("remove battle entry layer");
    if (auto* item = dynamic_cast<eng::MenuItem*>(sender)) item->setEnabled(false);
    ScreenLinks& links = MyListener::sharedListener()->links;
    if (eng::Scene* map = links.boardMapScene ? links.boardMapScene() : nullptr)
        eng::Director::instance().replaceSceneWithFade(map, kCrossFade);
}
