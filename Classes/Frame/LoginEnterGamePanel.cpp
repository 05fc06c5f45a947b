/*
 * Builds the enter-game view from a table of layout rows and connects its server and enter buttons
 * to the owner. fill() works on a copy of the table, puts in the statement picture and adds the
 * server name last, because its position depends on the text. The label and the menu stay null
 * until fill() has run.
 */
#include "Frame/LoginEnterGamePanel.h"

#include <vector>

#include "Frame/GlobalHelpers.h"
#include "Frame/LoginLayer.h"
#include "Frame/LoginPanelHeader.h"
#include "Other/Layout.h"
#include "engine/core/MenuItem.h"
#include "engine/ui/LabelTTF.h"

namespace {

// Positions from the window's centre unless said otherwise; the statement's picture is the
// chosen server's.
enum Row { kNoteRow, kStatementRow, kServerButtonRow, kEnterRow };
// The Row names index this table, so both must keep the same order: kServerButtonRow is 2 and
// kEnterRow is 3, and those two rows must stay buttons for the get() calls in fill().
const std::vector<layout::Row> kRows = {
    layout::picture("InterfaceUI/LogPic/aqtx.png", {0, 5}, 0, layout::kNoTag, {0.5f, 0}).fromBottomCentre(),
    layout::picture("", {-228, -211}).fromCentre(),
    layout::button("InterfaceUI/LogPic/LogBox0.png", "InterfaceUI/LogPic/LogBox1.png", {20, -206}).fromCentre(),
    layout::button("InterfaceUI/LogPic/EnterGame0.png", "InterfaceUI/LogPic/EnterGame1.png", {0, -340}).fromCentre(),
};

// The server name, placed by its text's width after the rows.
const layout::Row kServerName = layout::label("", "Arial", 26, {-20, -204}).fromCentre();

}  // namespace

LoginEnterGamePanel* LoginEnterGamePanel::create() { return eng::makeAutoreleased<LoginEnterGamePanel>(); }

void LoginEnterGamePanel::fill(LoginLayer* owner, const char* statementPicture, const std::string& serverName) {
    LoginPanelHeader::place(this, owner);
    std::vector<layout::Row> rows = kRows;
    rows[kStatementRow] = rows[kStatementRow].withFile(statementPicture);
    const layout::Placed placed = layout::place(this, rows, {0, kMenuPriority});
    placed.get<eng::MenuItem>(kServerButtonRow)->setTarget(owner, &LoginLayer::clickServerButton);
    placed.get<eng::MenuItem>(kEnterRow)->setTarget(owner, &LoginLayer::clickEnterGame);
    menu_ = placed.menu;

    serverName_ = eng::LabelTTF::create(serverName, kServerName.second, kServerName.fontSize);
    const eng::Point at = kServerName.position();
    serverName_->setPosition(ZCPP(at.x, at.y, kServerName.fontSize, serverName));
    addChild(serverName_);
}
