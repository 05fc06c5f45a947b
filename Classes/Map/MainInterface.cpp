// The HUD's construction, its entries, the side column with its badges, the highlight
// animations and the touch handling of the dice box.
#include "Map/MainInterface.h"

#include <sys/time.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Frame/BarPercent.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RuleFormulas.h"
#include "Frame/UserInfo.h"
#include "Map/HudMenuPanel.h"
#include "Map/MainMapLayer.h"
#include "Map/SideColumn.h"
#include "Other/CoinAnGoldLayer.h"
#include "Other/Layout.h"
#include "Other/MyMenu4.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Ease.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/MenuItemSprite.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Touch.h"
#include "engine/platform/Animation.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ProgressTimer.h"

namespace {
MyListener* listener() { return MyListener::sharedListener(); }

// ---- Layout (design points; W and H the window, 640 x 960) ----
constexpr float W = layout::kDesignWidth;
constexpr float H = layout::kDesignHeight;
const char* const kFont = "Arial";
const char* const kDigits = "battle/costFont.png";
constexpr unsigned kDigitWidth = 30, kDigitHeight = 44;
constexpr char kFirstDigit = '/';

// The backdrop: frames at the corners, the strip behind the top row (placed by its width).
enum BackdropRow { kTopRightRow, kButtonStripRow, kBottomLeftRow, kTopLeftRow };
const std::vector<layout::Row> kBackdropRows = {
    layout::picture("MainUI/main_beijing1.png", {W, H}, 0, layout::kNoTag, {1, 1}),
    layout::picture("MainUI/main_beijing2.png", {W, H - 105}, 0, layout::kNoTag, {0, 0.5f}),
    layout::picture("MainUI/main_beijing3.png", {0, 0}, 0, layout::kNoTag, {0, 0}),
    layout::picture("MainUI/main_beijing5.png", {0, H}, 0, layout::kNoTag, {0, 1}),
};
const char* const kHeadPicture = "OtherPic/CardsHeadPic/h%d.pvr.ccz";
constexpr float kHeadScale = 0.75f;
const eng::Point kHeadFromTopLeftFrame{-17, -60};  // x from the frame's middle, y below the top

// The player block, placed around the head once its frame is known.
enum PlayerRow { kHeadFrameRow, kLevelPlateRow, kNamePlateRow, kLifeRow, kBarFrameRow, kExpTextRow, kExpIconRow };
const std::vector<layout::Row> kPlayerRows = {
    layout::picture("MainUI/main_headBg.png", {0, 0}),
    layout::picture("InterfaceUI/ControlPic/lvBg.png", {0, 0}, 1),
    layout::picture("MainUI/main_nameBg.png", {0, 0}),
    layout::label("", kFont, 22, {214, -2000}),  // kept off-screen
    layout::picture("MainUI/main_proBg.png", {0, 0}),
    layout::label("", kFont, 22, {214, -1000}),  // kept off-screen
    layout::picture("MainUI/main_expIcon.png", {0, 0}),
};
constexpr float kLevelScale = 0.45f;
constexpr float kNicknameSize = 24;

// The vigour strip at the lower right.
const eng::Point kVigourStripAt{W - 101, 28};
enum VigourRow { kVigourBackRow, kVigourLabelBackRow };
const std::vector<layout::Row> kVigourRows = {
    layout::picture("MainUI/main_vigBg.png", kVigourStripAt),
    layout::picture("MainUI/main_vigLabelBg.png", kVigourStripAt, 1),
};
const eng::Size kVigourButtonSize{201, 45};
constexpr float kVigourLabelScale = 0.5f;

// The main menu, in the order of its children: the top and bottom rows, then the side column
// (placed by refreshActivityIcon, hidden at first).
struct EntryButton {
    int tag;
    const char* picture;  // the normal picture; the pressed one ends in 2 instead of 1
    eng::Point at;
};
const EntryButton kEntryButtons[] = {
    {MainInterface::kRecharge, "MainUI/MainPic/main_chargeBt1.png", {W - 350, H - 83}},
    {MainInterface::kActivity, "MainUI/MainPic/main_activityBt1.png", {W - 150, H - 83}},
    {MainInterface::kRank, "MainUI/MainPic/main_rankBt1.png", {W - 250, H - 83}},
    {MainInterface::kShop, "MainUI/MainPic/main_shopBt1.png", {W - 50, H - 83}},
    {MainInterface::kMenu, "MainUI/MainPic/main_menuBt1.png", {60, 58}},
    {MainInterface::kTask, "MainUI/MainPic/main_taskBt1.png", {160, 58}},
    {MainInterface::kBattle, "MainUI/MainPic/main_battleBt1.png", {260, 58}},
    {MainInterface::kBook, "MainUI/MainPic/main_fsbBt1.png", {360, 58}},
    {MainInterface::kBoss, "MainUI/MainPic/main_bossBt1.png", {0, 0}},
    {MainInterface::kMail, "MainUI/MainPic/main_mailBt1.png", {0, 0}},
    {MainInterface::kFriends, "MainUI/MainPic/main_friendBt1.png", {0, 0}},
    {MainInterface::kGuidedTask, "MainUI/MainPic/main_taskNewBt1.png", {0, 0}},
    {MainInterface::kSalary, "MainUI/MainPic/main_salaryBt1.png", {0, 0}},
    {MainInterface::kMonster, "MainUI/MainPic/main_monsterBt1.png", {0, 0}},
    {MainInterface::kAchievements, "MainUI/MainPic/main_achieveBt1.png", {0, 0}},
    {MainInterface::kCardStage, "MainUI/MainPic/main_djtBt1.png", {0, 0}},
};
const eng::Point kRechargeWithoutRank{W - 250, H - 83};
const char* const kAdvancedTaskPicture = "MainUI/MainPic/main_taskJieBt1.png";
const char* const kNoviceTaskPlate = "MainUI/MainPic/main_name101.png";
const char* const kAdvancedTaskPlate = "MainUI/MainPic/main_name101_1.png";
const char* const kNoviceTaskLabel = "ImmortalWitsPic/getCardLabel3.png";
const char* const kAdvancedTaskLabel = "ImmortalWitsPic/getCardLabel.png";
constexpr int kAdvancedTaskFrom = 12;  // "curTask" from which the guided tasks are advanced
constexpr int kTaskLabelTag = 66;
constexpr int kTaskPlateTag = 55;
const char* const kEntryBox = "MainUI/MainPic/itemBox%d.png";
const char* const kNamePlate = "MainUI/MainPic/main_name%d.png";
const char* const kBadge = "InterfaceUI/ControlPic/ActivityCircle2.png";
const eng::Point kMenuBadgeAt{80, 75};
constexpr int kOldBadgeTags[] = {10, 20, 30};

// Highlight animations over buttons, by kind.
struct Highlight {
    int kind;
    const char* prefix;
};
const Highlight kHighlights[] = {
    {101, "mainNew"}, {100, "mainJinjie"}, {1, "charge"}, {104, "mainMail"}, {106, "mainMonster"}, {107, "mainBoss"},
};
const char* const kHighlightSheet = "MainUI/MainPic/Special/mainSpecial.plist";

// The quick-use button and the dice box at the lower right.
const eng::Point kQuickUseAt{W - 44, 240};
const eng::Point kDiceBoxAt{W - 90, 120};
const char* const kDiceBox = "MainUI/Dice/main_diceBox.png";
const char* const kDieOne = "MainUI/Dice/main_dice1.png";
const char* const kDieTwo = "MainUI/Dice/main_dice2.png";
const char* const kShadeOne = "MainUI/Dice/main_diceShade1.png";
const char* const kShadeTwo = "MainUI/Dice/main_diceShade2.png";
constexpr float kShadeOneBelow = 19;
const eng::Point kDiceMarkerFromTopLeft{17, -15};
constexpr float kDiceBoxPressedScale = 0.85f;
constexpr float kDiceBoxPressSeconds = 0.25f;
constexpr float kDiceBoxPressRate = 0.1f;
constexpr float kDiceBoxReleaseSeconds = 0.02f;

// ---- Timing ----
constexpr float kCrossFade = 0.2f;
constexpr float kFirstLoginDelay = 0.25f;
constexpr float kTutorialResumeDelay = 0.5f;
const char* const kFirstLoginTimer = "MainInterface::intoActivity";
const char* const kBossTimer = "MainInterface::monsterCountdownShow";

// ---- Screen contexts ----
constexpr int kTutorialMenuSteps[] = {21, 8};

std::string formatted(const char* format, int n) {
    char text[128];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

std::string pressedPicture(const std::string& normal) {
    std::string pressed = normal;
    const std::size_t one = pressed.rfind("1.png");
    if (one != std::string::npos) pressed.replace(one, 1, "2");
    return pressed;
}

}  // namespace

MainInterface* MainInterface::create() {
    auto* hud = new MainInterface();
    if (!hud->init()) {
        delete hud;
        return nullptr;
    }
    hud->autorelease();
    return hud;
}

eng::Scene* MainInterface::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (MainInterface* hud = create()) scene->addChild(hud);
    return scene;
}

MainInterface::~MainInterface() {
    ScreenRegistry::leave(listener()->registry.mainInterface, this);
    unschedule(kBossTimer);
}

bool MainInterface::init() {
    if (!eng::Layer::init()) return false;
    listener()->registry.mainInterface = this;
    bonusSteps = eng::Array::create();
    rollSpeedActions = eng::Array::create();
    timeval now{};
    gettimeofday(&now, nullptr);
    srand48(static_cast<long>(now.tv_sec * 1000 + now.tv_usec / 1000));
    diceLayer = eng::Layer::create();
    addChild(diceLayer);
    setTouchPriority(0);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kHighlightSheet);

    addPlayerBlock();
    addVigourStrip();
    menuPanel = HudMenuPanel::create(eng::bindWeak(this, &MainInterface::settingCallbackFunction));
    addChild(menuPanel, 1);
    addQuickUseButton();
    addEntryBoxes();
    addMainMenu();
    refreshActivityIcon();
    addDiceBox();
    if (UserInfo::shareSingleton()->firstTodayLogin == 1) {
        scheduleOnce(kFirstLoginTimer, [this](float dt) { intoActivity(dt); }, kFirstLoginDelay);
    }
    return true;
}

// ---- Construction ----

void MainInterface::addPlayerBlock() {
    const UserInfo* player = UserInfo::shareSingleton();
    const layout::Placed backdrop = layout::place(this, kBackdropRows);
    addChild(CoinAnGoldLayer::create(1));
    // The strip behind the top row is as wide as the buttons shown on it.
    eng::Node* strip = backdrop.at(kButtonStripRow);
    const float w = strip->getContentSize().width;
    const int shown = (player->isRechargeValid == 1 ? 1 : 0) + (player->isRankValid == 1 ? 1 : 0);
    const float k = shown == 2 ? w : shown == 1 ? 3 * w / 4 + 10 : w / 2 + 15;
    strip->setPosition(eng::Point(W - k, H - 105));
    reorderChild(strip, 0);

    const float w5 = backdrop.at(kTopLeftRow)->getContentSize().width;
    const eng::Point headAt(w5 / 2 + kHeadFromTopLeftFrame.x, H + kHeadFromTopLeftFrame.y);
    const std::string head = formatted(kHeadPicture, player->head);
    eng::MenuItemImage* headButton =
        eng::MenuItemImage::create(head, head, eng::bindWeak(this, &MainInterface::userInfoCallback));
    headButton->setScale(kHeadScale);
    headButton->setPosition(headAt);
    headButton->setTag(kHeadTag);
    eng::Menu* headMenu = eng::Menu::createWithItem(headButton);
    headMenu->setPosition(eng::Point(0, 0));
    headMenu->setTouchPriority(0);
    addChild(headMenu, 0, kHeadTag);

    const layout::Placed block = layout::place(this, kPlayerRows);
    eng::Node* frame = block.at(kHeadFrameRow);
    frame->setPosition(headAt);
    const eng::Size frameSize = frame->getContentSize();
    eng::Node* levelPlate = block.at(kLevelPlateRow);
    levelPlate->setPosition(headAt + eng::Point(frameSize.width / 2 - 17, frameSize.height / 2 - 16));
    levelNumber = eng::LabelAtlas::create(std::to_string(player->level), kDigits, kDigitWidth, kDigitHeight, kFirstDigit);
    levelNumber->setAnchorPoint(layout::kCentre);
    levelNumber->setScale(kLevelScale);
    levelNumber->setPosition(levelPlate->getPosition());
    addChild(levelNumber, 1);

    eng::Node* namePlate = block.at(kNamePlateRow);
    namePlate->setPosition(headAt - eng::Point(0, frameSize.height / 2 + namePlate->getContentSize().height / 2));
    eng::LabelTTF* nickname =
        eng::LabelTTF::create(player->nickname ? player->nickname->str() : std::string(), kFont, kNicknameSize);
    nickname->setPosition(gffy(namePlate->getPosition(), kNicknameSize));
    addChild(nickname, 0, kNicknameTag);

    lifeLabel = block.get<eng::LabelTTF>(kLifeRow);
    lifeLabel->setString(std::to_string(player->life));
    eng::Node* barFrame = block.at(kBarFrameRow);
    const eng::Point plate = namePlate->getPosition();
    barFrame->setPosition(eng::Point(plate.x + 10, plate.y - namePlate->getContentSize().height / 2 -
                                                       barFrame->getContentSize().height / 2 - 10));
    expBar = eng::ProgressTimer::create(eng::Sprite::create("MainUI/main_progress.png"));
    expBar->setType(eng::ProgressTimerType::Bar);
    expBar->setMidpoint(eng::Point(0, 0));
    expBar->setBarChangeRate(eng::Point(1, 0));
    expBar->setPercentage(BarPercent::of(player->experience, player->expRate));
    expBar->setPosition(barFrame->getPosition());
    addChild(expBar);
    expLabel = block.get<eng::LabelTTF>(kExpTextRow);
    expLabel->setString(std::to_string(player->experience) + "/" + std::to_string(player->expRate));
    block.at(kExpIconRow)->setPosition(barFrame->getPosition() - eng::Point(53, 0));
}

void MainInterface::addVigourStrip() {
    const UserInfo* player = UserInfo::shareSingleton();
    const int cap = backVigorCaps(player->level);
    const layout::Placed strip = layout::place(this, kVigourRows);
    vigourBar = eng::ProgressTimer::create(eng::Sprite::create("MainUI/main_vigpro.png"));
    vigourBar->setType(eng::ProgressTimerType::Bar);
    vigourBar->setMidpoint(eng::Point(0, 0));
    vigourBar->setBarChangeRate(eng::Point(1, 0));
    vigourBar->setPercentage(BarPercent::of(player->dices, cap));
    vigourBar->setPosition(kVigourStripAt);
    addChild(vigourBar, 0);
    vigourText = std::to_string(player->dices) + "/" + std::to_string(cap);
    vigourLabel = eng::LabelAtlas::create(vigourText, kDigits, kDigitWidth, kDigitHeight, kFirstDigit);
    vigourLabel->setAnchorPoint(layout::kCentre);
    vigourLabel->setScale(kVigourLabelScale);
    vigourLabel->setPosition(kVigourStripAt);
    addChild(vigourLabel, 2);
    eng::log("vig = %d", player->dices);

    // Holding the strip shows the timer panel (the menu fires on press and on release).
    eng::MenuItem* timerButton =
        eng::MenuItem::createWithSize(kVigourButtonSize, eng::bindWeak(this, &MainInterface::selectTiLiTime));
    timerButton->setPosition(kVigourStripAt);
    MyMenu4* timerMenu = MyMenu4::createWithItem(timerButton);
    timerMenu->setPosition(eng::Point(0, 0));
    timerMenu->setTouchPriority(0);
    addChild(timerMenu, 2);

    const float stripWidth = strip.at(kVigourBackRow)->getContentSize().width;
    eng::MenuItemImage* plus = eng::MenuItemImage::create("MainUI/main_addvigBt1.png", "MainUI/main_addvigBt2.png",
                                                          eng::bindWeak(this, &MainInterface::selectAddVigour));
    plus->setTag(kAddVigourTag);
    plus->setPosition(kVigourStripAt - eng::Point(stripWidth / 2, 0));
    eng::Menu* plusMenu = eng::Menu::createWithItem(plus);
    plusMenu->setPosition(eng::Point(0, 0));
    plusMenu->setTouchPriority(0);
    addChild(plusMenu, 2);
}

void MainInterface::addQuickUseButton() {
    eng::Sprite* normal = eng::Sprite::create("MainUI/main_propBt1.png");
    eng::Sprite* pressed = eng::Sprite::create("MainUI/main_propBt2.png");
    quickUseButton = eng::MenuItemSprite::create(normal, pressed, eng::bindWeak(this, &MainInterface::mapUserProp));
    quickUseButton->setPosition(kQuickUseAt);
    eng::Menu* menu = eng::Menu::createWithItem(quickUseButton.get());
    menu->setPosition(eng::Point(0, 0));
    menu->setTouchPriority(0);
    addChild(menu);
}

void MainInterface::addEntryBoxes() {
    for (int n = SideColumn::kFirstEntry; n <= SideColumn::kLastEntry; ++n) {
        eng::Sprite* box = eng::Sprite::create(formatted(kEntryBox, n));
        box->setVisible(false);
        addChild(box, 0, n + kEntryBoxTagOffset);
    }
}

void MainInterface::addMainMenu() {
    const UserInfo* player = UserInfo::shareSingleton();
    mainMenu = eng::Menu::create();
    mainMenu->setPosition(eng::Point(0, 0));
    mainMenu->setTouchPriority(0);
    const bool advancedTasks = player->curTask >= kAdvancedTaskFrom;
    for (const EntryButton& row : kEntryButtons) {
        std::string picture = row.picture;
        if (row.tag == kGuidedTask && advancedTasks) picture = kAdvancedTaskPicture;
        eng::MenuItem* button = nullptr;
        if (row.tag == kMail) {
            // The mail button's own picture plays its highlight.
            button = eng::MenuItemSprite::create(eng::Sprite::create(picture), eng::Sprite::create(pressedPicture(picture)));
        } else {
            button = eng::MenuItemImage::create(picture, pressedPicture(picture));
        }
        if (row.tag == kRecharge) {
            button->setTarget(this, &MainInterface::rechargeCallbackFunction);
        } else {
            button->setTarget(this, &MainInterface::intoBeelzebubAndMail);
        }
        button->setTag(row.tag);
        button->setPosition(row.at);
        mainMenu->addChild(button);
        const eng::Size size = button->getContentSize();
        if (row.tag <= kBook) {
            eng::Sprite* plate = eng::Sprite::create(formatted(kNamePlate, row.tag));
            plate->setPosition(eng::Point(size.width / 2, size.height / 2));
            button->addChild(plate);
            continue;
        }
        // The side column: hidden until refreshActivityIcon places it, each with its plate.
        button->setVisible(false);
        const std::string platePicture =
            row.tag == kGuidedTask ? (advancedTasks ? kAdvancedTaskPlate : kNoviceTaskPlate) : formatted(kNamePlate, row.tag);
        eng::Sprite* plate = eng::Sprite::create(platePicture);
        plate->setPosition(eng::Point(size.width / 2, row.tag == kMail ? 24 : 14));
        button->addChild(plate, row.tag == kMonster ? 0 : 3);
        if (row.tag == kGuidedTask) {
            plate->setTag(kTaskPlateTag);
            eng::Sprite* label = eng::Sprite::create(advancedTasks ? kAdvancedTaskLabel : kNoviceTaskLabel);
            label->setScale(0.5f);
            label->setPosition(eng::Point(size.width / 2, 80));
            button->addChild(label, 3, kTaskLabelTag);
            addItemSpecial(button, advancedTasks ? 100 : 101, 18, 0.06f);
        }
        if (row.tag == kMail) addItemSpecial(button, 104, 10, 0.2f);
        if (row.tag == kMonster) addItemSpecial(button, 106, 10, 0.15f);
        if (row.tag == kBoss) addItemSpecial(button, 107, 9, 0.1f);
    }
    if (player->isRechargeValid != 1) mainMenuItem(kRecharge)->setVisible(false);
    if (player->isRankValid == 0) {
        mainMenuItem(kRank)->setVisible(false);
        mainMenuItem(kRecharge)->setPosition(kRechargeWithoutRank);
    }
    addChild(mainMenu);
}

void MainInterface::addDiceBox() {
    diceBox = eng::Sprite::create(kDiceBox);
    diceBox->setPosition(kDiceBoxAt);
    addChild(diceBox);
    const eng::Size box = diceBox->getContentSize();
    diceBoxCentre = eng::Point(box.width / 2, box.height / 2);
    // Die 3 first, then die 1 and die 2, as they overlap.
    diceSprites[2] = eng::Sprite::create(kDieTwo);
    diceSprites[0] = eng::Sprite::create(kDieOne);
    diceSprites[1] = eng::Sprite::create(kDieTwo);
    for (eng::Sprite* die : {diceSprites[2], diceSprites[0], diceSprites[1]}) {
        die->setPosition(diceBoxCentre);
        diceBox->addChild(die, 1);
    }
    diceSprites[1]->setVisible(false);
    diceSprites[2]->setVisible(false);
    diceShades[0] = eng::Sprite::create(kShadeOne);
    diceShades[0]->setPosition(diceBoxCentre - eng::Point(0, kShadeOneBelow));
    diceShades[1] = eng::Sprite::create(kShadeTwo);
    diceShades[2] = eng::Sprite::create(kShadeTwo);
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            diceShades[i]->setPosition(diceBoxCentre);
            diceShades[i]->setVisible(false);
        }
        diceBox->addChild(diceShades[i]);
    }
    diceMarkerMenu = eng::Menu::create();
    diceMarkerMenu->setPosition(eng::Point(0, 0));
    diceMarkerMenu->setTouchPriority(-1);
    for (int n = 1; n <= 3; ++n) {
        const std::string normal = "MainUI/Dice/main_diceNum" + std::to_string(n) + "Bt1.png";
        eng::MenuItemImage* marker =
            eng::MenuItemImage::create(normal, pressedPicture(normal), eng::bindWeak(this, &MainInterface::selectDice));
        marker->setTag(kDiceMarkerTag + n);
        marker->setPosition(eng::Point(kDiceMarkerFromTopLeft.x, box.height + kDiceMarkerFromTopLeft.y));
        marker->setVisible(false);
        diceMarkerMenu->addChild(marker);
    }
    diceBox->addChild(diceMarkerMenu);
    layOutDiceBoxForCount();
}

// The box as the dice count says: one die, its marker shown only while a dice treasure still
// has moves; two or three as the count's layout.
void MainInterface::layOutDiceBoxForCount() {
    if (selectDice_int != 1) {
        settingVigour(selectDice_int);
        return;
    }
    bool treasureMoves = false;
    if (const eng::Array* inUse = UserInfo::shareSingleton()->usedTreasures.get()) {
        for (const auto& object : *inUse) {
            const auto* entry = dynamic_cast<const eng::Dictionary*>(object.get());
            const int id = entry ? entry->intForKey("treasureId") : 0;
            if ((id == 130 || id == 150) && entry->intForKey("steps") > 0) treasureMoves = true;
        }
    }
    diceMarkerMenu->getChildByTag(kDiceMarkerTag + 1)->setVisible(treasureMoves);
}

eng::MenuItem* MainInterface::mainMenuItem(int tag) const {
    return mainMenu ? dynamic_cast<eng::MenuItem*>(mainMenu->getChildByTag(tag)) : nullptr;
}

HudGauges MainInterface::gauges() const {
    HudGauges out;
    out.vigourLabel = vigourLabel;
    out.vigourBar = vigourBar;
    out.vigourPanel = getChildByTag(kTimerPanelTag);
    out.experienceLabel = expLabel;
    out.levelLabel = levelNumber;
    out.lifeLabel = lifeLabel;
    out.experienceBar = expBar;
    return out;
}

// ---- Side column and badges ----

void MainInterface::refreshActivityIcon() {
    if (!mainMenu) return;
    UserInfo* player = UserInfo::shareSingleton();
    for (eng::Node* button : mainMenu->getChildren()) {
        for (const int tag : kOldBadgeTags) {
            while (eng::Node* old = button->getChildByTag(tag)) button->removeChild(old, true);
        }
    }
    auto badge = [](eng::Node* button, const eng::Point& at, float scale = 1.0f) {
        eng::Sprite* circle = eng::Sprite::create(kBadge);
        circle->setPosition(at);
        circle->setScale(scale);
        button->addChild(circle, 5, kBadgeTag);
    };
    if (player->activityNum > 0) badge(mainMenuItem(kActivity), kMenuBadgeAt);
    if (player->dailyTaskStatus >= 1 && player->dailyTaskStatus <= 3) badge(mainMenuItem(kTask), kMenuBadgeAt);

    if (isCheck_global()) player->isGuessCard = 0;
    for (const SideColumn::Entry& entry : SideColumn::entries(SideColumn::Counters::of(*player))) {
        eng::Node* button = mainMenuItem(entry.tag);
        eng::Node* box = getChildByTag(entry.tag + kEntryBoxTagOffset);
        if (!button) continue;
        button->setVisible(entry.visible);
        if (box) box->setVisible(entry.visible);
        if (!entry.visible) continue;
        button->setPosition(entry.at);
        if (box) box->setPosition(entry.boxAt);
        if (entry.badge) badge(button, entry.badgeAt, entry.badgeScale);
    }
}

void MainInterface::showAdvancedTaskButton() {
    auto* button = dynamic_cast<eng::MenuItemSprite*>(mainMenuItem(kGuidedTask));
    if (!button) return;
    button->setNormalImage(eng::Sprite::create(kAdvancedTaskPicture));
    button->setSelectedImage(eng::Sprite::create(pressedPicture(kAdvancedTaskPicture)));
    while (eng::Node* glow = button->getChildByTag(kHighlightTag)) button->removeChild(glow, true);
    addItemSpecial(button, 100, 18, 0.06f);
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

void MainInterface::addItemSpecial(eng::MenuItem* item, int kind, int frames, float delay) {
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
        normal->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::DelayTime::create(2), play, eng::DelayTime::create(2))));
        return;
    }
    eng::Sprite* glow = eng::Sprite::create();
    glow->setAnchorPoint(eng::Point(0, 0));
    glow->setPosition(eng::Point(0, 0));
    item->addChild(glow, 0, kHighlightTag);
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
    const float wait = 1.0f + static_cast<float>(lrand48() % 4);
    glow->runAction(eng::RepeatForever::create(eng::Sequence::create(eng::DelayTime::create(wait), eng::Show::create(),
                                                                     play, eng::Hide::create(), eng::DelayTime::create(2))));
}

void MainInterface::monsterCountdownShow(float) {
    eng::Node* boss = mainMenuItem(kBoss);
    auto* label = boss ? dynamic_cast<eng::LabelTTF*>(boss->getChildByTag(kBossCountdownTag)) : nullptr;
    if (!label) {
        unschedule(kBossTimer);
        return;
    }
    const long long seconds = UserInfo::shareSingleton()->nextBeatTime;
    if (seconds <= 0) {
        unschedule(kBossTimer);
        label->setString("00:00:00");
        refreshActivityIcon();
        return;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    label->setString(text);
}

// ---- Touch: the dice box ----

bool MainInterface::onTouchBegan(eng::Touch* touch) {
    if (!diceBox || !diceBox->boundingBox().containsPoint(convertTouchToNodeSpace(touch))) return false;
    diceBox->runAction(eng::EaseIn::create(eng::ScaleTo::create(kDiceBoxPressSeconds, kDiceBoxPressedScale),
                                           kDiceBoxPressRate));
    return true;
}

void MainInterface::onTouchMoved(eng::Touch*) {}

void MainInterface::onTouchEnded(eng::Touch* touch) {
    diceBox->stopAllActions();
    diceBox->runAction(eng::ScaleTo::create(kDiceBoxReleaseSeconds, 1.0f));
    if (diceBox->boundingBox().containsPoint(convertTouchToNodeSpace(touch))) shakeDice(nullptr);
}

// ---- Entries ----

void MainInterface::replaceScene(eng::Scene* next, bool crossFade, bool freeTextures) const {
    if (!next) return;
    if (freeTextures) listener()->removeMyUnusedTextures();
    if (crossFade) eng::Director::instance().replaceSceneWithFade(next, kCrossFade);
    else eng::Director::instance().replaceScene(next);
}

void MainInterface::sendRegistered(const std::string& tag, bool isPost, const std::string& body) {
    listener()->registry.mainInterface = this;
    listener()->sendRequest(serverUrl_str + tag, tag, isPost, body);
}

void MainInterface::intoBeelzebubAndMail(eng::Object* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    if (item) openEntry(item->getTag());
}

// The entries that only open another screen, one row each: the screen's link (an unset link
// logs once and gives none, so the button does nothing), whether the scene cross-fades and
// frees the unused textures first, and whether the screen sends the player back to the map.
struct MainInterface::SceneEntry {
    enum class BackToMap { No, Before, After };
    int tag;
    eng::Scene* (*open)(ScreenLinks&);
    bool crossFade;
    bool freeTextures;
    BackToMap backToMap;
};
// The layers the HUD's entries add over the map or over itself.
struct MainInterface::LayerEntry {
    int tag;
    eng::Node* (*open)(ScreenLinks&);
    bool overMap;  // else over the HUD
    int z;
};

namespace {
using SceneEntry = MainInterface::SceneEntry;
using LayerEntry = MainInterface::LayerEntry;
using Back = SceneEntry::BackToMap;
const SceneEntry kMenuScenes[] = {
    {MainInterface::kShop, [](ScreenLinks& l) { return l.propsMallScene(); }, true, true, Back::No},
    {MainInterface::kBattle, [](ScreenLinks& l) { return l.battleEntryScene(); }, false, true, Back::No},
    {MainInterface::kBook, [](ScreenLinks& l) { return l.cardPackageScene(); }, true, true, Back::No},
    {MainInterface::kFriends, [](ScreenLinks& l) { return l.friendsScene(); }, true, true, Back::Before},
    {MainInterface::kAchievements, [](ScreenLinks& l) { return l.achievementScene(); }, true, true, Back::No},
    {MainInterface::kMail, [](ScreenLinks& l) { return l.mailScene(); }, true, true, Back::After},
    {MainInterface::kMonster, [](ScreenLinks& l) { return l.monsterInfestedScene(); }, true, true, Back::No},
    {MainInterface::kBoss, [](ScreenLinks& l) { return l.beelzebubComesScene(); }, true, true, Back::No},
    {MainInterface::kCardStage, [](ScreenLinks& l) { return l.guessCardScene(); }, true, true, Back::No},
};
const SceneEntry kPanelScenes[] = {
    {1, [](ScreenLinks& l) { return l.businessSenseScene(); }, true, true, Back::No},
    {3, [](ScreenLinks& l) { return l.friendsScene(); }, true, true, Back::Before},
    {4, [](ScreenLinks& l) { return l.mapSpecialtyScene(); }, true, true, Back::No},
    {6, [](ScreenLinks& l) { return l.mailScene(); }, true, true, Back::After},
    {7, [](ScreenLinks& l) { return l.achievementScene(); }, true, true, Back::No},
    {8, [](ScreenLinks& l) { return l.velaHelpScene(); }, true, false, Back::No},
};
const LayerEntry kMenuLayers[] = {
    {MainInterface::kTask, [](ScreenLinks& l) { return l.dailyTaskLayer(); }, true, MainInterface::kTaskScreenZ},
    {MainInterface::kGuidedTask, [](ScreenLinks& l) { return l.taskLayer(); }, true, MainInterface::kTaskScreenZ},
};
const LayerEntry kPanelLayers[] = {
    {5, [](ScreenLinks& l) { return l.handbookLayer(); }, false, MainInterface::kHandbookZ},
};

template <class Row, std::size_t N>
const Row* rowFor(const Row (&rows)[N], int tag) {
    for (const Row& row : rows) {
        if (row.tag == tag) return &row;
    }
    return nullptr;
}
}  // namespace

bool MainInterface::openSceneEntry(const SceneEntry* entry) {
    if (!entry) return false;
    eng::Scene* next = entry->open(listener()->links);
    if (!next) return true;
    UserInfo* player = UserInfo::shareSingleton();
    if (entry->backToMap == Back::Before) player->returnToMap = 1;
    replaceScene(next, entry->crossFade, entry->freeTextures);
    if (entry->backToMap == Back::After) player->returnToMap = 1;
    return true;
}

bool MainInterface::openLayerEntry(const LayerEntry* entry) {
    if (!entry) return false;
    eng::Node* layer = entry->open(listener()->links);
    eng::Node* parent = entry->overMap ? static_cast<eng::Node*>(mapLayer) : this;
    if (layer && parent) parent->addChild(layer, entry->z);
    return true;
}

// While a tutorial step is set, the overlay's highlighted button is disabled before its screen
// opens.
void MainInterface::disableTutorialHighlight() const {
    if (newbieLayoutId_int > 0 && mapLayer && mapLayer->newbieLayer)
        listener()->links.tutorialDisableHighlight(mapLayer->newbieLayer);
}

void MainInterface::openEntry(int tag) {
    if (tag == kBook) disableTutorialHighlight();
    if (tag == kCardStage) {
        const int needed = dataGlobal_dic ? dataGlobal_dic->intForKey("dianJiangTaiLevel") : 0;
        if (UserInfo::shareSingleton()->level < needed) {
            listener()->addPopBox(formatted("点将台等级须达到%d级!", needed));
            return;
        }
    }
    if (openSceneEntry(rowFor(kMenuScenes, tag)) || openLayerEntry(rowFor(kMenuLayers, tag))) return;
    switch (tag) {
        case kActivity: intoActivity(static_cast<eng::Object*>(nullptr)); return;
        case kRank: sendRegistered("activity!listRankActivities", false); return;
        case kSalary: sendRegistered("gu!gainCopper", false); return;
        case kMenu: toggleMenuPanel(); return;
        default: eng::log("主界面按钮 %d 没有功能", tag); return;
    }
}

void MainInterface::toggleMenuPanel() {
    auto* button = dynamic_cast<eng::MenuItem*>(mainMenuItem(kMenu));
    panelOpen = !panelOpen;
    if (panelOpen) menuPanel->open();
    else menuPanel->close();
    if (button && panelOpen) button->selected();
    else if (button) button->unselected();
}

void MainInterface::rechargeCallbackFunction(eng::Object*) {
    sendRegistered("activity!listActivities", true, "kind=20");
}

void MainInterface::settingCallbackFunction(eng::Object* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    if (item) openPanelEntry(item->getTag());
}

void MainInterface::openPanelEntry(int tag) {
    if (tag == 4 && newbieLayoutId_int > 0 && mapLayer && mapLayer->newbieLayer) {
        disableTutorialHighlight();
        ++newbieLayoutId_int;
    }
    if (openSceneEntry(rowFor(kPanelScenes, tag)) || openLayerEntry(rowFor(kPanelLayers, tag))) return;
    if (tag == 2) {
        sendRegistered("card!gainJLCards", false);
        return;
    }
    eng::log("菜单按钮 %d 没有功能", tag);
}

void MainInterface::userInfoCallback(eng::Object*) {
    eng::Node* profile = listener()->links.userInfoLayer ? listener()->links.userInfoLayer() : nullptr;
    eng::Scene* running = eng::Director::instance().runningScene();
    if (profile && running) running->addChild(profile);
}

void MainInterface::mapUserProp(eng::Object*) {
    if (eng::Node* panel = listener()->links.quickUsePanel ? listener()->links.quickUsePanel() : nullptr)
        addChild(panel, kQuickUsePanelZ);
}

void MainInterface::intoActivity(eng::Object*) { intoActivity(0.0f); }

void MainInterface::intoActivity(float) {
    UserInfo::shareSingleton()->firstTodayLogin = 0;
    ScreenLinks& links = listener()->links;
    if (!links.activityScene) return;
    listener()->registry.coinAnGoldLayer = nullptr;
    replaceScene(links.activityScene());
}

void MainInterface::menuCallbackFunction(eng::Object*) {
    if (menuPanel) menuPanel->stopAllActions();
    bool tutorialStep = false;
    for (const int step : kTutorialMenuSteps) tutorialStep = tutorialStep || newbieLayoutId_int == step;
    if (tutorialStep && mapLayer && mapLayer->newbieLayer) {
        ScreenLinks& links = listener()->links;
        links.tutorialHide(mapLayer->newbieLayer);
        links.tutorialNextLayoutLater(mapLayer->newbieLayer, kTutorialResumeDelay);
    }
    openEntry(kMenu);
}

void MainInterface::reversalMenuArrow(eng::Object* sender) {
    if (auto* node = dynamic_cast<eng::Node*>(sender)) node->setRotation(arrowFlag ? 0.0f : 180.0f);
}

// ---- Replies that open a screen ----

void MainInterface::getChargeActivityData(eng::Dictionary* reply) {
    ScreenLinks& links = listener()->links;
    if (links.chargeActivityScene) replaceScene(links.chargeActivityScene(reply));
}

void MainInterface::getRankData(eng::Dictionary* reply) {
    ScreenLinks& links = listener()->links;
    if (links.goRankScene) replaceScene(links.goRankScene(reply));
}

void MainInterface::getJulingjieData(eng::Dictionary* reply) {
    if (reply && reply->hasKey("message") && !reply->stringForKey("message").empty()) {
        listener()->addPopBox("聚灵界暂未开启");
        return;
    }
    ScreenLinks& links = listener()->links;
    if (links.julingjieScene) replaceScene(links.julingjieScene(reply));
}
