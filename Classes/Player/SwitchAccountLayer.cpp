/*
 * Shows the current account in a dialog and starts the switch to another one. init takes the frame
 * from addDialogFrame, reads the login mode, the server name and the channel's user id, and fills
 * three rows of label, input box and text. The switch button joins the frame's own menu. Pressing
 * it schedules a delayed call on the shared listener and opens the channel's login.
 */
#include "Player/SwitchAccountLayer.h"

#include <string>

#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Player/ProfileDialogParts.h"
#include "Player/ProfileRules.h"
#include "Other/Layout.h"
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
// In the order of texts[] in init: user id, server name, invitation code. Both arrays are read
// with the same row index.
const AccountRow kRows[] = {{"InterfaceUI/UserPic/LoginPic/beijing2.png", 90},
                            {"InterfaceUI/UserPic/LoginPic/beijing1.png", 140},
                            {"InterfaceUI/UserPic/LoginPic/beijing6.png", 190}};
constexpr float kLabelX = 135, kBoxGap = 45, kModeGap = 10, kTextFont = 25, kSwitchY = 35;

layout::Row text(const std::string& shown) {
    return layout::label(shown.c_str(), "Arial", kTextFont, {0, 0}, 1).withColour(profileparts::kTextColour);
}
}  // namespace

SwitchAccountLayer* SwitchAccountLayer::create() { return eng::makeAutoreleased<SwitchAccountLayer>(); }

bool SwitchAccountLayer::init() {
    if (!eng::Layer::init()) return false;
    profileparts::DialogFrame frame =
        profileparts::addDialogFrame(this, kPanel, kTitle, eng::bindWeak(this, &SwitchAccountLayer::removeLayer));
    const eng::Size size = frame.panel->getContentSize();
    eng::UserDefault& store = eng::UserDefault::instance();
    // With no stored mode the value is 0, which accountDialogPicture answers with its picture for
    // the remaining modes.
    const int mode = store.getIntegerForKey(kLoginModeKey, 0);
    modePicture_ = ProfileRules::accountDialogPicture(mode);

    eng::ChannelUserPlugin* plugin = eng::ChannelSdk::instance().getUserPlugin();
    // Without a channel plugin the row is still built, only with an empty id.
    const std::string texts[] = {ProfileRules::shownUserId(plugin ? plugin->getUserID() : ""),
                                 store.getStringForKey(kServerNameKey), invitationCode_str};
    // The first row: its label, the input box right of it, the text on the box, and the login
    // mode's picture left of the label. The other rows' boxes stand at the first box's x.
    const layout::Placed first = layout::place(
        frame.panel, {layout::picture(kRows[0].label, {kLabelX, size.height - kRows[0].belowTop}),
                      layout::picture(kInputBox, {0, 0}).rightOf(0, kBoxGap), text(texts[0]).offsetFrom(1),
                      layout::picture(modePicture_.c_str(), {0, 0}).leftOf(0, kModeGap)});
    // Index 2 is the text's place in the list above. rightOf, offsetFrom and leftOf also refer to
    // rows by index, so reordering the list means changing these numbers too.
    rows_[0] = first.get<eng::LabelTTF>(2);
    // rightOf worked this x out from the first label's width. Reusing it keeps the boxes in one
    // column even if the other label pictures differ in width.
    const float boxX = first.at(1)->getPositionX();
    for (int row = 1; row < 3; ++row) {
        // Counted down from the panel's top: on a panel 500 high the second row stands at 500 -
        // 140 = 360 and the third at 310.
        const float y = size.height - kRows[row].belowTop;
        rows_[row] = layout::place(frame.panel, {layout::picture(kRows[row].label, {kLabelX, y}),
                                                 layout::picture(kInputBox, {boxX, y}), text(texts[row]).offsetFrom(1)})
                         .get<eng::LabelTTF>(2);
    }
    eng::MenuItemImage* button =
        eng::MenuItemImage::create(kSwitch, kSwitchPressed, eng::bindWeak(this, &SwitchAccountLayer::switchAccountCallback));
    button->setPosition(size.width / 2, kSwitchY);
    // In this menu the button shares the close button's touch priority, which comes before the
    // dialog's cover.
    frame.menu->addChild(button);
    return true;
}

void SwitchAccountLayer::switchAccountCallback(eng::Object*) {
    MyListener* listener = MyListener::sharedListener();
    // The timer belongs to the listener and the lambda captures only the listener, so the call
    // does not depend on this dialog still being open. It is scheduled whether or not a channel
    // plugin exists; only the login needs one.
    eng::Director::instance().scheduler().scheduleOnce(
        listener, "MyListener::resTen", [listener](float) { listener->resTen(nullptr); }, kSwitchDelay);
    if (eng::ChannelUserPlugin* plugin = eng::ChannelSdk::instance().getUserPlugin()) plugin->login();
}

// Nothing may follow the removal here, since it can release the last reference to the layer.
void SwitchAccountLayer::removeLayer(eng::Object*) { removeFromParent(); }
