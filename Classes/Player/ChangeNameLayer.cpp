/*
 * Builds a dialog with one edit box and a save button, and carries a new nickname from the box to
 * the game server. A press of save checks name, price and gold in turn, keeps the name in
 * sentName_ and sends it. The nickname changes nowhere until the reply handler runs: it takes the
 * gold, writes the kept name to the profile, the HUD and UserInfo, and closes the dialog.
 * sentName_ ties the two halves together, since the name is not read from the reply.
 */
#include "Player/ChangeNameLayer.h"

#include "Frame/GlobalHelpers.h"
#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Frame/UserInfo.h"
#include "Other/ScreenExits.h"
#include "Player/ProfileDialogParts.h"
#include "Player/ProfileRules.h"
#include "Player/UserInfoLayer.h"
#include "engine/base/Log.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/LabelTTF.h"

namespace {

const char* const kPanel = "InterfaceUI/UserPic/beijing7.png";
const char* const kTitle = "InterfaceUI/UserPic/ChangeName/title.png";
const char* const kIcon = "InterfaceUI/UserPic/ChangeName/nameIcon.png";
const char* const kInputBox = "InterfaceUI/UserPic/ChangeName/inputBox.png";
const char* const kCostPlate = "InterfaceUI/UserPic/ChangeName/costBg.png";
const char* const kSave = "InterfaceUI/ControlPic/SaveC0.png";
const char* const kSavePressed = "InterfaceUI/ControlPic/SaveC1.png";
// kIconBelowTop is taken off the panel's height, while kCostY and kSaveY count up from its bottom
// edge.
constexpr float kIconX = 110, kIconBelowTop = 100, kCostY = 60, kSaveY = 105, kPriceFont = 19, kPriceRight = 17;
constexpr float kBoxWidth = 200, kBoxInset = 15;

const char* const kPlaceholder = "输入1-5个字符";
const char* const kNoName = "请输入要修改的昵称";
const char* const kNoGold = "元宝不足";
const char* const kNoPrice = "改名价格未设定,暂不能改名";
const char* const kRenamed = "昵称修改成功";
}  // namespace

ChangeNameLayer* ChangeNameLayer::create() { return eng::makeAutoreleased<ChangeNameLayer>(); }

ChangeNameLayer::~ChangeNameLayer() { ScreenRegistry::leave(listener()->registry.changeNameLayer, this); }

bool ChangeNameLayer::init() {
    if (!eng::Layer::init()) return false;
    profileparts::DialogFrame frame =
        profileparts::addDialogFrame(this, kPanel, kTitle, eng::bindWeak(this, &ChangeNameLayer::removeLayer));
    const eng::Size size = frame.panel->getContentSize();
    eng::Sprite* icon = eng::Sprite::create(kIcon);
    icon->setPosition(kIconX, size.height - kIconBelowTop);
    frame.panel->addChild(icon);
    eng::Sprite* input = profileparts::addRightOf(frame.panel, icon, kInputBox, 5);
    nameBox_ = profileparts::addEditBox(frame.panel, input, kBoxWidth, kBoxInset, kPlaceholder);

    // A negative price means there is none to charge: the plate shows "-" and changeButtonCallback
    // refuses to send. A price of 0 passes that check.
    renamePrice_ = ProfileRules::renamePrice(global_getConfByKey(kPriceSetting));
    eng::Sprite* cost = eng::Sprite::create(kCostPlate);
    cost->setPosition(size.width / 2, kCostY);
    frame.panel->addChild(cost);
    eng::LabelTTF* price = eng::LabelTTF::create(renamePrice_ < 0 ? "-" : numConver(renamePrice_), "Arial", kPriceFont);
    price->setAnchorPoint(eng::Point(0, 0.5f));
    price->setColor(profileparts::kTextColour);
    price->setPosition(gffy(cost->getPosition() + eng::Point(kPriceRight, 0), kPriceFont));
    frame.panel->addChild(price);

    eng::MenuItemImage* save =
        eng::MenuItemImage::create(kSave, kSavePressed, eng::bindWeak(this, &ChangeNameLayer::changeButtonCallback));
    save->setPosition(size.width / 2, kSaveY);
    frame.menu->addChild(save);
    return true;
}

void ChangeNameLayer::changeButtonCallback(eng::Object*) {
    const std::string name = nameBox_ ? nameBox_->getText() : "";
    if (name.empty()) {
        listener()->addPopBox(kNoName);
        return;
    }
    // Without a price the rename would be free or even pay the player: it is refused.
    if (renamePrice_ < 0) {
        eng::log("改名: 设定 \"%s\" 缺少或为负, 不发送", kPriceSetting);
        listener()->addPopBox(kNoPrice);
        return;
    }
    if (UserInfo::shareSingleton()->gold < renamePrice_) {
        listener()->addPopBox(kNoGold);
        return;
    }
    // Kept apart from the box, whose text can still change before the reply arrives.
    sentName_ = name;
    listener()->registry.changeNameLayer = this;
    RequestParam params;
    params.addParam("newNickname", name);
    screenexits::sendToGameServer(kRenameTag, true, params.toString("&"));
}

void ChangeNameLayer::savNameServerCallBack(eng::Dictionary* reply) {
    if (!reply) return;
    const std::string message = reply->stringForKey("message");
    // A message in the reply counts as a refusal: it is shown, no gold is taken and the dialog
    // stays open for another try.
    if (!message.empty()) {
        listener()->addPopBox(message);
        return;
    }
    if (sentName_.empty()) {
        eng::log("改名: 没有发出的名字, 回复略过");
        return;
    }
    const std::string name = sentName_;
    // Cleared before the gold is taken, so a second reply to the same request ends at the empty
    // check above and does not charge again.
    sentName_.clear();
    listener()->gainGold(-renamePrice_);
    // The profile may be closed by now or have no label, so both pointers are tested; the HUD and
    // UserInfo are updated either way.
    if (UserInfoLayer* profile = listener()->registry.userInfoLayer) {
        if (eng::LabelTTF* label = profile->nickname()) label->setString(name);
    }
    profileparts::showNicknameOnHud(name);
    UserInfo::shareSingleton()->nickname = eng::String::create(name);
    removeLayer(nullptr);
    listener()->addPopBox(kRenamed);
}

void ChangeNameLayer::removeLayer(eng::Object*) {
    // removeFromParent may drop the last reference to the layer, so it is held until the method
    // ends. A caller should touch no member afterwards.
    eng::KeepAlive alive(this);
    ScreenRegistry::leave(listener()->registry.changeNameLayer, this);
    removeFromParent();
}
