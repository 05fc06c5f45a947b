#include "Events/GiftCodePanel.h"

#include "Events/ActivityLayer.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Other/Layout.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/ui/EditBox.h"

namespace {
using panelparts::picture;
const char* const kTitle = "InterfaceUI/ActivityPic/exchangeTitel.png";
const char* const kBoard = "InterfaceUI/ActivityPic/ActivitiesBasemap1.png";
const char* const kFrame = "InterfaceUI/SettingPic/GameSettingsPic/SettingsBasemap.png";
const char* const kInputBox = "InterfaceUI/SettingPic/FriendsPic/InputBox.png";
const char* const kWords = "InterfaceUI/SettingPic/GameSettingsPic/PacksReceive.png";
const char* const kClaim[] = {"InterfaceUI/ActivityPic/CanReceiving0.png", "InterfaceUI/ActivityPic/CanReceiving1.png"};
const char* const kPlaceholder = "请输入礼包码";
const char* const kNoCode = "请输入礼包码！";
const char* const kGiftTag = "gu!gainPacks";
const eng::Size kBoxSize{320, 44};
}  // namespace

GiftCodePanel* GiftCodePanel::create(ActivityLayer* screen) { return eng::makeAutoreleased<GiftCodePanel>(screen); }

void GiftCodePanel::build(eng::Dictionary*) {
    const float cx = panelparts::windowWidth() / 2;
    picture(kTitle, {cx, panelparts::top(46)}, this);
    picture(kBoard, {cx + 7, panelparts::easedTop(660)}, this);
    picture(kFrame, layout::designPoint(320, 480), this);
    picture(kInputBox, layout::designPoint(310, 480), this);
    eng::EditBox* box = eng::EditBox::create(kBoxSize);
    box->setPosition(layout::designPoint(290, 480));
    box->setPlaceHolder(kPlaceholder);
    addChild(box, 1, kEditBoxTag);
    picture(kWords, layout::designPoint(320, 550), this, 9);
    eng::Menu* menu = eng::Menu::create();
    menu->setPosition({0, 0});
    addChild(menu, 1);
    eng::MenuItemImage* claim = eng::MenuItemImage::create(kClaim[0], kClaim[1]);
    claim->setPosition(layout::designPoint(520, 480));
    claim->setTarget(this, &GiftCodePanel::clickReceivingButtonAfter);
    menu->addChild(claim);
}

eng::EditBox* GiftCodePanel::codeBox() const { return dynamic_cast<eng::EditBox*>(getChildByTag(kEditBoxTag)); }

void GiftCodePanel::clickReceivingButtonAfter(eng::Object*) {
    eng::EditBox* box = codeBox();
    const std::string code = box ? box->getText() : std::string();
    MyListener* l = MyListener::sharedListener();
    if (code.empty()) {
        l->addPopBox(kNoCode);
        return;
    }
    l->registry.activityLayer = screen();
    RequestParam params;
    params.addParam("exchangeCode", code);
    l->sendRequest(serverUrl_str + kGiftTag, kGiftTag, true, params.toString("&"));
}

void GiftCodePanel::clearCode() {
    if (eng::EditBox* box = codeBox()) box->setText("");
}
