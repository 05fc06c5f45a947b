/*
 * Builds the HUD's buttons on a MainInterface and keeps them in step with the player's data in
 * UserInfo. build() places the quick-use button, then the hidden side-column boxes, then one main
 * menu from kEntryRows; later calls find each menu button again by its MainInterface tag, and
 * presses go to MainInterface methods. refreshActivityIcon clears and redraws the badges and
 * places the side column from SideColumn's entries; it does nothing until the menu exists.
 * monsterCountdownShow writes the boss's remaining time and, at zero, stops its own timer and
 * refreshes the column.
 */
#include "Map/HudButtonsPanel.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "Frame/GlobalHelpers.h"
#include "Frame/NumberedName.h"
#include "Frame/UserInfo.h"
#include "Map/MainInterface.h"
#include "Map/SideColumn.h"
#include "Other/Layout.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/MenuItemSprite.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Animation.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/LabelTTF.h"

namespace {
// Entries at the top and right are measured back from the design size's edges, those at the bottom
// left from the origin.
constexpr float W = layout::kDesignWidth;
constexpr float H = layout::kDesignHeight;
using HUD = MainInterface;

// The main menu, in the order of its children: the top and bottom rows, then the side column
// (placed by refreshActivityIcon, hidden at first).
constexpr int kMainMenuPriority = 0;
// The last value of each row is its tag, by which addMainMenu picks the handler and addNamePlate
// the plate. The guided-task row holds the novice pictures; addMainMenu swaps in the advanced ones
// on a copy.
const std::vector<layout::Row> kEntryRows = {
    layout::button("MainUI/MainPic/main_chargeBt1.png", "MainUI/MainPic/main_chargeBt2.png", {W - 350, H - 83}, 0,
                   HUD::kRecharge),
    layout::button("MainUI/MainPic/main_activityBt1.png", "MainUI/MainPic/main_activityBt2.png", {W - 150, H - 83},
                   0, HUD::kActivity),
    layout::button("MainUI/MainPic/main_rankBt1.png", "MainUI/MainPic/main_rankBt2.png", {W - 250, H - 83}, 0,
                   HUD::kRank),
    layout::button("MainUI/MainPic/main_shopBt1.png", "MainUI/MainPic/main_shopBt2.png", {W - 50, H - 83}, 0,
                   HUD::kShop),
    layout::button("MainUI/MainPic/main_menuBt1.png", "MainUI/MainPic/main_menuBt2.png", {60, 58}, 0, HUD::kMenu),
    layout::button("MainUI/MainPic/main_taskBt1.png", "MainUI/MainPic/main_taskBt2.png", {160, 58}, 0, HUD::kTask),
    layout::button("MainUI/MainPic/main_battleBt1.png", "MainUI/MainPic/main_battleBt2.png", {260, 58}, 0,
                   HUD::kBattle),
    layout::button("MainUI/MainPic/main_fsbBt1.png", "MainUI/MainPic/main_fsbBt2.png", {360, 58}, 0, HUD::kBook),
    layout::button("MainUI/MainPic/main_bossBt1.png", "MainUI/MainPic/main_bossBt2.png", {0, 0}, 0, HUD::kBoss),
    layout::button("MainUI/MainPic/main_mailBt1.png", "MainUI/MainPic/main_mailBt2.png", {0, 0}, 0, HUD::kMail),
    layout::button("MainUI/MainPic/main_friendBt1.png", "MainUI/MainPic/main_friendBt2.png", {0, 0}, 0,
                   HUD::kFriends),
    layout::button("MainUI/MainPic/main_taskNewBt1.png", "MainUI/MainPic/main_taskNewBt2.png", {0, 0}, 0,
                   HUD::kGuidedTask),
    layout::button("MainUI/MainPic/main_salaryBt1.png", "MainUI/MainPic/main_salaryBt2.png", {0, 0}, 0,
                   HUD::kSalary),
    layout::button("MainUI/MainPic/main_monsterBt1.png", "MainUI/MainPic/main_monsterBt2.png", {0, 0}, 0,
                   HUD::kMonster),
    layout::button("MainUI/MainPic/main_achieveBt1.png", "MainUI/MainPic/main_achieveBt2.png", {0, 0}, 0,
                   HUD::kAchievements),
    layout::button("MainUI/MainPic/main_djtBt1.png", "MainUI/MainPic/main_djtBt2.png", {0, 0}, 0, HUD::kCardStage),
};
// The same point as the rank button's: with rank hidden, recharge moves into its place and leaves
// no gap in the top row.
const eng::Point kRechargeWithoutRank{W - 250, H - 83};
const char* const kAdvancedTaskPicture = "MainUI/MainPic/main_taskJieBt1.png";
const char* const kAdvancedTaskPressed = "MainUI/MainPic/main_taskJieBt2.png";
const char* const kNoviceTaskPlate = "MainUI/MainPic/main_name101.png";
const char* const kAdvancedTaskPlate = "MainUI/MainPic/main_name101_1.png";
const char* const kNoviceTaskLabel = "ImmortalWitsPic/getCardLabel3.png";
const char* const kAdvancedTaskLabel = "ImmortalWitsPic/getCardLabel.png";
constexpr int kAdvancedTaskFrom = 12;  // "curTask" from which the guided tasks are advanced
// addNamePlate sets these two tags on the guided-task button's children, and
// showAdvancedTaskButton finds them by it to change their pictures.
constexpr int kTaskLabelTag = 66;
constexpr int kTaskPlateTag = 55;
const char* const kEntryBox = "MainUI/MainPic/itemBox%d.png";
const char* const kNamePlate = "MainUI/MainPic/main_name%d.png";
const char* const kBadge = "InterfaceUI/ControlPic/ActivityCircle2.png";
const eng::Point kMenuBadgeAt{80, 75};
// refreshActivityIcon removes children with these tags before it adds badges. A badge added under
// a tag not listed here would pile up, one more at each refresh.
constexpr int kOldBadgeTags[] = {10, 20, 30};

// Highlight animations over buttons, by kind.
struct Highlight {
    int kind;
    const char* prefix;
};
// addItemSpecial looks the kind up here and builds frame names from the prefix, so a new kind
// needs a row; without one it is logged and nothing plays.
const Highlight kHighlights[] = {
    {101, "mainNew"}, {100, "mainJinjie"}, {1, "charge"}, {104, "mainMail"}, {106, "mainMonster"}, {107, "mainBoss"},
};

// The quick-use button above the dice box.
const layout::Row kQuickUseRow =
    layout::button("MainUI/main_propBt1.png", "MainUI/main_propBt2.png", {W - 44, 240});
constexpr int kQuickUsePriority = 0;

// The scheduler key that stopBossCountdown cancels; it has to match the key the countdown was
// scheduled under, or the ticks go on.
const char* const kBossTimer = "MainInterface::monsterCountdownShow";
}  // namespace

// ---- The buttons ----

void HudButtonsPanel::build() {
    addQuickUseButton();
    addEntryBoxes();
    addMainMenu();
}

void HudButtonsPanel::addQuickUseButton() {
    const layout::Placed placed = layout::place(&hud_, {kQuickUseRow}, layout::MenuPlacement(0, kQuickUsePriority));
    // quickUse_ is a counted reference, unlike the plain pointer mainMenu_, so the button object
    // stays valid for as long as the panel holds it.
    quickUse_ = placed.get<eng::MenuItemSprite>(0);
    quickUse_->setTarget(&hud_, &MainInterface::mapUserProp);
}

// Makes one hidden box for each side-column number, without a position. The tag is the entry's
// number plus an offset, which is how refreshActivityIcon pairs a box with its button.
void HudButtonsPanel::addEntryBoxes() {
    for (int n = SideColumn::kFirstEntry; n <= SideColumn::kLastEntry; ++n) {
        eng::Sprite* box = eng::Sprite::create(numberedName(kEntryBox, n));
        box->setVisible(false);
        hud_.addChild(box, 0, n + MainInterface::kEntryBoxTagOffset);
    }
}

void HudButtonsPanel::addMainMenu() {
    const UserInfo* player = UserInfo::shareSingleton();
    // A "curTask" of 11 still gives the novice pictures, 12 the advanced ones. This is read once,
    // at build; a later change of stage goes through showAdvancedTaskButton.
    const bool advancedTasks = player->curTask >= kAdvancedTaskFrom;
    std::vector<layout::Row> rows = kEntryRows;
    for (layout::Row& row : rows) {
        if (row.tag != MainInterface::kGuidedTask || !advancedTasks) continue;
        row.file = kAdvancedTaskPicture;
        row.second = kAdvancedTaskPressed;
    }
    const layout::Placed placed = layout::place(&hud_, rows, layout::MenuPlacement(0, kMainMenuPriority));
    mainMenu_ = placed.menu;
    for (eng::Node* node : placed.nodes) {
        auto* button = dynamic_cast<eng::MenuItem*>(node);
        const int tag = button->getTag();
        // Recharge has a handler of its own; the other buttons share one, so that handler has to
        // tell them apart by the sender.
        if (tag == MainInterface::kRecharge) button->setTarget(&hud_, &MainInterface::rechargeCallbackFunction);
        else button->setTarget(&hud_, &MainInterface::intoBeelzebubAndMail);
        addNamePlate(button, advancedTasks);
    }
    // The two flags are tested differently: recharge shows for the value 1 alone, while rank is
    // hidden for 0 alone. This follows the loop because mainMenuItem needs mainMenu_ to be set.
    if (player->isRechargeValid != 1) mainMenuItem(MainInterface::kRecharge)->setVisible(false);
    if (player->isRankValid == 0) {
        mainMenuItem(MainInterface::kRank)->setVisible(false);
        mainMenuItem(MainInterface::kRecharge)->setPosition(kRechargeWithoutRank);
    }
}

// The button's name plate; a side-column button is hidden until refreshActivityIcon places it,
// and some play their highlight.
void HudButtonsPanel::addNamePlate(eng::MenuItem* button, bool advancedTasks) {
    const int tag = button->getTag();
    const eng::Size size = button->getContentSize();
    // Relies on the tag order: the top and bottom rows have tags up to kBook, the side column
    // higher ones. A new row button numbered above kBook would be treated as a side-column entry
    // and hidden.
    if (tag <= MainInterface::kBook) {
        eng::Sprite* plate = eng::Sprite::create(numberedName(kNamePlate, tag));
        plate->setPosition(eng::Point(size.width / 2, size.height / 2));
        button->addChild(plate);
        return;
    }
    button->setVisible(false);
    const std::string platePicture = tag == MainInterface::kGuidedTask
                                         ? (advancedTasks ? kAdvancedTaskPlate : kNoviceTaskPlate)
                                         : numberedName(kNamePlate, tag);
    eng::Sprite* plate = eng::Sprite::create(platePicture);
    plate->setPosition(eng::Point(size.width / 2, tag == MainInterface::kMail ? 24 : 14));
    // The plates at 3 lie above the highlight at 0 and the boss's face at 1; the monster's plate
    // shares 0 with its highlight.
    button->addChild(plate, tag == MainInterface::kMonster ? 0 : 3);
    if (tag == MainInterface::kGuidedTask) {
        plate->setTag(kTaskPlateTag);
        eng::Sprite* label = eng::Sprite::create(advancedTasks ? kAdvancedTaskLabel : kNoviceTaskLabel);
        label->setScale(0.5f);
        label->setPosition(eng::Point(size.width / 2, 80));
        button->addChild(label, 3, kTaskLabelTag);
        // Kind 100 goes with the advanced look and 101 with the novice one. Both play 18 frames of
        // 0.06 s, about 1.08 s a round.
        addItemSpecial(button, advancedTasks ? 100 : 101, 18, 0.06f);
    }
    if (tag == MainInterface::kMail) addItemSpecial(button, 104, 10, 0.2f);
    if (tag == MainInterface::kMonster) addItemSpecial(button, 106, 10, 0.15f);
    if (tag == MainInterface::kBoss) addItemSpecial(button, 107, 9, 0.1f);
}

// Gives null before the menu is built, for a tag not in it, or for a child that is no menu item.
// Callers that pass tags from outside kEntryRows must check the result.
eng::MenuItem* HudButtonsPanel::mainMenuItem(int tag) const {
    return mainMenu_ ? dynamic_cast<eng::MenuItem*>(mainMenu_->getChildByTag(tag)) : nullptr;
}

// ---- Side column and badges ----

void HudButtonsPanel::refreshActivityIcon() {
    if (!mainMenu_) return;
    UserInfo* player = UserInfo::shareSingleton();
    for (eng::Node* button : mainMenu_->getChildren()) {
        // The inner loop repeats until no child has the tag, since getChildByTag gives one at a
        // time and a button may carry several.
        for (const int tag : kOldBadgeTags) {
            while (eng::Node* old = button->getChildByTag(tag)) button->removeChild(old, true);
        }
    }
    // Badges go in at 5, above plates and highlights. The helper uses the button unchecked; the
    // activity and task buttons are rows of kEntryRows, and the column loop skips missing ones
    // first.
    auto badge = [](eng::Node* button, const eng::Point& at, float scale = 1.0f) {
        eng::Sprite* circle = eng::Sprite::create(kBadge);
        circle->setPosition(at);
        circle->setScale(scale);
        button->addChild(circle, 5, MainInterface::kBadgeTag);
    };
    if (player->activityNum > 0) badge(mainMenuItem(MainInterface::kActivity), kMenuBadgeAt);
    // States 1 to 3 show the badge; 0 or 4 leaves the task button bare.
    if (player->dailyTaskStatus >= 1 && player->dailyTaskStatus <= 3)
        badge(mainMenuItem(MainInterface::kTask), kMenuBadgeAt);

    // Cleared before the counters are taken from the player on the next line, so they are made
    // from the zero and not from the old value.
    if (isCheck_global()) player->isGuessCard = 0;
    for (const SideColumn::Entry& entry : SideColumn::entries(SideColumn::Counters::of(*player))) {
        eng::Node* button = mainMenuItem(entry.tag);
        eng::Node* box = hud_.getChildByTag(entry.tag + MainInterface::kEntryBoxTagOffset);
        if (!button) continue;
        // A hidden entry hides its box as well and keeps its last position; places and badges are
        // set for visible entries alone. A missing box is tolerated, a missing button skips the
        // entry.
        button->setVisible(entry.visible);
        if (box) box->setVisible(entry.visible);
        if (!entry.visible) continue;
        button->setPosition(entry.at);
        if (box) box->setPosition(entry.boxAt);
        if (entry.badge) badge(button, entry.badgeAt, entry.badgeScale);
    }
}

void HudButtonsPanel::showAdvancedTaskButton() {
    auto* button = dynamic_cast<eng::MenuItemSprite*>(mainMenuItem(MainInterface::kGuidedTask));
    if (!button) return;
    button->setNormalImage(eng::Sprite::create(kAdvancedTaskPicture));
    button->setSelectedImage(eng::Sprite::create(kAdvancedTaskPressed));
    while (eng::Node* glow = button->getChildByTag(MainInterface::kHighlightTag)) button->removeChild(glow, true);
    // The old highlight is removed first because addItemSpecial adds a new child each time;
    // otherwise kinds 101 and 100 would play over each other.
    addItemSpecial(button, 100, 18, 0.06f);
    // Changes the picture inside the existing sprite, so its tag, place and scale stay as
    // addNamePlate set them. The rectangle is reset to the whole new texture, as the two pictures
    // may differ in size.
    auto show = [](eng::Node* node, const char* picture) {
        auto* sprite = dynamic_cast<eng::Sprite*>(node);
        eng::Texture2D* texture = eng::TextureCache::instance().addImage(picture);
        if (!sprite || !texture) return;
        sprite->setTexture(texture);
        sprite->setTextureRect(eng::Rect(0, 0, texture->contentSize().width, texture->contentSize().height));
    };
    show(button->getChildByTag(kTaskPlateTag), kAdvancedTaskPlate);
    show(button->getChildByTag(kTaskLabelTag), kAdvancedTaskLabel);
}

void HudButtonsPanel::addItemSpecial(eng::MenuItem* item, int kind, int frames, float delay) {
    if (!item) return;
    const char* prefix = nullptr;
    for (const Highlight& highlight : kHighlights) {
        if (highlight.kind == kind) prefix = highlight.prefix;
    }
    if (!prefix) {
        eng::log("高亮动画种类 %d 未知", kind);
        return;
    }
    std::vector<eng::SpriteFrame*> pictures;
    // Frames are numbered from 1, such as "mainNew1.png" to "mainNew18.png". A name the cache
    // lacks is skipped, which shortens the animation; it gives up only when none is found.
    for (int k = 1; k <= frames; ++k) {
        const std::string name = std::string(prefix) + std::to_string(k) + ".png";
        if (eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().spriteFrameByName(name)) pictures.push_back(frame);
    }
    if (pictures.empty()) {
        eng::log("高亮动画 %s 没有帧", prefix);
        return;
    }
    eng::Animate* play = eng::Animate::create(eng::Animation::create(pictures, delay));
    if (kind == 104) {
        // The mail button's own picture plays.
        auto* sprite = dynamic_cast<eng::MenuItemSprite*>(item);
        eng::Node* normal = sprite ? sprite->getNormalImage() : nullptr;
        if (!normal) return;
        // With the mail's 10 frames of 0.2 s a round is 2 s still, 2 s playing and 2 s still. No
        // glow child is made for this kind.
        normal->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::DelayTime::create(2), play, eng::DelayTime::create(2))));
        return;
    }
    eng::Sprite* glow = eng::Sprite::create();
    // Anchored at its lower left and put at the button's origin, so the frames line up with the
    // button's corner whatever their size.
    glow->setAnchorPoint(eng::Point(0, 0));
    glow->setPosition(eng::Point(0, 0));
    item->addChild(glow, 0, MainInterface::kHighlightTag);
    // These two play without a pause. The boss also gets its picture again at 1, above the glow at
    // 0, so that the glow shows from behind it.
    if (kind == 106 || kind == 107) {
        glow->runAction(eng::RepeatForever::create(play));
        if (kind == 107) {
            eng::Sprite* face = eng::Sprite::create("MainUI/MainPic/main_bossBt1.png");
            face->setPosition(eng::Point(item->getContentSize().width / 2, item->getContentSize().height / 2));
            item->addChild(face, 1);
        }
        return;
    }
    glow->setVisible(false);
    // A whole number of seconds from 1 to 4, drawn once per glow, so that buttons do not all flash
    // together. With 3 drawn, kind 101 repeats every 3 + 1.08 + 2 = 6.08 s, hidden except while it
    // plays.
    const float wait = 1.0f + static_cast<float>(lrand48() % 4);
    glow->runAction(eng::RepeatForever::create(eng::Sequence::create(eng::DelayTime::create(wait), eng::Show::create(),
                                                                     play, eng::Hide::create(), eng::DelayTime::create(2))));
}

void HudButtonsPanel::monsterCountdownShow() {
    eng::Node* boss = mainMenuItem(MainInterface::kBoss);
    auto* label = boss ? dynamic_cast<eng::LabelTTF*>(boss->getChildByTag(MainInterface::kBossCountdownTag)) : nullptr;
    // Without the boss button or its label there is nothing to write to, so the timer is ended
    // instead of ticking on.
    if (!label) {
        stopBossCountdown();
        return;
    }
    const long long seconds = UserInfo::shareSingleton()->nextBeatTime;
    if (seconds <= 0) {
        // The timer is stopped before the refresh, which places the column anew now that the time
        // is up. The time itself is only read here; nothing in this method counts it down.
        stopBossCountdown();
        label->setString("00:00:00");
        refreshActivityIcon();
        return;
    }
    char text[32];
    // Hours are not wrapped at a day: 3725 s reads 01:02:05 and 90000 s reads 25:00:00.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    label->setString(text);
}

void HudButtonsPanel::stopBossCountdown() { hud_.unschedule(kBossTimer); }
