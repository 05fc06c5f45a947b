/*
 * Runs the friends screen: three tabs share one host layer, which is emptied and refilled for each
 * usable list reply. A tab press sends a request, and friendsOrApplyCallBack picks the list by the
 * key it finds in the reply, then builds the view, arrows and rows. A row button carries its row
 * number or id in its tag; the handler keeps the id in a member, sends it, and the reply's handler
 * reads that member, not the reply. rowData_ holds copies of the friend or application rows, so
 * that a removed row can be dropped and the list rebuilt without another request.
 */
#include "Player/Friends.h"

#include <algorithm>
#include <vector>

#include "Frame/GlobalHelpers.h"
#include "Frame/GlobalNodeHelpers.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/RequestParam.h"
#include "Frame/UserInfo.h"
#include "Other/InfoScrollbar.h"
#include "Other/Layout.h"
#include "Other/MyMenu.h"
#include "Other/MyScrollView.h"
#include "Other/WarnBox.h"
#include "Player/FriendRules.h"
#include "Player/SendMail.h"
#include "Other/ScreenExits.h"
#include "Player/SocialScreenParts.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/LabelTTF.h"

namespace {

// ---- Layout ----
const char* const kBackground = "InterfaceUI/ControlPic/InterfaceBg1.png";
const char* const kTitle = "InterfaceUI/SettingPic/FriendsPic/FriendsTitle.png";
const std::vector<layout::Row> kPictures = {
    layout::picture("InterfaceUI/ControlPic/line2.png", {320, 785}).inDesign(),
    layout::picture("InterfaceUI/SettingPic/FriendsPic/friendMun.png", {320, 53}, 4).inDesign(),
};
const std::vector<layout::Row> kClose = {
    layout::button("InterfaceUI/ControlPic/Close0.png", "InterfaceUI/ControlPic/Close1.png", {600, 921}).inDesign(),
};
// Each button carries its tab's tag, by which tab() finds it and SendToServer chooses the request.
const std::vector<layout::Row> kTabs = {
    layout::button("InterfaceUI/SettingPic/FriendsPic/FriendList0.png", "InterfaceUI/SettingPic/FriendsPic/FriendList1.png",
                   {140, 803}, 0, Friends::kFriendListTab).inDesign(),
    layout::button("InterfaceUI/SettingPic/FriendsPic/AddFriend0.png", "InterfaceUI/SettingPic/FriendsPic/AddFriend1.png",
                   {320, 803}, 0, Friends::kAddFriendsTab).inDesign(),
    layout::button("InterfaceUI/SettingPic/FriendsPic/ApplyNotify0.png", "InterfaceUI/SettingPic/FriendsPic/ApplyNotify1.png",
                   {500, 803}, 0, Friends::kApplicationsTab).inDesign(),
};
constexpr int kCloseZ = 5, kStripZ = 1, kTabsZ = 1, kHostZ = 1, kCountZ = 5, kNoticeZ = 99;
constexpr int kStripPriority = -2;
constexpr float kBottomStrip = 115.2f, kTopStrip = 153.6f;
const eng::Point kCountAt{370, 53};
constexpr float kCountFont = 26;

// The list: its view, arrows and the add tab's search row.
const eng::Point kViewAt{35, 100};
constexpr int kArrowZ = 2, kViewZ = 1;
const char* const kUpArrow = "InterfaceUI/ControlPic/UpArrow.png";
const char* const kDownArrow = "InterfaceUI/ControlPic/DownArrow.png";
// The add tab has its search row at y 740, so its up arrow sits below that, at 680.
const eng::Point kTallUpArrow{320, 765}, kShortUpArrow{320, 680}, kDownArrowAt{320, 80};
// These are positions in kSearchRow, used to fetch the placed nodes; a new or moved row there
// needs the same change here.
enum SearchRow { kSearchButtonRow, kRefreshButtonRow, kInputBoxRow };
const std::vector<layout::Row> kSearchRow = {
    layout::button("InterfaceUI/SettingPic/FriendsPic/Search0.png", "InterfaceUI/SettingPic/FriendsPic/Search1.png",
                   {450, 740}).inDesign(),
    layout::button("InterfaceUI/ControlPic/Refresh0.png", "InterfaceUI/ControlPic/Refresh1.png", {547.5f, 740}).inDesign(),
    layout::picture("InterfaceUI/SettingPic/FriendsPic/InputBox.png", {320, 740}).inDesign(),
};
const eng::Size kSearchBoxSize{300, 55};
const eng::Point kSearchBoxAt{360, 740};
constexpr int kSearchBoxZ = 1;

// One row of a list (points inside the list's content, above the row's base y).
const char* const kStripe = "InterfaceUI/TitlePic/RegalStripe.png";
const char* const kHead = "OtherPic/CardsHeadPic/h%d.pvr.ccz";
const char* const kHeadBox = "InterfaceUI/ControlPic/RichListBox1.png";
const char* const kNamePlate = "InterfaceUI/ControlPic/nameBg.png";
const char* const kLevelPlate = "InterfaceUI/ControlPic/lvBg.png";
const eng::Point kStripeAt{155, 20}, kHeadAt{39, 15}, kHeadBoxAt{25, 0};
constexpr float kHeadScale = 0.8f;
const eng::Color3B kOfflineTint{148, 148, 148};
constexpr float kNameAboveBottom = 5, kLevelInset = 25;
constexpr float kNameFont = 22, kLevelFont = 21, kStatFont = 25;
const eng::Point kWinRateAt{360, 70}, kRankingAt{180, 70};
constexpr float kButtonsY = 30, kFirstButtonX = 360, kSecondButtonX = 460;
constexpr int kButtonZ = 1;
struct RowButton {
    const char* normal;
    const char* pressed;
};
const RowButton kLetterButton{"InterfaceUI/SettingPic/FriendsPic/PrivateLetter0.png",
                              "InterfaceUI/SettingPic/FriendsPic/PrivateLetter1.png"};
const RowButton kDeleteButton{"InterfaceUI/SettingPic/FriendsPic/Delete0.png", "InterfaceUI/SettingPic/FriendsPic/Delete1.png"};
const RowButton kConcurButton{"InterfaceUI/SettingPic/FriendsPic/Concur0.png", "InterfaceUI/SettingPic/FriendsPic/Concur1.png"};
const RowButton kAddButton{"InterfaceUI/SettingPic/FriendsPic/Add0.png", "InterfaceUI/SettingPic/FriendsPic/Add1.png"};
const eng::Color3B kSentTint{102, 102, 102};

// ---- Texts ----
const char* const kNobodyFound = "搜索不到该字段玩家，重新输入吧";
const char* const kConfirmDelete = "确定要删除该好友吗?";
const char* const kDeleted = "您好友已删除";
const char* const kAtCap = "已达好友上限，请先升级玩家等级！";
const char* const kDone = "操作成功!";
const char* const kApplied = "好友请求以发送,等待对方确认!";
const char* const kNoName = "请输入您要添加的好友名称!";

// Indexed by FriendRules::Mode, so the order must stay friend list, applications, add tab.
const char* const kListKeys[] = {"buddies", "appliers", "gus"};

// Reads back what a row button stands for: a row number, a user id, or a signed application id. A
// sender that is not a node reads as 0.
int senderTag(eng::Object* sender) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    return node ? node->getTag() : 0;
}

std::string percentText(const eng::Object* rate) { return "胜率 : " + eng::readString(rate) + "%"; }
}  // namespace

eng::Scene* Friends::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (Friends* layer = create()) scene->addChild(layer);
    return scene;
}

Friends* Friends::create() { return eng::makeAutoreleased<Friends>(); }

Friends::~Friends() {
    ScreenRegistry::leave(listener()->registry.friends, this);
    listener()->removeTexturesScheduler();
}

bool Friends::init() {
    if (!eng::Layer::init()) return false;
    // Made before the first request, because the list reply's handler empties it without a null
    // check.
    rowData_.reset(eng::Array::create());
    listener()->registry.coinAnGoldLayer = nullptr;
    InfoScrollbar::addTo(this, kNoticeZ);
    global_createBg_title(this, kBackground, kTitle);
    layout::place(this, kPictures);
    const layout::Placed close = layout::place(this, kClose, layout::MenuPlacement(kCloseZ));
    close.get<eng::MenuItem>(0)->setCallback(eng::bindWeak(this, &Friends::closeButtonAfter));
    addStrips();
    addTabs();

    listHost_ = eng::Layer::create();
    listHost_->setPosition(0, 0);
    addChild(listHost_, kHostZ);

    // Only a single pending application opens on its tab.
    currentTab_ = UserInfo::shareSingleton()->friendsRequestNum == 1 ? kApplicationsTab : kFriendListTab;
    // No press has happened yet, so the opening tab is given its selected look by hand.
    if (eng::MenuItem* shown = tab(currentTab_)) shown->selected();
    // The host layer has to exist by now, since the reply's handler clears it unchecked. The count
    // label made below is tested in showCount.
    SendToServer(currentTab_);

    countLabel_ = eng::LabelTTF::create("", "Arial", kCountFont);
    countLabel_->setColor(socialparts::kTextColour);
    countLabel_->setPosition(layout::designPoint(kCountAt));
    addChild(countLabel_, kCountZ);
    return true;
}

void Friends::addStrips() {
    const eng::Size window = eng::Director::instance().winSize();
    // Both strips are buttons built from a size alone, as wide as the window, and a press on
    // either is only logged.
    eng::MenuItem* bottom = eng::MenuItem::createWithSize({window.width, kBottomStrip},
                                                          eng::bindWeak(this, &Friends::clickingBlankButtonAfter));
    bottom->setAnchorPoint(eng::Point(0, 0));
    bottom->setPosition(0, 0);
    eng::MenuItem* top = eng::MenuItem::createWithSize({window.width, kTopStrip},
                                                       eng::bindWeak(this, &Friends::clickingBlankButtonAfter));
    // Anchored by its top left corner, so it hangs down from the window's upper edge whatever the
    // window's height.
    top->setAnchorPoint(eng::Point(0, 1));
    top->setPosition(0, window.height);
    eng::Menu* strips = eng::Menu::create(bottom, top);
    strips->setPosition(0, 0);
    strips->setTouchPriority(kStripPriority);
    addChild(strips, kStripZ);
}

void Friends::addTabs() {
    const layout::Placed placed = layout::place(this, kTabs, layout::MenuPlacement(kTabsZ));
    tabs_ = placed.menu;
    for (eng::Node* node : placed.nodes) {
        // The three tabs share one handler, which tells them apart by tag.
        if (auto* item = dynamic_cast<eng::MenuItem*>(node)) item->setCallback(eng::bindWeak(this, &Friends::requestData));
    }
}

eng::MenuItem* Friends::tab(int tag) const {
    return tabs_ ? dynamic_cast<eng::MenuItem*>(tabs_->getChildByTag(tag)) : nullptr;
}

eng::EditBox* Friends::searchBox() const {
    return listHost_ ? dynamic_cast<eng::EditBox*>(listHost_->getChildByTag(kSearchBoxTag)) : nullptr;
}

eng::MenuItem* Friends::rowButton(int tag) const {
    if (!listContainer_) return nullptr;
    // Each row button sits in a MyMenu of its own, so the search goes one level below the
    // container and passes over the sprites and labels. It gives the first button with the tag, or
    // null once the list no longer has one.
    for (eng::Node* child : listContainer_->getChildren()) {
        if (!dynamic_cast<MyMenu*>(child)) continue;
        if (auto* item = dynamic_cast<eng::MenuItem*>(child->getChildByTag(tag))) return item;
    }
    return nullptr;
}

int Friends::rowCount(int mode) const {
    switch (mode) {
        case FriendRules::kFriendList: return friendRows_;
        case FriendRules::kApplications: return applierRows_;
        default: return searchRows_;
    }
}

// ---- Requests ----

void Friends::sendRegistered(const char* tag, bool post, const std::string& body) {
    // Set before the request goes out, so the registry already names this screen by then. The
    // requests of this screen go through here for that reason; the destructor takes the entry out
    // again.
    listener()->registry.friends = this;
    screenexits::sendToGameServer(tag, post, body);
}

void Friends::SendToServer(int tabTag) {
    // The add tab asks with the search tag and no keyword, not as a post. The same tag posted with
    // a keyword is a search by name, sent by clickingAddFriendButtonAfter.
    if (tabTag == kAddFriendsTab) {
        sendRegistered(kSearchTag, false);
        return;
    }
    RequestParam params;
    // One request serves two lists: "1" asks for the applications, "0" for the friends.
    params.addParam("ifApprove", tabTag == kApplicationsTab ? "1" : "0");
    sendRegistered(kListTag, true, params.toString("&"));
}

void Friends::requestData(eng::Object* sender) {
    auto* item = dynamic_cast<eng::MenuItem*>(sender);
    if (!item) return;
    // Comes before the return below, so that pressing the current tab again leaves it looking
    // selected.
    item->selected();
    if (item->getTag() == currentTab_) return;
    // The old tab must be looked up before currentTab_ changes, or the new one would lose its
    // selected look.
    if (eng::MenuItem* previous = tab(currentTab_)) previous->unselected();
    currentTab_ = item->getTag();
    SendToServer(currentTab_);
}

// ---- Lists ----

void Friends::friendsOrApplyCallBack(eng::Dictionary* reply) {
    int mode = -1;
    eng::Array* rows = nullptr;
    // The reply's own key decides the mode, not currentTab_. The first key that holds an array
    // wins, and a null reply skips the loop and leaves mode at -1.
    for (int m = FriendRules::kFriendList; m <= FriendRules::kAddFriends && reply; ++m) {
        if ((rows = reply->get<eng::Array>(kListKeys[m]))) {
            mode = m;
            break;
        }
    }
    // Returns before anything is removed, so an unusable reply leaves the list on show as it was.
    if (mode < 0) {
        eng::log("好友: 列表回复没有 buddies, appliers 或 gus, 列表不变");
        return;
    }
    // Takes away the view, both arrows and the search row together. The two pointers below are
    // cleared with it because they would otherwise name removed nodes.
    listHost_->removeAllChildren();
    listView_ = nullptr;
    listContainer_ = nullptr;
    // Stays empty for the add tab, whose rows are not stored.
    rowData_->removeAllObjects();

    // A reply without these keys keeps the counts known so far.
    if (reply->hasKey("friendCount")) friendCount_ = socialparts::replyInt(reply, "friendCount", friendCount_, "好友");
    if (reply->hasKey("friendCaps")) friendCaps_ = socialparts::replyInt(reply, "friendCaps", friendCaps_, "好友");
    showCount();
    UserInfo* player = UserInfo::shareSingleton();
    // Needs the friend count just read above; called earlier it would judge by the old one.
    if (FriendRules::markFriendsTask(player->taskStatus.get(), player->curTask, friendCount_))
        eng::log("好友: 好友满 %d 人, 新手任务 4 完成", FriendRules::kFriendsForTask);

    listContainer_ = eng::Layer::create();
    listContainer_->setAnchorPoint(eng::Point(0, 0));
    listContainer_->setPosition(0, 0);
    listView_ = MyScrollView::create(FriendRules::viewSize(mode), listContainer_);
    listView_->setDirection(kMyScrollViewDirectionVertical);
    listView_->setBounceable(false);
    listView_->setDelegate(this);
    listView_->setPosition(layout::designPoint(kViewAt));
    listHost_->addChild(listView_, kViewZ);
    // Tells createOrUpdateSidleLayer to set the starting offset once; rebuilds after a removal
    // leave it false and keep the scroll position.
    freshList_ = true;

    addArrows(mode == FriendRules::kAddFriends ? kShortUpArrow : kTallUpArrow, kDownArrowAt);
    if (mode == FriendRules::kAddFriends) {
        addSearchRow();
        if (rows->empty()) listener()->addPopBox(kNobodyFound);
    }
    createOrUpdateSidleLayer(mode, rows, true);
}

void Friends::addArrows(const eng::Point& up, const eng::Point& down) {
    eng::Sprite* upArrow = eng::Sprite::create(kUpArrow);
    upArrow->setPosition(layout::designPoint(up));
    // Both arrows start hidden, and scrollViewMoveOver shows or hides them by the offset.
    upArrow->setVisible(false);
    listHost_->addChild(upArrow, kArrowZ, kUpArrowTag);
    eng::Sprite* downArrow = eng::Sprite::create(kDownArrow);
    downArrow->setPosition(layout::designPoint(down));
    downArrow->setVisible(false);
    listHost_->addChild(downArrow, kArrowZ, kDownArrowTag);
}

void Friends::addSearchRow() {
    const layout::Placed placed = layout::place(listHost_, kSearchRow);
    placed.get<eng::MenuItem>(kSearchButtonRow)->setCallback(eng::bindWeak(this, &Friends::clickingAddFriendButtonAfter));
    placed.get<eng::MenuItem>(kRefreshButtonRow)->setCallback(eng::bindWeak(this, &Friends::clickRefreshAfter));
    // A new box is made with each add-tab list, so the text typed for a search does not carry over
    // to its results.
    eng::EditBox* box = eng::EditBox::create(kSearchBoxSize);
    box->setPosition(layout::designPoint(kSearchBoxAt));
    listHost_->addChild(box, kSearchBoxZ, kSearchBoxTag);
}

// Fills the present view with one list's rows, both for a new reply and after a removal. It needs
// the view and container made by friendsOrApplyCallBack. With store set, the rows are also copied
// into rowData_; a null array counts as no rows.
void Friends::createOrUpdateSidleLayer(int mode, eng::Array* rows, bool store) {
    if (!listView_ || !listContainer_) {
        eng::log("好友: 没有列表可建");
        return;
    }
    listContainer_->removeAllChildren();
    const int n = rows ? static_cast<int>(rows->count()) : 0;
    // The count is kept per mode and the mode remembered, because scrollViewMoveOver needs the row
    // count of the list on show long after this call.
    if (mode == FriendRules::kFriendList) friendRows_ = n;
    else if (mode == FriendRules::kApplications) applierRows_ = n;
    else searchRows_ = n;
    listMode_ = mode;
    // The height follows the row count, 450 for three rows, and is set before the starting offset,
    // which is worked out from the same count.
    listView_->setContentSize({FriendRules::kListWidth, FriendRules::kRowHeight * static_cast<float>(n)});
    listView_->setViewSize(FriendRules::viewSize(mode));
    listView_->updateInset();
    // A new list starts with its first row at the top; a rebuilt one stays where it was.
    if (freshList_) listView_->setContentOffset(FriendRules::startOffset(mode, n), false);
    freshList_ = false;

    // The rows of a rebuilt list are those on show: copy them before the list is refilled.
    eng::RefPtr<eng::Array> shown(rows);
    for (int k = 0; k < n; ++k) {
        const auto* row = dynamic_cast<const eng::Dictionary*>(shown->objectAtIndex(static_cast<std::size_t>(k)));
        if (!row) {
            eng::log("好友: 第 %d 行不是玩家记录, 略过", k + 1);
            // The skipped row still counts in n, so its place stays blank and the other rows keep
            // theirs.
            continue;
        }
        addRow(mode, row, k, n);
    }
    // A caller that passes rowData_ itself must pass store as false: shown is a second reference
    // to the same array, and the loop would add to the very list it walks. Add-tab rows are left
    // out, since nothing removes them later.
    if (store && mode != FriendRules::kAddFriends) {
        for (const auto& item : *shown) {
            if (auto* row = dynamic_cast<eng::Dictionary*>(item.get())) rowData_->addObject(copyOtherDic(row));
        }
    }
    // Runs after a decision as well as after a reply, so the pending number follows the list. init
    // reads it the next time to choose the opening tab.
    if (mode == FriendRules::kApplications) UserInfo::shareSingleton()->friendsRequestNum = n;
}

void Friends::addRow(int mode, const eng::Dictionary* row, int k, int n) {
    // Added to each node's place within the row. For the first of three rows y is 310, so the head
    // goes to (39, 325) and the buttons to y 340.
    const float y = FriendRules::rowY(k, n);
    const eng::Point base{0, y};
    eng::Sprite* stripe = eng::Sprite::create(kStripe);
    stripe->setAnchorPoint(eng::Point(0, 0));
    stripe->setPosition(kStripeAt + base);
    listContainer_->addChild(stripe);

    eng::Sprite* head = eng::Sprite::create(numberedName(kHead, row->intForKey("head")));
    head->setAnchorPoint(eng::Point(0, 0));
    head->setScale(kHeadScale);
    head->setPosition(kHeadAt + base);
    // A player with status 0 gets a greyed head.
    if (row->intForKey("status") == 0) head->setColor(kOfflineTint);
    listContainer_->addChild(head);

    eng::Sprite* box = eng::Sprite::create(kHeadBox);
    box->setAnchorPoint(eng::Point(0, 0));
    box->setPosition(kHeadBoxAt + base);
    listContainer_->addChild(box);
    const eng::Size boxSize = box->getContentSize();
    // Name and level are placed from the box picture's real size. For a box 100 wide the name is
    // centred at x 25 + 50 = 75, and the level plate at x 25 + 100 - 25 = 100.
    const eng::Point nameAt = kHeadBoxAt + base + eng::Point(boxSize.width / 2, kNameAboveBottom);
    eng::Sprite* namePlate = eng::Sprite::create(kNamePlate);
    namePlate->setPosition(nameAt);
    listContainer_->addChild(namePlate);
    eng::LabelTTF* name = eng::LabelTTF::create(row->stringForKey("name"), "Arial", kNameFont);
    name->setPosition(nameAt);
    listContainer_->addChild(name);
    const eng::Point levelAt = kHeadBoxAt + base + eng::Point(boxSize.width - kLevelInset, boxSize.height - kLevelInset);
    eng::Sprite* levelPlate = eng::Sprite::create(kLevelPlate);
    levelPlate->setPosition(levelAt);
    listContainer_->addChild(levelPlate);
    eng::LabelTTF* level = eng::LabelTTF::create(std::to_string(row->intForKey("level")), "Arial", kLevelFont);
    level->setPosition(levelAt);
    listContainer_->addChild(level);

    const char* font = mode == FriendRules::kFriendList ? "" : "Arial";
    eng::LabelTTF* rate = eng::LabelTTF::create(percentText(row->objectForKey("winRate")), font, kStatFont);
    eng::LabelTTF* ranking =
        eng::LabelTTF::create("排名 : " + std::to_string(row->intForKey("pvpRanking")), font, kStatFont);
    rate->setPosition(kWinRateAt + base);
    ranking->setPosition(kRankingAt + base);
    for (eng::LabelTTF* label : {rate, ranking}) {
        label->setAnchorPoint(eng::Point(0, 0));
        label->setColor(socialparts::kTextColour);
        listContainer_->addChild(label);
    }

    // Puts each button into its own menu at (0, 0), so the button's position is in container
    // coordinates. rowButton relies on this nesting to find it again.
    const auto button = [&](const RowButton& look, float x, int tag, void (Friends::*action)(eng::Object*)) {
        auto* item = eng::MenuItemImage::create(look.normal, look.pressed, eng::bindWeak(this, action));
        item->setPosition(x, y + kButtonsY);
        item->setTag(tag);
        MyMenu* menu = MyMenu::create(item);
        menu->setPosition(0, 0);
        listContainer_->addChild(menu, kButtonZ);
    };
    // The friend and add lists act on userId, the applications on id. The reply handlers pass the
    // same key to removeFirstRow, so the two must not be swapped.
    const int userId = row->intForKey("userId");
    const int id = row->intForKey("id");
    switch (mode) {
        case FriendRules::kFriendList:
            // This tag is the row's index, which SendPrivateLetter uses to read rowData_. A
            // rebuild after a removal renumbers it.
            button(kLetterButton, kFirstButtonX, k, &Friends::SendPrivateLetter);
            button(kDeleteButton, kSecondButtonX, userId, &Friends::clickingDeleteFriendButtonAfter);
            break;
        case FriendRules::kApplications:
            button(kConcurButton, kFirstButtonX, id, &Friends::clickingConcurOrRefuseButtonAfter);
            // The sign tells the shared handler what was pressed: application 42 is accepted by
            // tag 42 and refused by tag -42. This needs ids above 0, as a zero has no sign.
            button(kDeleteButton, kSecondButtonX, -id, &Friends::clickingConcurOrRefuseButtonAfter);
            break;
        default: button(kAddButton, kSecondButtonX, userId, &Friends::addFriendSendRequest); break;
    }
}

void Friends::showCount() {
    if (countLabel_) countLabel_->setString(std::to_string(friendCount_) + "/" + std::to_string(friendCaps_));
}

void Friends::scrollViewMoveOver(MyScrollView* view) {
    // Ignores a view that is no longer the one on show, whose offset would not fit the current row
    // count.
    if (view != listView_ || !listHost_) return;
    const float y = view->getContentOffset().y;
    if (eng::Node* up = listHost_->getChildByTag(kUpArrowTag)) up->setVisible(FriendRules::upArrowShown(y, rowCount(listMode_)));
    if (eng::Node* down = listHost_->getChildByTag(kDownArrowTag)) down->setVisible(FriendRules::downArrowShown(y));
}

// Removes the first row on show whose key holds the value; false when none does.
bool Friends::removeFirstRow(const char* key, int value) {
    for (std::size_t i = 0; i < rowData_->count(); ++i) {
        const auto* row = dynamic_cast<const eng::Dictionary*>(rowData_->objectAtIndex(i));
        if (row && row->intForKey(key) == value) {
            // Returns straight after the removal, as the later rows have moved down one index and
            // the loop must not go on.
            rowData_->removeObjectAtIndex(i);
            return true;
        }
    }
    return false;
}

// ---- Friend list ----

void Friends::SendPrivateLetter(eng::Object* sender) {
    const int k = senderTag(sender);
    // A negative number is caught before the cast, which would turn it into a huge index.
    const auto* row = k < 0 ? nullptr : dynamic_cast<const eng::Dictionary*>(rowData_->objectAtIndex(static_cast<std::size_t>(k)));
    if (!row) {
        eng::log("好友: 第 %d 位好友不在列表中", k);
        return;
    }
    if (SendMail* composer = SendMail::create(row->stringForKey("name"))) {
        composer->setPosition(0, 0);
        addChild(composer, kComposerZ);
    }
}

void Friends::clickingDeleteFriendButtonAfter(eng::Object* sender) {
    // Kept now because deleteFriendRequest runs later, with the confirm box's control as its
    // sender and not the row's button.
    deletingUserId_ = senderTag(sender);
    listener()->addWarnBox(kConfirmDelete, eng::bindWeak(this, &Friends::deleteFriendRequest));
}

void Friends::deleteFriendRequest(eng::Object* sender) {
    WarnBox::closeHolding(sender);
    RequestParam params;
    params.addParam("id", std::to_string(deletingUserId_));
    sendRegistered(kDeleteTag, true, params.toString("&"));
}

void Friends::deleteFriendCallBack(eng::Dictionary*) {
    listener()->addPopBox(kDeleted);
    // The reply is not read; the friend is known only from deletingUserId_. If the row is gone,
    // the count is left alone too.
    if (!removeFirstRow("userId", deletingUserId_)) {
        eng::log("好友: 已删除的好友 %d 不在列表中, 列表不变", deletingUserId_);
        return;
    }
    friendCount_ = std::max(0, friendCount_ - 1);
    showCount();
    // Passes rowData_ itself with store false, so the rows are redrawn from what is left and not
    // stored a second time.
    createOrUpdateSidleLayer(FriendRules::kFriendList, rowData_.get(), false);
}

// ---- Applications ----

void Friends::clickingConcurOrRefuseButtonAfter(eng::Object* sender) {
    decisionId_ = senderTag(sender);
    RequestParam params;
    if (decisionId_ < 0) {
        params.addParam("buddyId", std::to_string(-decisionId_));
        params.addParam("flag", "0");
    } else {
        // Only accepting is checked against the cap; a refusal adds no friend and goes out even
        // when the list is full.
        if (FriendRules::atCap(friendCount_, friendCaps_)) {
            listener()->addPopBox(kAtCap);
            return;
        }
        params.addParam("buddyId", std::to_string(decisionId_));
        params.addParam("flag", "1");
    }
    sendRegistered(kApproveTag, true, params.toString("&"));
}

void Friends::ConcurOrRefuseCallBack(eng::Dictionary*) {
    listener()->addPopBox(kDone);
    // Reads the decision back from the sign of the stored tag: -42 means application 42 was
    // refused, so the row goes but the friend count stays.
    const bool accepted = decisionId_ > 0;
    const int id = accepted ? decisionId_ : -decisionId_;
    if (!removeFirstRow("id", id)) {
        eng::log("好友: 申请 %d 不在列表中, 列表不变", id);
        return;
    }
    if (accepted) ++friendCount_;
    showCount();
    // Also lowers the pending number in UserInfo, which is set from the rows that remain.
    createOrUpdateSidleLayer(FriendRules::kApplications, rowData_.get(), false);
}

// ---- Adding ----

void Friends::addFriendSendRequest(eng::Object* sender) {
    pressedAddTag_ = senderTag(sender);
    // The limit is tested when the button is pressed, so at the cap no request is sent and the
    // button stays usable.
    if (FriendRules::atCap(friendCount_, friendCaps_)) {
        listener()->addPopBox(kAtCap);
        return;
    }
    RequestParam params;
    params.addParam("userId", std::to_string(pressedAddTag_));
    sendRegistered(kApplyTag, true, params.toString("&"));
}

void Friends::AddFriendCallBack(eng::Dictionary*) {
    // The button is found again by its user id because the list may have been replaced since the
    // press. It is greyed and disabled in place, without a rebuild, as rowData_ holds no add-tab
    // rows. The friend count does not change, since the other player has yet to agree.
    if (eng::MenuItem* pressed = rowButton(pressedAddTag_)) {
        pressed->setEnabled(false);
        pressed->setColor(kSentTint);
    } else {
        eng::log("好友: 添加按钮 %d 已不在列表中", pressedAddTag_);
    }
    listener()->addPopBox(kApplied);
    if (eng::EditBox* box = searchBox()) box->setText("");
    else eng::log("好友: 搜索框已不在");
}

void Friends::clickingAddFriendButtonAfter(eng::Object*) {
    eng::EditBox* box = searchBox();
    // A missing box reads as an empty keyword and ends in the same notice as an empty one, with
    // nothing sent.
    searchKeyword_ = box ? box->getText() : std::string();
    if (searchKeyword_.empty()) {
        listener()->addPopBox(kNoName);
        return;
    }
    RequestParam params;
    params.addParam("keyword", searchKeyword_);
    sendRegistered(kSearchTag, true, params.toString("&"));
}

// Asks for the list without a keyword, whatever the search box holds.
void Friends::clickRefreshAfter(eng::Object*) { SendToServer(kAddFriendsTab); }

void Friends::clickingBlankButtonAfter(eng::Object*) { eng::log("好友: 空白处"); }

void Friends::closeButtonAfter(eng::Object* sender) {
    // Disabled first, so that a second press cannot start the exit again.
    if (auto* item = dynamic_cast<eng::MenuItem*>(sender)) item->setEnabled(false);
    screenexits::backToBoard();
    // Goes through the UserInfo singleton, so no member of this screen is touched after the exit
    // has begun.
    UserInfo::shareSingleton()->returnToMap = 0;
}
