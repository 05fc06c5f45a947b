/*
 * Builds the panel for choosing a server and refills its list of servers on demand. One method
 * lays out the fixed pictures, the recent server, the back button and a scrolling column of
 * groups; another replaces the server rows when a group is to be shown. Presses go to the login
 * layer, with the chosen group or list index carried in the button's tag. The fixed part must be
 * placed first, because the server area is later found by tag beneath the base map.
 */
#include "Frame/LoginServerChoicePanel.h"

#include <vector>

#include "Frame/GlobalHelpers.h"
#include "Frame/LoginLayer.h"
#include "Frame/NumberedName.h"
#include "Frame/ServerListReading.h"
#include "Other/Layout.h"
#include "Other/MyMenu.h"
#include "Other/MyMenu3.h"
#include "Other/MyScrollView.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"

using eng::Point;
using eng::Size;

namespace {

// On the panel (which lies on the design screen), then on the base map.
const std::vector<layout::Row> kPanelRows = {
    layout::picture("InterfaceUI/LogPic/LoginIdBasemap.png", {320, 480}, 0, LoginServerChoicePanel::kBaseMapTag),
};
const std::vector<layout::Row> kBaseMapRows = {
    layout::picture("InterfaceUI/LogPic/ServerList.png", {410, 465}, 0, LoginLayer::kServerAreaTag),
};
// The back button has its own table because it is placed with a different kind of menu, directly
// on the panel instead of on the base map.
enum BackRow { kBackRow };
const std::vector<layout::Row> kBackRows = {
    layout::button("InterfaceUI/LogPic/fuqFH0.png", "InterfaceUI/LogPic/fuqFH1.png", {574, 860}),
};

// The most recent server, on the base map.
constexpr float kRecentSize = 22;
const Size kRecentBox{340, 50};
const eng::Color3B kRecentColour{127, 78, 55};
const Point kRecentAt{310, 18};

// The group column.
constexpr float kGroupColumnWidth = 180;
constexpr float kGroupRowHeight = 80;
// At 80 points a row, the 690-point view shows eight full groups and part of a ninth; the others
// are reached by scrolling.
const Size kGroupView{180, 690};
const Point kGroupViewAt{56, 88};
constexpr const char* kGroupDigitFont = "InterfaceUI/ActivityPic/fountNunber1.png";
constexpr unsigned kGroupDigitWidth = 17;
constexpr unsigned kGroupDigitHeight = 23;
constexpr int kGroupSpan = 9;  // a group is labelled from group - 9 to group
constexpr float kGroupLabelY = 50;
constexpr float kGroupFirstX = 35;
constexpr float kGroupLastX = 103;
constexpr const char* kGroupDash = "InterfaceUI/LogPic/zxTiao.png";
constexpr float kGroupDashX = 69;
constexpr const char* kGroupZone = "InterfaceUI/LogPic/quZhi.png";
constexpr float kGroupZoneX = 143;
constexpr const char* kGroupButtonNormal = "InterfaceUI/LogPic/severQK0.png";
constexpr const char* kGroupButtonSelected = "InterfaceUI/LogPic/severQK1.png";
constexpr float kGroupButtonY = 23;
constexpr const char* kGroupDivider = "InterfaceUI/LogPic/zst.png";
constexpr float kGroupDividerY = 5;

// The server rows of the shown group, on the server area.
constexpr float kServerRowTop = 664;
// Ten rows fit: the first lies at 664 and the tenth at 664 - 9 * 73 = 7.
constexpr float kServerRowStep = 73;
const Point kServerStateAt{33, 48};
constexpr const char* kServerStatePicture = "InterfaceUI/LogPic/sever_xbz%d.png";
const Point kServerRowNameAt{155, 35};
constexpr float kServerRowNameSize = 28;
const eng::Color3B kServerRowNameColour{103, 63, 15};
constexpr const char* kServerRowNormal = "InterfaceUI/LogPic/fuqDT0.png";
constexpr const char* kServerRowSelected = "InterfaceUI/LogPic/fuqDT1.png";
constexpr float kServerRowButtonX = 10;

// Centres the number on x, so one-digit and three-digit values both sit in the middle of their
// place. The atlas starts at '0', so the value must not be negative.
eng::LabelAtlas* groupDigits(int value, float x, float y) {
    eng::LabelAtlas* digits = eng::LabelAtlas::create(std::to_string(value), kGroupDigitFont, kGroupDigitWidth,
                                                      kGroupDigitHeight, '0');
    digits->setAnchorPoint(Point(0.5f, 0.5f));
    digits->setPosition(x, y);
    return digits;
}

eng::Sprite* pictureAt(const char* file, float x, float y) {
    eng::Sprite* picture = eng::Sprite::create(file);
    picture->setPosition(x, y);
    return picture;
}

}  // namespace

LoginServerChoicePanel* LoginServerChoicePanel::create() { return eng::makeAutoreleased<LoginServerChoicePanel>(); }

// Leaves the server area empty: no server rows appear until showGroup is called.
void LoginServerChoicePanel::fill(LoginLayer* owner, const eng::Array* serverList, const std::string& recentName) {
    eng::Node* baseMap = layout::place(this, kPanelRows).at(0);
    layout::place(baseMap, kBaseMapRows);

    if (!recentName.empty()) {
        const std::string text = "最近登录： " + recentName;
        eng::LabelTTF* recent = eng::LabelTTF::create(text, "Arial", kRecentSize, kRecentBox);
        recent->setColor(kRecentColour);
        recent->setAnchorPoint(Point(0.5f, 0));
        recent->setPosition(ZCPP(kRecentAt.x, kRecentAt.y, kRecentSize, text));
        baseMap->addChild(recent);
    }

    // Makes the layout helper put the back button in a MyMenu. The cast gives the lambda the
    // base-class return type.
    const layout::MenuPlacement backMenu(0, eng::kMenuDefaultPriority, [] { return static_cast<eng::Menu*>(MyMenu::create()); });
    layout::place(this, kBackRows, backMenu).get<eng::MenuItem>(kBackRow)->setTarget(owner,
                                                                                  &LoginLayer::returnEnterGameLayer);
    addGroupColumn(owner, baseMap, serverList);
}

// Stacks one row per group from the bottom up, so the last group from groupsOf ends at the top of
// the column. With no groups the column is empty and has zero height.
void LoginServerChoicePanel::addGroupColumn(LoginLayer* owner, eng::Node* baseMap, const eng::Array* serverList) {
    const std::vector<int> groups = ServerListReading::groupsOf(serverList);
    const float height = kGroupRowHeight * static_cast<float>(groups.size());
    eng::Layer* column = eng::Layer::create();
    column->setContentSize(Size(kGroupColumnWidth, height));
    // A choice list: the current group's button stays highlighted and may still be pressed.
    MyMenu3* buttons = MyMenu3::create();
    // With the menu at the column's origin, button positions use the same coordinates as the
    // labels and pictures beside them.
    buttons->setPosition(0, 0);
    for (std::size_t k = 0; k < groups.size(); ++k) {
        const int group = groups[k];
        const float y = kGroupRowHeight * static_cast<float>(k);
        // Group 20, for example, is labelled 11 and 20.
        column->addChild(groupDigits(group - kGroupSpan, kGroupFirstX, y + kGroupLabelY));
        column->addChild(groupDigits(group, kGroupLastX, y + kGroupLabelY));
        column->addChild(pictureAt(kGroupDash, kGroupDashX, y + kGroupLabelY));
        column->addChild(pictureAt(kGroupZone, kGroupZoneX, y + kGroupLabelY));

        eng::MenuItemImage* button = eng::MenuItemImage::create(kGroupButtonNormal, kGroupButtonSelected);
        button->setTarget(owner, &LoginLayer::serverAreaSelection);
        button->setAnchorPoint(Point(0, 0));
        button->setPosition(0, y + kGroupButtonY);
        // The tag is how serverAreaSelection can tell which group was pressed.
        button->setTag(group);
        // Highlights the topmost group at the start. This does not fill the server area, so the
        // caller should show that same group to keep the two in step.
        if (k + 1 == groups.size()) button->selected();
        buttons->addChild(button);

        eng::Sprite* divider = eng::Sprite::create(kGroupDivider);
        divider->setAnchorPoint(Point(0, 0));
        divider->setPosition(0, y + kGroupDividerY);
        column->addChild(divider);
    }
    column->addChild(buttons);

    MyScrollView* view = MyScrollView::create(kGroupView, column);
    view->setDirection(kMyScrollViewDirectionVertical);
    view->setDelegate(owner);
    view->setPosition(kGroupViewAt);
    // Lines up the column's top with the view's top, whatever its height: 3 groups give 690 - 240
    // = 450, and 10 groups give 690 - 800 = -110.
    view->setContentOffset(Point(0, kGroupView.height - height));
    baseMap->addChild(view);
}

// Rebuilds the server area from scratch, walking the whole list and giving a row to each entry of
// the group.
void LoginServerChoicePanel::showGroup(LoginLayer* owner, const eng::Array* serverList, int group) {
    eng::Node* baseMap = getChildByTag(kBaseMapTag);
    eng::Node* area = baseMap ? baseMap->getChildByTag(LoginLayer::kServerAreaTag) : nullptr;
    // Returns before anything is cleared, so a call without a list leaves the rows already shown,
    // and a call before fill does nothing.
    if (!area || !serverList) return;
    // Drops the previous group's labels, pictures and menu together; otherwise the new rows would
    // pile up on them.
    area->removeAllChildren();
    MyMenu* rows = MyMenu::create();
    rows->setPosition(0, 0);
    float y = kServerRowTop;
    // The index is unsigned, so it is tested before being decreased: a count of 3 visits 2, 1, 0,
    // and an empty list ends at once.
    for (std::size_t i = serverList->count(); i-- > 0;) {
        const auto* entry = serverList->at<eng::Dictionary>(i);
        // Skipped entries leave no gap, since y moves only after a row has been placed.
        if (!entry || entry->intForKey("group") != group) continue;
        const int statement = entry->intForKey("statement");
        // A server in any other state still gets its row, only without a state picture.
        if (statement == ServerListReading::kStatementNew || statement == ServerListReading::kStatementBusy ||
            statement == ServerListReading::kStatementFull) {
            area->addChild(pictureAt(numberedName(kServerStatePicture, statement).c_str(), kServerStateAt.x,
                                     y + kServerStateAt.y));
        }
        const std::string name = entry->stringForKey("name");
        eng::LabelTTF* label = eng::LabelTTF::create(name, "Arial", kServerRowNameSize);
        label->setColor(kServerRowNameColour);
        label->setPosition(ZCPP(kServerRowNameAt.x, y + kServerRowNameAt.y, kServerRowNameSize, name));
        area->addChild(label);

        eng::MenuItemImage* pick = eng::MenuItemImage::create(kServerRowNormal, kServerRowSelected);
        pick->setTarget(owner, &LoginLayer::zoneMenuCloseCallback);
        pick->setAnchorPoint(Point(0, 0));
        pick->setPosition(kServerRowButtonX, y);
        // The tag is the index in the full server list, not the row on screen: if entries 10 to 19
        // form the group, the top row carries 19.
        pick->setTag(static_cast<int>(i));
        rows->addChild(pick);
        y -= kServerRowStep;
    }
    area->addChild(rows);
}
