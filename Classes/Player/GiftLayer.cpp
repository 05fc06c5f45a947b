/*
 * Shows a dialog for typing a gift code, sends the code to the game server and shows the reward
 * from the reply. Sending puts the dialog in the registry, and both closing and destruction take
 * it out again. The dialog stays open after a reward, with the box emptied for another code.
 */
#include "Player/GiftLayer.h"

#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Other/GainBoxLayer.h"
#include "Other/ScreenExits.h"
#include "Player/ProfileDialogParts.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/ui/EditBox.h"

namespace {

const char* const kPanel = "InterfaceUI/UserPic/beijing7.png";
const char* const kTitle = "InterfaceUI/UserPic/GiftPic/title.png";
const char* const kIcon = "InterfaceUI/UserPic/GiftPic/icon.png";
const char* const kInputBox = "InterfaceUI/UserPic/GiftPic/inputBox.png";
const char* const kConfirm = "InterfaceUI/ControlPic/Define0.png";
const char* const kConfirmPressed = "InterfaceUI/ControlPic/Define1.png";
constexpr float kIconX = 60, kIconBelowTop = 110, kConfirmY = 80, kBoxWidth = 290, kBoxInset = 20;
constexpr int kRewardZ = 99;

const char* const kPlaceholder = "请输入礼包码";
const char* const kNoCode = "请输入礼包码";
}  // namespace

GiftLayer* GiftLayer::create() { return eng::makeAutoreleased<GiftLayer>(); }

GiftLayer::~GiftLayer() { ScreenRegistry::leave(listener()->registry.giftLayer, this); }

// The dialog frame supplies the panel and a menu already holding the close action; the confirm
// button joins that menu. The input picture is placed from the icon, and the edit box from the
// picture, so this order matters.
bool GiftLayer::init() {
    if (!eng::Layer::init()) return false;
    profileparts::DialogFrame frame =
        profileparts::addDialogFrame(this, kPanel, kTitle, eng::bindWeak(this, &GiftLayer::removeLayer));
    const eng::Size size = frame.panel->getContentSize();
    eng::Sprite* icon = eng::Sprite::create(kIcon);
    icon->setPosition(kIconX, size.height - kIconBelowTop);
    frame.panel->addChild(icon);
    eng::Sprite* input = profileparts::addRightOf(frame.panel, icon, kInputBox, 5);
    codeBox_ = profileparts::addEditBox(frame.panel, input, kBoxWidth, kBoxInset, kPlaceholder);
    eng::MenuItemImage* confirm =
        eng::MenuItemImage::create(kConfirm, kConfirmPressed, eng::bindWeak(this, &GiftLayer::sendGiftCode));
    confirm->setPosition(size.width / 2, kConfirmY);
    frame.menu->addChild(confirm);
    return true;
}

// An empty code, or a missing box, brings up the notice and sends nothing.
void GiftLayer::sendGiftCode(eng::Object*) {
    const std::string code = codeBox_ ? codeBox_->getText() : "";
    if (code.empty()) {
        listener()->addPopBox(kNoCode);
        return;
    }
    // Done before the request goes out, so the reply can find this dialog.
    listener()->registry.giftLayer = this;
    RequestParam params;
    params.addParam("exchangeCode", code);
    screenexits::sendToGameServer(kGiftTag, true, params.toString("&"));
}

// A null reply changes nothing, so the typed code stays in the box.
void GiftLayer::giftReward(eng::Dictionary* reply) {
    if (!reply) return;
    if (GainBoxLayer* popup = GainBoxLayer::create(kRewardTitle, reply, nullptr, nullptr)) {
        popup->getBoxLayer()->setScale(0);
        addChild(popup, kRewardZ);
    }
    if (codeBox_) codeBox_->setText("");
}

void GiftLayer::removeLayer(eng::Object*) {
    // Removal from the parent can drop the last reference while this method is still running; this
    // holds the layer until it returns.
    eng::KeepAlive alive(this);
    ScreenRegistry::leave(listener()->registry.giftLayer, this);
    removeFromParent();
}
