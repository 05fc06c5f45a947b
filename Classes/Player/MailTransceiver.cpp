/*
 * Runs the mail screen: three boxes with unread badges, a paged list with tick boxes, and the
 * reader and composer opened over it. init builds the nodes and asks for the unread counts; their
 * reply picks the box and asks for its first page, and the page reply fills pageMails_ and
 * rebuilds the list. Row buttons, tick boxes and icons are tied to pageMails_ by index through
 * their tags, and readIndex_ names the record that the reader's buttons and replies work on.
 * Requests go out through sendRegistered, which first enters this screen in the registry.
 */
#include "Player/MailTransceiver.h"

#include <algorithm>
#include <vector>

#include "Frame/GlobalNodeHelpers.h"
#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Frame/UserInfo.h"
#include "Other/GainBoxLayer.h"
#include "Other/InfoScrollbar.h"
#include "Other/Layout.h"
#include "Other/MyMenu.h"
#include "Other/MyMenu2.h"
#include "Other/MyScrollView.h"
#include "Player/MailReadPanel.h"
#include "Player/SendMail.h"
#include "Other/ScreenExits.h"
#include "Player/SocialScreenParts.h"
#include "engine/base/Log.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {

// ---- Layout ----
const char* const kBackground = "InterfaceUI/ControlPic/InterfaceBg1.png";
const char* const kTitle = "InterfaceUI/SettingPic/MailPic/MailTitle.png";
const std::vector<layout::Row> kClose = {
    layout::button("InterfaceUI/ControlPic/Close0.png", "InterfaceUI/ControlPic/Close1.png", {600, 921}, 0,
                   MailTransceiver::kCloseTag).inDesign(),
};
// Each tab's tag is its MailType, so a tapped tab gives the box directly and tab finds the button
// for a box.
const std::vector<layout::Row> kTabs = {
    layout::button("InterfaceUI/SettingPic/MailPic/PersonalMail0.png", "InterfaceUI/SettingPic/MailPic/PersonalMail1.png",
                   {120, 803}, 0, MailRules::kPersonal).inDesign(),
    layout::button("InterfaceUI/SettingPic/MailPic/SystemMail0.png", "InterfaceUI/SettingPic/MailPic/SystemMail1.png",
                   {320, 803}, 0, MailRules::kSystem).inDesign(),
    layout::button("InterfaceUI/SettingPic/MailPic/rewardCentre0.png", "InterfaceUI/SettingPic/MailPic/rewardCentre1.png",
                   {520, 803}, 0, MailRules::kRewardCentre).inDesign(),
};
// Must keep the order of kPictures, since init picks the page number's plate by kPageBgRow.
enum PictureRow { kNavigationRow, kPageBgRow };
const std::vector<layout::Row> kPictures = {
    layout::picture("InterfaceUI/SettingPic/MailPic/NavigationBar.png", {320, 765}).inDesign(),
    layout::picture("InterfaceUI/SettingPic/MailPic/pageBg.png", {320, 60}).inDesign(),
};
enum BottomRow { kSelectAllRow, kSendMailRow, kDeleteRow, kLeftRow, kRightRow };
// The two page buttons have {0, 0} here and get their place from placePageButtons, once the
// plate's size is known. The handlers are chosen by tag, not by order.
const std::vector<layout::Row> kBottom = {
    layout::button("InterfaceUI/SettingPic/MailPic/SelectAll0.png", "InterfaceUI/SettingPic/MailPic/SelectAll1.png",
                   {140, 153.6f}, 0, MailTransceiver::kSelectAllTag).inDesign(),
    layout::button("InterfaceUI/SettingPic/MailPic/SendMail0.png", "InterfaceUI/SettingPic/MailPic/SendMail1.png",
                   {330, 153.6f}, 0, MailTransceiver::kSendMailTag).inDesign(),
    layout::button("InterfaceUI/SettingPic/MailPic/DeleteMore0.png", "InterfaceUI/SettingPic/MailPic/DeleteMore1.png",
                   {490, 153.6f}, 0, MailTransceiver::kDeleteTickedTag).inDesign(),
    layout::button("InterfaceUI/SettingPic/MailPic/Left0.png", "InterfaceUI/SettingPic/MailPic/Left1.png", {0, 0}, 0,
                   MailTransceiver::kPreviousTag),
    layout::button("InterfaceUI/SettingPic/MailPic/Right0.png", "InterfaceUI/SettingPic/MailPic/Right1.png", {0, 0}, 0,
                   MailTransceiver::kNextTag),
};
constexpr float kPageButtonGap = 20;
constexpr int kCloseZ = 5, kTabsZ = 1, kListZ = 1, kNoticeZ = 99;
constexpr float kPageFont = 30;
const char* const kBadge = "InterfaceUI/ControlPic/ActivityCircle.png";
constexpr float kBadgeBelowTop = 8, kBadgeFont = 22;

// The list: five rows of 96 between the bottom menu and the navigation bar.
const eng::Size kListView{640, 480};
const eng::Point kListAt{0, 252};
constexpr int kCheckPriority = -3;
const char* const kStripe = "InterfaceUI/SettingPic/MailPic/Stripe0.png";
const char* const kCheckOff = "InterfaceUI/SettingPic/MailPic/Choose0.png";
const char* const kCheckOn = "InterfaceUI/SettingPic/MailPic/Choose1.png";
const char* const kUnread = "InterfaceUI/SettingPic/MailPic/MailUnread.png";
const char* const kRead = "InterfaceUI/SettingPic/MailPic/MailRead.png";
const eng::Rect kReadRect{0, 0, 30, 53};
const char* const kRowLine = "InterfaceUI/SettingPic/MailPic/line.png";
// Offsets inside one row; addRow adds the row's own base to them.
const eng::Point kStripeAt{-5, 0}, kCheckAt{76.8f, 50}, kIconAt{569.6f, 50}, kLineAt{320, 5};
struct RowText {
    const char* key;
    float size;
    eng::Size box;
    eng::Point at;
};
// Each key is read from the page's record, so a new column also needs its key copied in
// addMailRow.
const RowText kRowTexts[] = {
    {"sender", 28, {217.6f, 80}, {108.8f, -10}},
    {"title", 25, {190, 80}, {332.8f, 27}},
    {"time", 24, {147.2f, 80}, {512, 27}},
};

// ---- Texts ----
const char* const kNothingTicked = "请选择要删除的邮件!";
const char* const kDeleted = "邮件处理完毕!";
const char* const kApplied = "好友请求以发送,等待对方确认!";
constexpr int kRewardTitle = 7;

// A sender that is not a node gives -1, which record refuses as an index.
int senderTag(eng::Object* sender) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    return node ? node->getTag() : -1;
}

// Picks the picture and the tag of row k's icon; closing a mail or accepting its rewards finds the
// icon again by that tag. The tag bases must lie further apart than a page has rows, or one row's
// icon would be taken for another's.
eng::Sprite* rowIcon(const eng::Dictionary* mail, int k, int* tag) {
    const bool carriesRewards = mail->hasKey("isAccept");
    if (mail->intForKey("status") == 0) {
        *tag = k + (carriesRewards ? MailTransceiver::kUnreadRewardIcon : MailTransceiver::kUnreadIcon);
        return eng::Sprite::create(kUnread);
    }
    // A read mail gets its icon too, but it shows only while rewards wait. A hidden icon still
    // keeps its tag.
    eng::Sprite* icon = eng::Sprite::create(kRead);
    const bool waiting = carriesRewards && mail->intForKey("isAccept") == 0;
    *tag = k + (waiting ? MailTransceiver::kRewardWaitingIcon : MailTransceiver::kReadIcon);
    icon->setVisible(waiting);
    return icon;
}
}  // namespace

eng::Scene* MailTransceiver::scene() {
    eng::Scene* scene = eng::Scene::create();
    // If the layer can't be built, the caller still gets a scene, only an empty one.
    if (MailTransceiver* layer = create()) scene->addChild(layer);
    return scene;
}

MailTransceiver* MailTransceiver::create() { return eng::makeAutoreleased<MailTransceiver>(); }

// Takes back the registry entry made by sendRegistered, because a reply arriving later must not
// reach a destroyed screen.
MailTransceiver::~MailTransceiver() {
    ScreenRegistry::leave(listener()->registry.mailTransceiver, this);
    listener()->removeTexturesScheduler();
}

bool MailTransceiver::init() {
    if (!eng::Layer::init()) return false;
    // Made before any button exists, because record and setAllChecks use the array without testing
    // it for null.
    pageMails_.reset(eng::Array::create());
    listener()->registry.coinAnGoldLayer = nullptr;
    InfoScrollbar::addTo(this, kNoticeZ);
    global_createBg_title(this, kBackground, kTitle);
    const layout::Placed close = layout::place(this, kClose, layout::MenuPlacement(kCloseZ));
    close.get<eng::MenuItem>(0)->setCallback(eng::bindWeak(this, &MailTransceiver::closeButtonAfter));
    addTabs();
    const layout::Placed pictures = layout::place(this, kPictures);
    eng::Node* pageBg = pictures.at(kPageBgRow);
    // Shows 1/0 until the first page reply brings the real total.
    pageLabel_ = eng::LabelTTF::create(MailRules::pageText(1, 0), "Arial", kPageFont);
    pageLabel_->setPosition(pageBg->getContentSize().width / 2, pageBg->getContentSize().height / 2);
    pageBg->addChild(pageLabel_);
    addBottomMenu();
    placePageButtons(pageBg);

    // This layer lasts as long as the screen, while createMailList empties and refills it for each
    // page.
    listLayer_.reset(eng::Layer::create());
    listLayer_->setPosition(0, 0);
    addChild(listLayer_.get(), kListZ);
    // Comes last, because the reply writes to the tabs, the badges and the page label built above.
    mailUnreadQuantityRequest();
    return true;
}

void MailTransceiver::addTabs() {
    const layout::Placed placed = layout::place(this, kTabs, layout::MenuPlacement(kTabsZ));
    tabs_ = placed.menu;
    tabs_->setTag(kTabsMenuTag);
    for (eng::Node* node : placed.nodes) {
        if (auto* item = dynamic_cast<eng::MenuItem*>(node))
            item->setCallback(eng::bindWeak(this, &MailTransceiver::clickingPersonalOrSystemButtonAfter));
    }
    // The reward tab is lit until the unread counts arrive and decide which box to show.
    if (eng::MenuItem* reward = tab(MailRules::kRewardCentre)) reward->selected();
}

void MailTransceiver::addBottomMenu() {
    const layout::Placed placed = layout::place(this, kBottom);
    bottomMenu_ = placed.menu;
    bottomMenu_->setTag(kBottomMenuTag);
    for (eng::Node* node : placed.nodes) {
        auto* item = dynamic_cast<eng::MenuItem*>(node);
        if (!item) continue;
        // Select-all and delete share one handler with the tick boxes of the rows; it sorts them
        // by tag.
        if (item->getTag() == kSelectAllTag || item->getTag() == kDeleteTickedTag)
            item->setCallback(eng::bindWeak(this, &MailTransceiver::clickingChooseOrDeleteButtonAfter));
        else if (item->getTag() == kSendMailTag)
            item->setCallback(eng::bindWeak(this, &MailTransceiver::clickingSendMailButtonAfter));
        else
            item->setCallback(eng::bindWeak(this, &MailTransceiver::clickingRelatedPagesButtonAfter));
    }
}

// The page buttons stand 20 points beside the page number's plate, at its height.
void MailTransceiver::placePageButtons(const eng::Node* plate) {
    eng::MenuItem* left = bottomButton(kPreviousTag);
    eng::MenuItem* right = bottomButton(kNextTag);
    if (!left || !right) return;
    const eng::Point at = plate->getPosition();
    const float half = plate->getContentSize().width / 2;
    // Positions are the buttons' middles, so half of each width is added to the gap. With a plate
    // 100 wide and a button 60 wide the left one stands 50 + 20 + 30 = 100 points from the plate's
    // middle.
    left->setPosition(at.x - half - kPageButtonGap - left->getContentSize().width / 2, at.y);
    right->setPosition(at.x + half + kPageButtonGap + right->getContentSize().width / 2, at.y);
}

eng::MenuItem* MailTransceiver::tab(int mailType) const {
    return tabs_ ? dynamic_cast<eng::MenuItem*>(tabs_->getChildByTag(mailType)) : nullptr;
}

eng::MenuItem* MailTransceiver::bottomButton(int tag) const {
    return bottomMenu_ ? dynamic_cast<eng::MenuItem*>(bottomMenu_->getChildByTag(tag)) : nullptr;
}

eng::LabelTTF* MailTransceiver::badge(int mailType) const {
    switch (mailType) {
        case MailRules::kPersonal: return personalBadge_;
        case MailRules::kSystem: return systemBadge_;
        default: return rewardBadge_;
    }
}

// Returns a reference so the caller can lower the count in place. Any type other than personal or
// system falls to the reward centre, as in badge and setBadge.
int& MailTransceiver::unreadOf(int mailType) {
    switch (mailType) {
        case MailRules::kPersonal: return unread_.personal;
        case MailRules::kSystem: return unread_.system;
        default: return unread_.reward;
    }
}

// Looks first among the direct children of the list's content, where the icons are, and then
// inside its menus, which hold the row buttons and tick boxes. Gives null before the first list is
// built.
eng::Node* MailTransceiver::listNode(int tag) const {
    eng::Node* content = mailScroll_ ? mailScroll_->getContainer() : nullptr;
    if (!content) return nullptr;
    if (eng::Node* node = content->getChildByTag(tag)) return node;
    for (eng::Node* child : content->getChildren()) {
        if (!dynamic_cast<eng::Menu*>(child)) continue;
        if (eng::Node* item = child->getChildByTag(tag)) return item;
    }
    return nullptr;
}

// A negative index is refused before the cast, where -1 would turn into the largest size_t.
// Callers pass tags or readIndex_ and have to expect null.
eng::Dictionary* MailTransceiver::record(int index) const {
    return index < 0 ? nullptr : dynamic_cast<eng::Dictionary*>(pageMails_->objectAtIndex(static_cast<std::size_t>(index)));
}

// ---- Requests ----

void MailTransceiver::sendRegistered(const char* tag, bool post, const std::string& body) {
    // Entered before sending, so the entry is in place by the time a reply arrives.
    listener()->registry.mailTransceiver = this;
    screenexits::sendToGameServer(tag, post, body);
}

void MailTransceiver::mailUnreadQuantityRequest() { sendRegistered(kCountsTag, false); }

void MailTransceiver::SendToServer(int mailType, int page) {
    RequestParam params;
    params.addParam("mailType", std::to_string(mailType));
    // Pages count from 1, so a lower number is raised before it is sent.
    params.addParam("num", std::to_string(std::max(1, page)));
    sendRegistered(kPageTag, true, params.toString("&"));
}

// ---- Boxes and badges ----

void MailTransceiver::mailUnreadQuantityCallBack(eng::Dictionary* reply) {
    const eng::Array* counts = reply ? reply->get<eng::Array>("mailsInfo") : nullptr;
    // A missing or short list is only logged. The counts then read as zeros, and the screen goes
    // on with the reward centre.
    if (!counts || counts->count() < 3) eng::log("邮件: mailsInfo 缺少或不足三个数, 按 0 封未读");
    unread_ = MailRules::readUnread(counts);
    setBadge(MailRules::kPersonal, unread_.personal);
    setBadge(MailRules::kSystem, unread_.system);
    setBadge(MailRules::kRewardCentre, unread_.reward);
    currentMailType_ = MailRules::firstBox(unread_);
    // Goes over all three tabs, so exactly the chosen one is lit whatever was lit before.
    for (const int box : {MailRules::kPersonal, MailRules::kSystem, MailRules::kRewardCentre}) {
        eng::MenuItem* item = tab(box);
        if (item && box == currentMailType_) item->selected();
        else if (item) item->unselected();
    }
    currentPage_ = 1;
    SendToServer(currentMailType_, currentPage_);
}

// Shows the count on the box's tab, or removes the badge at 0.
void MailTransceiver::setBadge(int mailType, int count) {
    // A reference to the member itself, so creating or dropping the label below changes the
    // screen's own pointer.
    eng::LabelTTF*& number = mailType == MailRules::kPersonal ? personalBadge_
                             : mailType == MailRules::kSystem ? systemBadge_
                                                              : rewardBadge_;
    eng::MenuItem* item = tab(mailType);
    if (count <= 0) {
        // The label's parent is the badge's circle, so removing the parent takes both away. The
        // pointer must be cleared with them, since the label may no longer exist.
        if (number && number->getParent()) number->getParent()->removeFromParent();
        number = nullptr;
        return;
    }
    // The circle and its label are made only at the first count above 0; later counts just change
    // the number.
    if (!number && item) {
        eng::Sprite* circle = eng::Sprite::create(kBadge);
        const eng::Size size = item->getContentSize();
        circle->setPosition(size.width, size.height - kBadgeBelowTop);
        item->addChild(circle, 1, kBadgeTag);
        number = eng::LabelTTF::create("", "Arial", kBadgeFont);
        number->setPosition(circle->getContentSize().width / 2, circle->getContentSize().height / 2);
        circle->addChild(number);
    }
    if (number) number->setString(std::to_string(count));
}

void MailTransceiver::clickingPersonalOrSystemButtonAfter(eng::Object* sender) {
    auto* item = dynamic_cast<eng::MenuItem*>(sender);
    if (!item) return;
    // Lit before the check below, so tapping the tab that is already open leaves it lit.
    item->selected();
    if (item->getTag() == currentMailType_) return;
    if (eng::MenuItem* previous = tab(currentMailType_)) previous->unselected();
    // Box and page change at once, while the old list stays on the screen until addMailCallBack
    // brings the new one.
    currentMailType_ = item->getTag();
    currentPage_ = 1;
    SendToServer(currentMailType_, currentPage_);
}

// ---- Pages ----

void MailTransceiver::addMailCallBack(eng::Dictionary* reply) {
    eng::Array* mails = reply ? reply->get<eng::Array>("array") : nullptr;
    if (!mails) {
        eng::log("邮件: 分页回复没有 array, 列表不变");
        return;
    }
    // The new rows come unticked, so the next press of select-all has to tick them.
    allChecked_ = false;
    // The total known so far is passed along as the fallback value.
    totalPages_ = socialparts::replyInt(reply, "totalPage", totalPages_, "邮件");
    // The number shown is the page this screen asked for; none is read from the reply.
    pagesShow(currentPage_, totalPages_);
    pageMails_->removeAllObjects();
    for (const auto& item : *mails) {
        const auto* mail = dynamic_cast<const eng::Dictionary*>(item.get());
        // An entry that is not a record gets no row, so row indexes count the records kept, not
        // the elements of the reply.
        if (mail) addMailRow(mail);
        else eng::log("邮件: 分页中有一项不是邮件记录, 略过");
    }
    createMailList(pageMails_.get());
}

// Builds a fresh record instead of storing the reply's, because the screen later writes its own
// tick, status and acceptance into it.
void MailTransceiver::addMailRow(const eng::Dictionary* source) {
    eng::Dictionary* mail = eng::Dictionary::create();
    for (const char* key : {"sender", "title", "time", "id", "status"}) {
        if (eng::Object* value = source->objectForKey(key)) mail->setObject(value, key);
    }
    // The tick lives in the record as "0" or "1"; tickedIds reads it from there and not from the
    // tick box.
    mail->setString("0", "ifCheck_str");
    // Copied only when present, because the key's mere presence marks a mail with rewards in
    // rowIcon.
    if (eng::Object* accept = source->objectForKey("isAccept")) mail->setObject(accept, "isAccept");
    pageMails_->addObject(mail);
}

void MailTransceiver::pagesShow(int page, int total) { pageLabel_->setString(MailRules::pageText(page, total)); }

void MailTransceiver::createMailList(eng::Array* mails) {
    // Clearing the layer takes the old list down, so the pointers into it are reset before
    // anything new is built.
    listLayer_->removeAllChildren();
    mailScroll_ = nullptr;
    checkMenu_ = nullptr;
    const int n = mails ? static_cast<int>(mails->count()) : 0;
    eng::Layer* content = eng::Layer::create();
    content->setTag(kListContentTag);
    content->setContentSize({kListView.width, MailRules::kRowHeight * static_cast<float>(n)});
    mailScroll_ = MyScrollView::create(kListView, content);
    mailScroll_->setDirection(kMyScrollViewDirectionVertical);
    mailScroll_->setBounceable(false);
    mailScroll_->setDelegate(this);
    const eng::Point at = layout::designPoint(kListAt);
    mailScroll_->setPosition(at);
    listLayer_->addChild(mailScroll_);

    // Row buttons and tick boxes go into separate menus, since setAllChecks changes the look of
    // each item it finds in checkMenu_.
    MyMenu* rows = MyMenu::create();
    rows->setPosition(0, 0);
    rows->settingVisibleRect(static_cast<int>(at.x), static_cast<int>(at.y), static_cast<int>(kListView.width),
                             static_cast<int>(kListView.height));
    checkMenu_ = MyMenu2::create();
    checkMenu_->setPosition(0, 0);
    checkMenu_->setTouchPriority(kCheckPriority);
    checkMenu_->settingVisibleRect(static_cast<int>(at.x), static_cast<int>(at.y), static_cast<int>(kListView.width),
                                   static_cast<int>(kListView.height));
    // Each row's button is the size of the row's stripe picture.
    const eng::Size stripe = eng::Sprite::create(kStripe)->getContentSize();
    for (int k = 0; k < n; ++k) addRow(content, rows, stripe, record(k), k, n);
    content->addChild(rows);
    content->addChild(checkMenu_);
    // The first mail at the top of the view.
    mailScroll_->setContentOffset({0, kListView.height - MailRules::kRowHeight * static_cast<float>(n)}, false);
    // Writing a new mail is offered in the personal box only. This is settled with each list,
    // since the box may have changed since the last one.
    if (eng::MenuItem* send = bottomButton(kSendMailTag)) send->setVisible(currentMailType_ == MailRules::kPersonal);
}

void MailTransceiver::addRow(eng::Node* content, eng::Menu* rows, const eng::Size& stripe, const eng::Dictionary* mail,
                             int k, int n) {
    if (!mail) return;
    // Heights count from the bottom, so the first mail gets the highest row. With 7 mails, row 0
    // lies at 6 * 96 = 576 and row 6 at 0.
    const float y = MailRules::kRowHeight * static_cast<float>(n - 1 - k);
    const eng::Point base{0, y};
    eng::MenuItem* open = eng::MenuItem::createWithSize(stripe, eng::bindWeak(this, &MailTransceiver::viewMailStripeButtonAfter));
    open->setAnchorPoint(eng::Point(0, 0));
    open->setPosition(kStripeAt + base);
    // The tag is the record's index, which viewMailStripeButtonAfter passes to record.
    open->setTag(k);
    rows->addChild(open);

    auto* check = eng::MenuItemImage::create(kCheckOff, kCheckOn,
                                             eng::bindWeak(this, &MailTransceiver::clickingChooseOrDeleteButtonAfter));
    check->setPosition(kCheckAt + base);
    // Shifted by kCheckTagBase, so the shared handler can get back to the index and listNode does
    // not confuse the box with the row's button.
    check->setTag(k + kCheckTagBase);
    checkMenu_->addChild(check);

    int iconTag = 0;
    eng::Sprite* icon = rowIcon(mail, k, &iconTag);
    icon->setPosition(kIconAt + base);
    content->addChild(icon, 0, iconTag);

    for (const RowText& text : kRowTexts) {
        eng::LabelTTF* label = eng::LabelTTF::create(mail->stringForKey(text.key), "", text.size, text.box,
                                                     eng::TextHAlignment::Left, eng::TextVAlignment::Center);
        label->setColor(socialparts::kTextColour);
        label->setAnchorPoint(eng::Point(0, 0));
        label->setPosition(text.at + base);
        content->addChild(label);
    }
    eng::Sprite* line = eng::Sprite::create(kRowLine);
    line->setPosition(kLineAt + base);
    content->addChild(line);
}

void MailTransceiver::scrollViewMoveOver(MyScrollView* view) {
    // Calls from another scroll view are ignored. For the list itself only the vertical offset is
    // changed, so it glides to a whole row.
    if (view != mailScroll_) return;
    const eng::Point offset = view->getContentOffset();
    view->setContentOffsetInDuration({offset.x, MailRules::snappedOffset(offset.y)}, MyScrollView::kAnimatedMoveSeconds);
}

void MailTransceiver::clickingRelatedPagesButtonAfter(eng::Object* sender) {
    const int tag = senderTag(sender);
    if (tag != kPreviousTag && tag != kNextTag) return;
    const MailRules::PageStep step =
        tag == kPreviousTag ? MailRules::previousPage(currentPage_) : MailRules::nextPage(currentPage_, totalPages_);
    // Taken over even on a refusal, when the step holds the page at its limit. The label on the
    // plate changes only when the page reply arrives.
    currentPage_ = step.page;
    if (step.refusal) listener()->addPopBox(step.refusal);
    if (step.send) SendToServer(currentMailType_, currentPage_);
}

// ---- Ticks and deletion ----

void MailTransceiver::setAllChecks(bool checked) {
    // The records are changed as well as the boxes, because deletion goes by the records and the
    // boxes only show the state.
    for (const auto& item : *pageMails_) {
        if (auto* mail = dynamic_cast<eng::Dictionary*>(item.get())) mail->setString(checked ? "1" : "0", "ifCheck_str");
    }
    if (!checkMenu_) return;
    for (eng::Node* child : checkMenu_->getChildren()) {
        auto* box = dynamic_cast<eng::MenuItem*>(child);
        if (box && checked) box->selected();
        else if (box) box->unselected();
    }
}

void MailTransceiver::clickingChooseOrDeleteButtonAfter(eng::Object* sender) {
    const int tag = senderTag(sender);
    if (tag == kSelectAllTag) {
        // Flips a flag of its own and doesn't look at the single boxes: after select-all,
        // unticking one mail by hand still makes the next press clear them all.
        allChecked_ = !allChecked_;
        setAllChecks(allChecked_);
        return;
    }
    if (tag == kDeleteTickedTag) {
        // The inner call only collects the ticked ids; with none ticked it gives an empty string,
        // which sendDeleteMail answers with a notice.
        sendDeleteMail(sendFriendRequestDeletion());
        return;
    }
    // Any other tag counts as a row's tick box, and taking off the base gives back the row's
    // index.
    eng::Dictionary* mail = record(tag - kCheckTagBase);
    if (!mail) {
        eng::log("邮件: 勾选框 %d 没有对应的邮件", tag);
        return;
    }
    mail->setString(mail->stringForKey("ifCheck_str") == "1" ? "0" : "1", "ifCheck_str");
}

std::string MailTransceiver::sendFriendRequestDeletion() const { return MailRules::tickedIds(pageMails_.get()); }

// Takes either the ticked ids, such as "12,15,", or the single id "12" of the open mail, without a
// comma.
void MailTransceiver::sendDeleteMail(const std::string& ids) {
    if (ids.empty()) {
        listener()->addPopBox(kNothingTicked);
        return;
    }
    RequestParam params;
    params.addParam("ids", ids);
    sendRegistered(kDeleteTag, true, params.toString("&"));
}

void MailTransceiver::deleteMailCallBack(eng::Dictionary*) {
    // Asks for the page again instead of taking rows out here, so the list and the page total come
    // from the server.
    SendToServer(currentMailType_, currentPage_);
    closeReader();
    listener()->addPopBox(kDeleted);
}

// ---- Reading ----

void MailTransceiver::viewMailStripeButtonAfter(eng::Object* sender) {
    const int k = senderTag(sender);
    eng::Dictionary* mail = record(k);
    if (!mail) {
        eng::log("邮件: 第 %d 封邮件不在本页", k);
        return;
    }
    // Kept for the read and accept replies and for the reader's buttons, which find their record
    // through it.
    readIndex_ = k;
    RequestParam params;
    params.addParam("id", std::to_string(mail->intForKey("id")));
    // Sent on each tap, even for a mail already read, because the record holds no body text.
    sendRegistered(kReadTag, true, params.toString("&"));
    // Only the first opening lowers the counts. The status is set below without waiting for the
    // reply, so a second tap stops here.
    if (mail->intForKey("status") != 0) return;
    mail->setDouble(1, "status");
    // A reward-centre mail counts as unread until its rewards are accepted.
    if (currentMailType_ == MailRules::kRewardCentre) return;
    int& count = unreadOf(currentMailType_);
    // Changes the box's count in unread_ through the reference and never goes below 0; setBadge
    // removes the badge when it reaches 0.
    count = std::max(0, count - 1);
    setBadge(currentMailType_, count);
    UserInfo* player = UserInfo::shareSingleton();
    player->unReadNum = std::max(0, player->unReadNum - 1);
}

void MailTransceiver::readMailCallBack(eng::Dictionary* reply) {
    const eng::Dictionary* mail = record(readIndex_);
    if (!mail || !reply) {
        eng::log("邮件: 读到的邮件 %d 已不在本页", readIndex_);
        return;
    }
    // An open reader is taken down first, so two never lie over each other.
    if (readPanel_) readPanel_->removeFromParent();
    readPanel_ = nullptr;
    // Kept apart from the record, because the reply button and the friend request need the name
    // without looking into the list again.
    readSender_ = mail->stringForKey("sender");
    readPanel_ = MailReadPanel::create(this, currentMailType_, mail, reply);
    if (!readPanel_) return;
    readPanel_->setPosition(0, 0);
    addChild(readPanel_, kReaderZ);
}

// Drops the pointer together with the node, so it can be called with no reader open, as after
// deleting ticked mails from the list.
void MailTransceiver::closeReader() {
    if (readPanel_) readPanel_->removeFromParent();
    readPanel_ = nullptr;
}

// Serves two buttons told apart by tag: the screen's own leaves the screen, and the reader's
// closes the mail and then brings its row's icon up to date.
void MailTransceiver::closeButtonAfter(eng::Object* sender) {
    if (senderTag(sender) == kCloseTag) {
        // Back to the board whichever way the player came.
        UserInfo::shareSingleton()->returnToMap = 0;
        screenexits::backToBoard();
        return;
    }
    closeReader();
    // A plain mail has no icon once it is read, so hiding the unread one is enough.
    if (eng::Node* unread = listNode(readIndex_ + kUnreadIcon)) {
        unread->setVisible(false);
        return;
    }
    // A reward mail changes to the opened picture instead. The new sprite takes over place,
    // visibility and tag, so an icon hidden after acceptance stays hidden and acceptAwardCallBack
    // can still find it.
    eng::Node* waiting = listNode(readIndex_ + kUnreadRewardIcon);
    if (!waiting) return;
    eng::Sprite* read = eng::Sprite::create(kRead, kReadRect);
    read->setPosition(waiting->getPosition());
    read->setVisible(waiting->isVisible());
    // The parent is fetched before the removal, because the old icon may no longer exist after it.
    eng::Node* content = waiting->getParent();
    waiting->removeFromParent();
    content->addChild(read, 0, readIndex_ + kUnreadRewardIcon);
}

// An empty receiver opens the composer for a new mail, and a reply passes the sender's name.
void MailTransceiver::openComposer(const std::string& receiver) {
    if (SendMail* composer = SendMail::create(receiver)) {
        composer->setPosition(0, 0);
        addChild(composer, kComposerZ);
    }
}

void MailTransceiver::clickingReplyButtonAfter(eng::Object*) { openComposer(readSender_); }

void MailTransceiver::clickingSendMailButtonAfter(eng::Object*) { openComposer(""); }

void MailTransceiver::clickingaddFriendButtonAfter(eng::Object*) {
    RequestParam params;
    params.addParam("buddyName", readSender_);
    sendRegistered(kApplyTag, true, params.toString("&"));
}

// The reply's content is not read; its arrival alone brings up the notice.
void MailTransceiver::addFriendCallBack(eng::Dictionary*) { listener()->addPopBox(kApplied); }

// Deletes the open mail of whichever box it is in. The reader stays open until deleteMailCallBack
// closes it.
void MailTransceiver::removePersonalMail(eng::Object*) {
    const eng::Dictionary* mail = record(readIndex_);
    if (!mail) {
        eng::log("邮件: 要删除的邮件 %d 已不在本页", readIndex_);
        return;
    }
    sendDeleteMail(std::to_string(mail->intForKey("id")));
}

// ---- Rewards ----

void MailTransceiver::clickingChargeButtonAfter(eng::Object*) {
    // This only sends the request. Buttons, counts and the record change in acceptAwardCallBack,
    // once the server has answered.
    const eng::Dictionary* mail = record(readIndex_);
    if (!mail) return;
    RequestParam params;
    params.addParam("id", std::to_string(mail->intForKey("id")));
    sendRegistered(kAcceptTag, true, params.toString("&"));
}

void MailTransceiver::acceptAwardCallBack(eng::Dictionary* reply) {
    eng::Dictionary* mail = record(readIndex_);
    // The rewards of one mail are taken once, whatever the server sends again.
    if (!mail || (mail->hasKey("isAccept") && mail->intForKey("isAccept") == 1)) {
        eng::log("邮件: 邮件 %d 的奖励已领取, 回复不再计入", readIndex_);
        return;
    }
    // The reader may have been closed before the reply came; the rewards are booked all the same.
    if (readPanel_) readPanel_->rewardsAccepted();
    listener()->registry.coinAnGoldLayer = nullptr;
    if (GainBoxLayer* popup = GainBoxLayer::create(kRewardTitle, reply, nullptr, nullptr)) {
        popup->getBoxLayer()->setScale(0);
        addChild(popup, kRewardPopupZ);
    }
    mail->setDouble(1, "status");
    // This mark makes the check at the top turn away a repeated reply, so the counts go down once
    // for each mail.
    mail->setDouble(1, "isAccept");
    UserInfo* player = UserInfo::shareSingleton();
    // Lowered here and not at opening, which is why viewMailStripeButtonAfter returns early for
    // the reward centre.
    player->unReadNum = std::max(0, player->unReadNum - 1);
    unread_.reward = std::max(0, unread_.reward - 1);
    setBadge(MailRules::kRewardCentre, unread_.reward);
    // The icon has one of two tags, depending on whether the mail was still unread when the list
    // was built, so both are tried.
    eng::Node* icon = listNode(readIndex_ + kUnreadRewardIcon);
    if (!icon) icon = listNode(readIndex_ + kRewardWaitingIcon);
    if (icon) icon->setVisible(false);
}

// Taps on the reader's cover end here and are only logged, so a tap beside the mail doesn't close
// it.
void MailTransceiver::clickingBlankButtonAfter(eng::Object*) { eng::log("邮件: 空白处"); }
