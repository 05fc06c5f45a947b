/*
 * Builds the panel where a player types a gift code and sends it to the game server. build lays
 * out the pictures, the claim button and the edit box; a press reads the box back through codeBox
 * and either asks for a code or sends the request. The box is kept as a tagged child and not in a
 * field, so codeBox works only after build has run.
 */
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
// These values index the result of layout::place, so they must keep the order of rows().
enum Row { kTitleRow, kBoardRow, kFrameRow, kInputRow, kWordsRow, kClaimRow };
std::vector<layout::Row> rows() {
    return {
        layout::picture(kTitle, panelparts::topCentre(0, 46)),
        layout::picture(kBoard, panelparts::easedCentre(7, 660)),
        layout::picture(kFrame, {320, 480}).inDesign(),
        layout::picture(kInputBox, {310, 480}).inDesign(),
        layout::picture(kWords, {320, 550}, 9).inDesign(),
        layout::button(kClaim[0], kClaim[1], {520, 480}).inDesign(),
    };
}
const eng::Point kBoxAt{290, 480};
}  // namespace

GiftCodePanel* GiftCodePanel::create(ActivityLayer* screen) { return eng::makeAutoreleased<GiftCodePanel>(screen); }

void GiftCodePanel::build(eng::Dictionary*) {
    const layout::Placed placed = layout::place(this, rows(), layout::MenuPlacement(1));
    placed.get<eng::MenuItem>(kClaimRow)->setTarget(this, &GiftCodePanel::clickReceivingButtonAfter);
    eng::EditBox* box = eng::EditBox::create(kBoxSize);
    box->setPosition(layout::designPoint(kBoxAt));
    box->setPlaceHolder(kPlaceholder);
    addChild(box, 1, kEditBoxTag);
}

// Answers null when no child has the tag or the child is no edit box; both callers test for that.
eng::EditBox* GiftCodePanel::codeBox() const { return dynamic_cast<eng::EditBox*>(getChildByTag(kEditBoxTag)); }

void GiftCodePanel::clickReceivingButtonAfter(eng::Object*) {
    eng::EditBox* box = codeBox();
    // A missing box counts as an empty code, so it ends in the same prompt and no request is sent.
    const std::string code = box ? box->getText() : std::string();
    MyListener* l = MyListener::sharedListener();
    if (code.empty()) {
        l->addPopBox(kNoCode);
        return;
    }
    // The screen is entered in the registry before the request goes out.
    l->registry.activityLayer = screen();
    RequestParam params;
    params.addParam("exchangeCode", code);
    l->sendRequest(serverUrl_str + kGiftTag, kGiftTag, true, params.toString("&"));
}

void GiftCodePanel::clearCode() {
    if (eng::EditBox* box = codeBox()) box->setText("");
}
