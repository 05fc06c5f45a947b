#include "Player/SwitchAccountLayer.h"

#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Player/ProfileDialogParts.h"
#include "Player/ProfileRules.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/ChannelSdk.h"
#include "engine/services/ChannelUserPlugin.h"
#include "engine/ui/LabelTTF.h"

namespace {
const char* const kPanel = "InterfaceUI/UserPic/beijing6.png";
const char* const kTitle = "InterfaceUI/UserPic/LoginPic/title.png";
const char* const kInputBox = "InterfaceUI/UserPic/LoginPic/inputBox.png";
const char* const kSwitch = "InterfaceUI/SettingPic/QuitLog0.png";
const char* const kSwitchPressed = "InterfaceUI/SettingPic/QuitLog1.png";
struct AccountRow {
    const char* label;
    float belowTop;
};
const AccountRow kRows[] = {{"InterfaceUI/UserPic/LoginPic/beijing2.png", 90},
                            {"InterfaceUI/UserPic/LoginPic/beijing1.png", 140},
                            {"InterfaceUI/UserPic/LoginPic/beijing6.png", 190}};
constexpr float kLabelX = 135, kBoxGap = 45, kModeGap = 10, kTextFont = 25, kSwitchY = 35;
}  // namespace

SwitchAccountLayer* SwitchAccountLayer::create() { return eng::makeAutoreleased<SwitchAccountLayer>(); }

bool SwitchAccountLayer::init() {
    if (!eng::Layer::init()) return false;
    profileparts::DialogFrame frame =
        profileparts::addDialogFrame(this, kPanel, kTitle, eng::bindWeak(this, &SwitchAccountLayer::removeLayer));
    const eng::Size size = frame.panel->getContentSize();
    eng::UserDefault& store = eng::UserDefault::instance();
    const int mode = store.getIntegerForKey(kLoginModeKey, 0);
    modePicture_ = ProfileRules::accountDialogPicture(mode);

    eng::ChannelUserPlugin* plugin = eng::ChannelSdk::instance().getUserPlugin();
    const std::string texts[] = {ProfileRules::shownUserId(plugin ? plugin->getUserID() : ""),
                                 store.getStringForKey(kServerNameKey), invitationCode_str};
    float boxX = 0;
    for (int row = 0; row < 3; ++row) {
        eng::Sprite* label = eng::Sprite::create(kRows[row].label);
        label->setPosition(kLabelX, size.height - kRows[row].belowTop);
        frame.panel->addChild(label);
        eng::Sprite* box = eng::Sprite::create(kInputBox);
        // Every box stands where the first row's label puts it.
        if (row == 0) boxX = kLabelX + label->getContentSize().width / 2 + box->getContentSize().width / 2 + kBoxGap;
        box->setPosition(boxX, label->getPositionY());
        frame.panel->addChild(box);
        rows_[row] = eng::LabelTTF::create(texts[row], "Arial", kTextFont);
        rows_[row]->setColor(profileparts::kTextColour);
        rows_[row]->setPosition(box->getPosition());
        frame.panel->addChild(rows_[row], 1);
        if (row == 0) {
            eng::Sprite* picture = eng::Sprite::create(modePicture_);
            picture->setPosition(label->getPositionX() - label->getContentSize().width / 2 -
                                     picture->getContentSize().width / 2 - kModeGap,
                                 label->getPositionY());
            frame.panel->addChild(picture);
        }
    }
    eng::MenuItemImage* button =
        eng::MenuItemImage::create(kSwitch, kSwitchPressed, eng::bindWeak(this, &SwitchAccountLayer::switchAccountCallback));
    button->setPosition(size.width / 2, kSwitchY);
    frame.menu->addChild(button);
    return true;
}

void SwitchAccountLayer::switchAccountCallback(eng::Object*) {
    MyListener* listener = MyListener::sharedListener();
    eng::Director::instance().scheduler().scheduleOnce(
        listener, "MyListener::resTen", [listener](float) { listener->resTen(nullptr); }, kSwitchDelay);
    if (eng::ChannelUserPlugin* plugin = eng::ChannelSdk::instance().getUserPlugin()) plugin->login();
}

void SwitchAccountLayer::removeLayer(eng::Object*) { removeFromParent(); }
