/*
 * Builds the panel on which a player picks how to log in. A fixed table is turned into nodes by
 * the layout helper, and each button is then wired to a member function of the login layer, so the
 * panel itself handles no presses. The node table, the callback table and the Button enum run in
 * parallel.
 */
#include "Frame/LoginModeSelectPanel.h"

#include <vector>

#include "Frame/LoginLayer.h"
#include "Frame/LoginPanelHeader.h"
#include "Other/Layout.h"
#include "engine/core/MenuItem.h"

namespace {

// Design points; the buttons' rows follow the order of LoginModeSelectPanel::Button.
constexpr std::size_t kFirstButtonRow = 1;
const std::vector<layout::Row> kRows = {
    layout::picture("InterfaceUI/LogPic/xzdr0.png", {320, 570}).inDesign(),
    layout::button("InterfaceUI/LogPic/Return0.png", "InterfaceUI/LogPic/Return1.png", {500, 766}).inDesign(),
    layout::button("InterfaceUI/LogPic/wxdr1.png", "InterfaceUI/LogPic/wxdr2.png", {320, 678}).inDesign(),
    layout::button("InterfaceUI/LogPic/zhdr1.png", "InterfaceUI/LogPic/zhdr2.png", {320, 530}).inDesign(),
    layout::button("InterfaceUI/LogPic/ksdr1.png", "InterfaceUI/LogPic/ksdr2.png", {435, 380}).inDesign(),
};

using Action = void (LoginLayer::*)(eng::Object*);
// Indexed by Button: reordering the enum means reordering this array and the button rows as well.
const Action kActions[LoginModeSelectPanel::kButtonCount] = {
    &LoginLayer::returnEnterGameLayer, &LoginLayer::wxdrButtonCallBack, &LoginLayer::zhdrButtonCallBack,
    &LoginLayer::ksdrButtonCallBack};

}  // namespace

LoginModeSelectPanel* LoginModeSelectPanel::create() { return eng::makeAutoreleased<LoginModeSelectPanel>(); }

void LoginModeSelectPanel::fill(LoginLayer* owner) {
    LoginPanelHeader::place(this, owner);
    const layout::Placed placed = layout::place(this, kRows);
    for (int b = 0; b < kButtonCount; ++b) {
        // Row 0 is the title picture, hence the shift: b = 2 (kAccount) takes row 3 and calls
        // zhdrButtonCallBack.
        buttons_[b] = placed.get<eng::MenuItem>(kFirstButtonRow + static_cast<std::size_t>(b));
        buttons_[b]->setTarget(owner, kActions[b]);
    }
}
