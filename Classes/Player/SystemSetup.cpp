/*
 * Builds the system menu in init() from layout tables and a loop of tagged buttons, then answers
 * their taps. The saved login mode is read once and picks both the mode picture and the key of the
 * account name. A button's tag leads clickingButtonAfter to a scene factory in listener()->links,
 * and the scene it returns is cross-faded in. Closing and leaving the account are handed on to
 * screenexits and the listener.
 */
#include "Player/SystemSetup.h"

#include <vector>

#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Other/InfoScrollbar.h"
#include "Other/Layout.h"
#include "Other/ScreenExits.h"
#include "Player/ProfileRules.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/LabelTTF.h"

namespace {

const char* const kLoginModeKey = "lastTimeSelectLoginMode";
const char* const kServerNameKey = "serverName_key";
// Indices into kPictures, in the same order. init() swaps the file of kModeRow and moves the two
// title rows by these numbers, so a row inserted in one list needs its place in the other.
enum Row { kBackgroundRow, kTopBackgroundRow, kTitleBandRow, kTitleRow, kServerRow, kAccountFrameRow, kModeRow };
// x from the window's centre, y above the bottom edge.
const std::vector<layout::Row> kPictures = {
    layout::picture("InterfaceUI/ControlPic/InterfaceBg1.png", {0, 480 - 63}).fromBottomCentre(),
    layout::picture("InterfaceUI/ControlPic/InterfaceBg2.png", {0, 480 + 512}).fromBottomCentre(),
    layout::picture("InterfaceUI/ControlPic/TitleBg.png", {0, 46}).fromTopLeft(),
    layout::picture("InterfaceUI/SettingPic/SystemSettingTitle.png", {0, 45}).fromTopLeft(),
    layout::picture("InterfaceUI/SettingPic/ThisServer1.png", {-85, 60}).fromBottomCentre(),
    layout::picture("InterfaceUI/LogPic/thisAccountBox.png", {10, 150}).fromBottomCentre(),
    layout::picture("InterfaceUI/LogPic/zhdr3.png", {-195, 150}).fromBottomCentre(),
};
const std::vector<layout::Row> kClose = {
    layout::button("InterfaceUI/ControlPic/Close0.png", "InterfaceUI/ControlPic/Close1.png", {45, 45}).fromTopRight(),
};
const std::vector<layout::Row> kQuit = {
    layout::button("InterfaceUI/SettingPic/QuitLog0.png", "InterfaceUI/SettingPic/QuitLog1.png", {120, 0}).fromTopRight(),
};
constexpr float kQuitY = 60, kFirstButtonShare = 0.156f, kButtonShareStep = 0.1f;
constexpr float kServerFont = 25, kAccountFont = 20, kLabelsX = -75, kServerLabelY = 45, kAccountLabelY = 140;
constexpr int kNoticeZ = 99, kQuitZ = 1, kLabelZ = 1;
// Indexed by button tag, in the order of the cases in clickingButtonAfter, and used there for the
// log line.
const char* const kButtonNames[SystemSetup::kButtons] = {"卡牌图鉴", "法宝图鉴", "特产图鉴", "好友", "邮件", "帮助", "游戏设置"};

eng::LabelTTF* cornerLabel(eng::Node* parent, const std::string& text, float size, const eng::Point& at) {
    eng::LabelTTF* label = eng::LabelTTF::create(text, "Arial", size);
    // With the anchor in the bottom-left corner, "at" fixes where the text starts and a longer
    // name grows to the right.
    label->setAnchorPoint(eng::Point(0, 0));
    label->setPosition(at);
    parent->addChild(label, kLabelZ);
    return label;
}
}  // namespace

eng::Scene* SystemSetup::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (SystemSetup* layer = create()) scene->addChild(layer);
    return scene;
}

SystemSetup* SystemSetup::create() { return eng::makeAutoreleased<SystemSetup>(); }

SystemSetup::~SystemSetup() { listener()->removeTexturesScheduler(); }

bool SystemSetup::init() {
    if (!eng::Layer::init()) return false;
    const eng::Size window = eng::Director::instance().winSize();
    listener()->registry.coinAnGoldLayer = nullptr;
    InfoScrollbar::addTo(this, kNoticeZ);
    eng::UserDefault& store = eng::UserDefault::instance();
    const int mode = store.getIntegerForKey(kLoginModeKey, 0);
    modePicture_ = ProfileRules::systemMenuPicture(mode);
    // The shared table is const, so the mode picture goes into a copy. c_str() points into the
    // member modePicture_, which stays unchanged while place() runs.
    std::vector<layout::Row> pictures = kPictures;
    pictures[kModeRow] = pictures[kModeRow].withFile(modePicture_.c_str());
    const layout::Placed placed = layout::place(this, pictures);
    // The table gives these two rows only their height; their x of 0 is replaced here, where the
    // window width is known.
    placed.at(kTitleBandRow)->setPositionX(window.width / 2);
    placed.at(kTitleRow)->setPositionX(window.width / 2);
    layout::place(this, kClose).get<eng::MenuItem>(0)->setCallback(eng::bindWeak(this, &SystemSetup::closeButtonAfter));
    const layout::Placed quit = layout::place(this, kQuit, layout::MenuPlacement(kQuitZ));
    // The table's y of 0 is replaced as well: the button keeps its x near the right edge but sits
    // 60 above the bottom.
    quit.at(0)->setPositionY(kQuitY);
    quit.get<eng::MenuItem>(0)->setCallback(eng::bindWeak(this, &SystemSetup::replaceAccountCallback));

    std::vector<eng::MenuItem*> buttons;
    for (int i = 0; i < kButtons; ++i) {
        eng::MenuItemImage* button =
            eng::MenuItemImage::create(numberedName("InterfaceUI/SettingPic/SettingButton%da.png", i),
                                       numberedName("InterfaceUI/SettingPic/SettingButton%db.png", i),
                                       eng::bindWeak(this, &SystemSetup::clickingButtonAfter));
        button->setTag(i);
        // y is measured up from the bottom. In a window 960 high, button 0 lands at 960 * 0.844 =
        // 810.24 and each next one 96 lower, down to 234.24 for button 6.
        button->setPosition(window.width / 2, window.height * (1 - (kFirstButtonShare + kButtonShareStep * i)));
        buttons.push_back(button);
    }
    eng::Menu* menu = eng::Menu::createWithArray(buttons);
    // Item positions are relative to the menu, so a menu at the origin lets the buttons use window
    // coordinates.
    menu->setPosition(0, 0);
    addChild(menu);

    serverLabel_ = cornerLabel(this, store.getStringForKey(kServerNameKey), kServerFont,
                               {window.width / 2 + kLabelsX, kServerLabelY});
    accountLabel_ = cornerLabel(this, store.getStringForKey(ProfileRules::accountNameKey(mode)), kAccountFont,
                                {window.width / 2 + kLabelsX, kAccountLabelY});
    return true;
}

void SystemSetup::clickingButtonAfter(eng::Object* sender) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    // A null sender, or one that is not a node, becomes -1 and fails the range check below, which
    // also keeps the kButtonNames index in bounds.
    const int tag = node ? node->getTag() : -1;
    if (tag < 0 || tag >= kButtons) return;
    listener()->removeMyUnusedTextures();
    eng::log("%s", kButtonNames[tag]);
    ScreenLinks& links = listener()->links;
    // Stays null when a link is not set or its factory returns nothing; the menu then remains on
    // screen.
    eng::Scene* next = nullptr;
    switch (tag) {
        case 0: next = links.cardBookScene ? links.cardBookScene() : nullptr; break;
        case 1: next = links.treasureBookScene ? links.treasureBookScene() : nullptr; break;
        case 2: next = links.specialtyBookScene ? links.specialtyBookScene() : nullptr; break;
        case 3: next = links.friendsScene ? links.friendsScene() : nullptr; break;
        case 4: next = links.mailScene ? links.mailScene() : nullptr; break;
        case 5: next = links.velaHelpScene ? links.velaHelpScene() : nullptr; break;
        default: return;  // the settings screen is not opened from here
    }
    if (next) eng::Director::instance().replaceSceneWithFade(next, screenexits::kCrossFade);
}

void SystemSetup::closeButtonAfter(eng::Object*) { screenexits::backToBoard(); }

void SystemSetup::replaceAccountCallback(eng::Object* sender) { listener()->resTen(sender); }
