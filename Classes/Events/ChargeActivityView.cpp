/*
 * Shows the charge activities as a strip of tabs above a scrolled page of reward tiers. The
 * opening reply gives the tab types; createMenu activates the first tab, and each newly chosen tab
 * sends a request whose reply goes through getDate to refreshCurrentLayer, which rebuilds the
 * page. A tier's button carries its id and status in its tag, and getAwardCallback either opens
 * the top-up screen or sends a claim. The claim's tag waits in pendingClaim_ until getAwardBack
 * shows the reward and marks that button as claimed. currentType_ links the selected tab, the
 * request and the pictures shown.
 */
#include "Events/ChargeActivityView.h"

#include <string>
#include <vector>

#include "City/WholeNumber.h"
#include "Events/ActivityRules.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/RequestParam.h"
#include "Other/AwardBox.h"
#include "Other/GainBoxLayer.h"
#include "Other/Layout.h"
#include "Other/MyMenu.h"
#include "Other/MyScrollView.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Texture2D.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Scale9Sprite.h"

namespace {
const char* const kFolder = "InterfaceUI/NewActivityPic/";
std::string pic(const char* name) { return std::string(kFolder) + name; }
const char* const kTitleOf = "InterfaceUI/NewActivityPic/%d/act_title.png";
const char* const kChangeOf = "InterfaceUI/NewActivityPic/%d/act_changeBg.png";
const char* const kGoldOf = "InterfaceUI/NewActivityPic/%d/act_chargeNumBg.png";
const char* const kTabOf[] = {"InterfaceUI/NewActivityPic/act_type%dBt1.png", "InterfaceUI/NewActivityPic/act_type%dBt2.png"};
constexpr int kFirstType = 20;
const eng::Size kChangeFrame{860, 172};
const eng::Size kClaimedFrame{115, 64};
constexpr float kTabStripWidth = 550, kTabStripHeight = 100;
constexpr float kPageWidth = 615, kPageBaseHeight = 555;
constexpr float kTierGap = 25, kPageMargin = 5;
// Four awards fill one row, so a tier with up to four takes the small background and a fifth award
// calls for the large one. Keep this in step with kAwardsARow.
constexpr std::size_t kSmallTierAwards = 4;
constexpr int kAwardsARow = 4;
const eng::Color3B kTitleColour{204, 86, 7};
const char* const kListTag = "activity!listActivities";
const char* const kClaimTag = "activity!joinActivity";
const char* const kNetworkFailure = "网络异常,请重新操作";
// The name under which the countdown is scheduled; starting and stopping must use the same one.
const char* const kTimer = "ChargeActivityView::updateTime";
constexpr float kTickSeconds = 1.0f;
constexpr int kRewardTitle = 7;
constexpr float kCrossFade = 0.2f;
// getAwardCallback sorts buttons by these bounds: tags up to 999 top up, 1000 to 1999 claim, and
// higher ones do nothing. Tier ids and the tag offsets must keep to these ranges.
constexpr int kTopUpLast = 999, kClaimLast = 1999;

// The frame: background, bands, arrows, the type's pictures (of type 20 until a page comes),
// the gold and countdown labels and the close button. e is the window's height above 960.
enum FrameRow {
    // The order must match the rows listed in frameRows, because addBackground fetches its nodes
    // by these indexes.
    kBackgroundRow, kTitleBandRow, kTabBandRow, kLeftRow, kRightRow, kUpRow, kDownRow, kTitleRow, kChangeRow,
    kGoldRow, kGoldLabelRow, kTimeBandRow, kCountdownRow, kCloseRow
};
// How far the page's centre lies below the window's centre. The arrows, the page frame and the
// scrolled view all use it, so they move together.
constexpr float kPageBelowCentre = 163;
// The page grows by e around a fixed centre, so each arrow moves out by e / 2: with e = 100 the
// upper one sits 360 above the centre and the lower one 330 below it.
std::vector<layout::Row> frameRows(float e) {
    using layout::button;
    using layout::label;
    using layout::picture;
    const eng::Size w = eng::Director::instance().winSize();
    const float cx = w.width / 2, cy = w.height / 2, page = cy - kPageBelowCentre;
    const eng::Point leftMiddle{0, 0.5f}, rightMiddle{1, 0.5f};
    return {
        picture("InterfaceUI/NewActivityPic/act_beijing.png", {cx, cy}),
        picture("InterfaceUI/NewActivityPic/act_titleBg.png", {0, w.height}, 0, layout::kNoTag, leftMiddle),
        picture("InterfaceUI/NewActivityPic/act_menuBg.png", {cx, w.height - 110}),
        picture("InterfaceUI/NewActivityPic/act_leftArrow.png", {cx - 285, w.height - 110}),
        picture("InterfaceUI/NewActivityPic/act_rightArrow.png", {cx + 285, w.height - 110}),
        picture("InterfaceUI/NewActivityPic/act_upArrow.png", {cx, page + 310 + e / 2}),
        picture("InterfaceUI/NewActivityPic/act_downArrow.png", {cx, page - 280 - e / 2}),
        picture("InterfaceUI/NewActivityPic/20/act_title.png", {80, w.height - 31}),
        picture("InterfaceUI/NewActivityPic/20/act_changeBg.png", {cx, w.height - 240}),
        picture("InterfaceUI/NewActivityPic/20/act_chargeNumBg.png", {w.width, w.height - 188}, 0, layout::kNoTag,
                rightMiddle),
        label("1000", "Arial", 24, {w.width - 70, w.height - 188}, 1, layout::kNoTag, rightMiddle),
        picture("InterfaceUI/NewActivityPic/act_updateTimeBg.png", {cx + 150, w.height - 293}),
        label("00:00:00", "Arial", 22, {cx + 150 + 25, w.height - 293}, 1, layout::kNoTag, leftMiddle),
        button("InterfaceUI/ControlPic/Close2Bt1.png", "InterfaceUI/ControlPic/Close2Bt2.png",
               {w.width - 35, w.height - 32}),
    };
}

int senderTag(eng::Object* sender) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    return node ? node->getTag() : 0;
}

eng::Sprite* addPicture(const std::string& file, const eng::Point& at, eng::Node* parent, int z = 0,
                    const eng::Point& anchor = {0.5f, 0.5f}) {
    eng::Sprite* sprite = eng::Sprite::create(file);
    // An empty sprite stands in for a missing picture, so callers can go on reading its size and
    // position, as addTier does.
    if (!sprite) sprite = eng::Sprite::create();
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite;
}

// Shows the type's picture in the sprite (at the given frame, or its full size); a type without
// the picture shows an empty sprite.
void showTypePicture(eng::Sprite* sprite, const std::string& file, const eng::Size* frame = nullptr) {
    if (!sprite) return;
    eng::Texture2D* texture = eng::TextureCache::instance().addImage(file);
    sprite->setTexture(texture);
    // The rectangle is set anew with each texture, because the types' pictures may differ in size.
    const eng::Size size = texture ? (frame ? *frame : texture->contentSize()) : eng::Size();
    sprite->setTextureRect(eng::Rect(0, 0, size.width, size.height));
}

// pageHeight and refreshCurrentLayer both measure this picture, so the page's height and the
// tiers' positions come from the same choice. tierFrame must switch at the same count.
const char* tierBackground(std::size_t awards) {
    return awards <= kSmallTierAwards ? "InterfaceUI/NewActivityPic/act_itemBg1.png"
                                      : "InterfaceUI/NewActivityPic/act_itemBg2.png";
}
const char* tierFrame(std::size_t awards) {
    return awards <= kSmallTierAwards ? "InterfaceUI/NewActivityPic/act_itemBg1_1.png"
                                      : "InterfaceUI/NewActivityPic/act_itemBg2_1.png";
}
// A null tier or one without "awards" counts as 0 and so gets the small background.
std::size_t awardCount(const eng::Dictionary* tier) {
    const eng::Array* awards = tier ? tier->get<eng::Array>("awards") : nullptr;
    return awards ? awards->count() : 0;
}
float pictureHeight(const char* file) {
    eng::Texture2D* texture = eng::TextureCache::instance().addImage(file);
    return texture ? texture->contentSize().height : 0;
}
}  // namespace

eng::Scene* ChargeActivityView::scene(eng::Dictionary* reply) {
    eng::Scene* scene = eng::Scene::create();
    if (ChargeActivityView* view = create(reply)) scene->addChild(view);
    return scene;
}

ChargeActivityView* ChargeActivityView::create(eng::Dictionary* reply) {
    return eng::makeAutoreleased<ChargeActivityView>(reply);
}

ChargeActivityView::~ChargeActivityView() {
    // The timer's lambda holds a bare this, so it must not outlive the screen.
    unschedule(kTimer);
    ScreenRegistry::leave(listener()->registry.chargeActivityView, this);
}

bool ChargeActivityView::init(eng::Dictionary* reply) {
    if (!eng::Layer::init()) return false;
    // No wallet bar here: the gains must not refresh one that is gone.
    listener()->registry.coinAnGoldLayer = nullptr;
    // A window 1136 high leaves 176 over the design height of 960. It must be set before the calls
    // below, which stretch the page by it.
    extraHeight_ = eng::Director::instance().winSize().height - layout::kDesignHeight;
    addBackground();
    // Must come before createMenu, which fills the tab strip made here.
    addStrips();
    createMenu(reply);
    return true;
}

void ChargeActivityView::addBackground() {
    const eng::Size w = eng::Director::instance().winSize();
    const layout::Placed placed = layout::place(this, frameRows(extraHeight_), layout::MenuPlacement(5));
    // The band was placed with its middle on the window's upper edge. Lowering it by half its
    // height brings its top level with that edge, whatever the picture's size.
    if (eng::Node* band = placed.at(kTitleBandRow))
        band->setPositionY(w.height - band->getContentSize().height / 2);
    if (eng::Scale9Sprite* page = eng::Scale9Sprite::create(pic("act_scrollBg.png"))) {
        const eng::Size size = page->getOriginalSize();
        // Only the height is stretched; the width stays that of the picture.
        page->setContentSize({size.width, size.height + extraHeight_});
        page->setPosition({w.width / 2, w.height / 2 - kPageBelowCentre});
        addChild(page);
    }
    // These nodes are kept because refreshCurrentLayer gives them new pictures and texts for each
    // type instead of placing them again.
    title_ = placed.get<eng::Sprite>(kTitleRow);
    changeBackground_ = placed.get<eng::Sprite>(kChangeRow);
    goldBackground_ = placed.get<eng::Sprite>(kGoldRow);
    goldLabel_ = placed.get<eng::LabelTTF>(kGoldLabelRow);
    countdownLabel_ = placed.get<eng::LabelTTF>(kCountdownRow);
    placed.get<eng::MenuItem>(kCloseRow)->setTarget(this, &ChargeActivityView::removeLayer);
}

void ChargeActivityView::addStrips() {
    const eng::Size w = eng::Director::instance().winSize();
    const float cx = w.width / 2, cy = w.height / 2, e = extraHeight_;
    tabContent_ = eng::Layer::create();
    tabContent_->setContentSize({kTabStripWidth, kTabStripHeight});
    tabView_ = MyScrollView::create({kTabStripWidth, kTabStripHeight}, tabContent_);
    tabView_->setDirection(kMyScrollViewDirectionHorizontal);
    tabView_->setPosition({cx - 270, w.height - 110 - 50});  // the tab band's centre, less half the strip
    addChild(tabView_, 1);
    // The same height as `view` in refreshCurrentLayer; the two must stay equal for the scroll
    // offsets there to be right.
    const eng::Size page{kPageWidth, kPageBaseHeight + e};
    pageContent_ = eng::Layer::create();
    pageContent_->setContentSize(page);
    pageView_ = MyScrollView::create(page, pageContent_);
    pageView_->setDirection(kMyScrollViewDirectionVertical);
    // With no extra height the view reaches from 260 below the page's centre to 295 above it,
    // between the arrows at -280 and +310.
    pageView_->setPosition({cx - 308, cy - kPageBelowCentre - 280 - e / 2 + 20});
    addChild(pageView_, 1);
}

void ChargeActivityView::createMenu(eng::Dictionary* reply) {
    const eng::Array* types = reply ? reply->get<eng::Array>("rankActivities") : nullptr;
    if (!types) eng::log("ChargeActivityView: the opening reply has no \"rankActivities\"");
    std::vector<int> tabs;
    for (std::size_t i = 0; types && i < types->count(); ++i) {
        // An entry that is no whole number is logged and skipped, and the remaining tabs close up
        // without a gap.
        if (const std::optional<int> type = wholeNumber(types->objectAtIndex(i))) tabs.push_back(*type);
        else eng::log("ChargeActivityView: tab %zu is no activity type", i);
    }
    const std::size_t count = tabs.size();
    // Up to five tabs keep the strip's own width; from six on the content grows by kTabWidth per
    // tab.
    const float width = count >= 6 ? static_cast<float>(kTabWidth) * static_cast<float>(count) : kTabStripWidth;
    tabContent_->setContentSize({width, kTabStripHeight});
    MyMenu* menu = MyMenu::create();
    layout::menuAtOrigin(menu);
    tabContent_->addChild(menu, 0, kTabMenuTag);
    for (std::size_t i = 0; i < count; ++i) {
        eng::MenuItemImage* tab =
            eng::MenuItemImage::create(numberedName(kTabOf[0], tabs[i]), numberedName(kTabOf[1], tabs[i]));
        tab->setPosition({static_cast<float>(kTabWidth) * static_cast<float>(i) + 55, 50});
        // The tag is the activity type itself: selectActivity reads the type from it and finds the
        // previously chosen tab by it.
        tab->setTag(tabs[i]);
        tab->setTarget(this, &ChargeActivityView::selectActivity);
        menu->addChild(tab);
    }
    // Activating the first tab runs selectActivity as a press would, and that sends the first page
    // request. With no tabs nothing is requested, and the frame keeps the pictures it was placed
    // with.
    if (!menu->getChildren().empty())
        if (auto* first = dynamic_cast<eng::MenuItem*>(menu->getChildren().front())) first->activate();
}

void ChargeActivityView::selectActivity(eng::Object* sender) {
    auto* tab = dynamic_cast<eng::MenuItem*>(sender);
    // Pressing the tab already shown sends no second request.
    if (!tab || tab->getTag() == currentType_) return;
    tab->selected();
    // currentType_ still holds the old type here, so it may be changed only after this lookup. If
    // no tab has that tag, there is nothing to unselect.
    if (eng::Node* menu = tabContent_->getChildByTag(kTabMenuTag))
        if (auto* previous = dynamic_cast<eng::MenuItem*>(menu->getChildByTag(currentType_))) previous->unselected();
    currentType_ = tab->getTag();
    requiraActivityDate();
}

void ChargeActivityView::requiraActivityDate() {
    MyListener* l = listener();
    // The registry link is set before the request goes out, here and in getAwardCallback; the
    // destructor gives it up again.
    l->registry.chargeActivityView = this;
    RequestParam params;
    params.addParam("kind", "20");
    params.addParam("type", std::to_string(currentType_));
    l->sendRequest(serverUrl_str + kListTag, kListTag, true, params.toString("&"));
}

void ChargeActivityView::getDate(eng::Dictionary* reply) { refreshCurrentLayer(reply); }

// Two tiers 200 high need 5 + 200 + 25 + 200 + 5 = 435: a margin at each end and gaps only between
// tiers.
float ChargeActivityView::pageHeight(const eng::Array* tiers) const {
    float height = 2 * kPageMargin;
    for (std::size_t i = 0; tiers && i < tiers->count(); ++i) {
        height += pictureHeight(tierBackground(awardCount(dynamic_cast<const eng::Dictionary*>(tiers->objectAtIndex(i)))));
        if (i > 0) height += kTierGap;
    }
    return height;
}

void ChargeActivityView::refreshCurrentLayer(eng::Dictionary* reply) {
    // An empty reply only raises the message; the page shown before stays as it was.
    if (!reply || reply->count() == 0) {
        listener()->addPopBox(kNetworkFailure);
        return;
    }
    // This also removes the old tier menu, so tierButton finds only buttons of the page built
    // below.
    pageContent_->removeAllChildren();
    showTypePicture(title_, numberedName(kTitleOf, currentType_));
    showTypePicture(changeBackground_, numberedName(kChangeOf, currentType_), &kChangeFrame);
    showTypePicture(goldBackground_, numberedName(kGoldOf, currentType_));
    const int gold = reply->intForKey("goldBoughtPeriod");
    if (reply->hasKey("goldBoughtPeriod")) goldLabel_->setString(std::to_string(gold));
    // Milliseconds become whole seconds, 90500 giving 90; without the key no time is left and no
    // timer starts.
    remaining_ = reply->hasKey("remainDays20") ? reply->int64ForKey("remainDays20") / 1000 : 0;
    // The old countdown is stopped first, so one type's timer does not run on under the next
    // type's page.
    unschedule(kTimer);
    if (remaining_ > 0) schedule(kTimer, [this](float dt) { updateTime(dt); }, kTickSeconds);

    const eng::Array* tiers = reply->get<eng::Array>("activities");
    if (!tiers) eng::log("ChargeActivityView: the page reply has no \"activities\"");
    const float view = kPageBaseHeight + extraHeight_;
    const float height = pageHeight(tiers);
    const bool tall = height > view;
    pageContent_->setContentSize({kPageWidth, tall ? height : view});
    // The offset moves the content's lower edge. A page 800 high in a view of 555 gets 555 - 800 =
    // -245, which shows its top; a page that fits stays at 0.
    pageView_->setContentOffset({0, tall ? view - height : 0});

    MyMenu* menu = MyMenu::create();
    layout::menuAtOrigin(menu);
    const eng::Point corner = pageView_->getPosition();
    // The tier buttons get the page view's own rectangle as their visible area; addTier hands the
    // same area to the award boxes' menus.
    menu->settingVisibleRect(static_cast<int>(corner.x), static_cast<int>(corner.y), static_cast<int>(kPageWidth),
                             static_cast<int>(view));
    pageContent_->addChild(menu, 2, kTierMenuTag);
    // y is the upper edge of the next tier and moves down by the tier's height and one gap.
    float y = height - kPageMargin;
    int claimableIndex = 0;
    float claimableY = 0;
    for (std::size_t i = 0; tiers && i < tiers->count(); ++i) {
        const auto* tier = dynamic_cast<const eng::Dictionary*>(tiers->objectAtIndex(i));
        if (!tier) continue;
        // Status 0 marks a tier that can be claimed. The index is kept one higher, so 0 means none
        // found, and 1 needs no scrolling as the page already opens at its top. On a page 1200
        // high in a view of 555, a claimable tier at y 700 gives the offset 555 - 700 = -145 and
        // so sits at the view's top; one at y 400 gives 0, the page's lower end.
        if (claimableIndex == 0 && tier->intForKey("status") == 0) {
            claimableIndex = static_cast<int>(i) + 1;
            claimableY = y;
        }
        addTier(tier, y, gold, menu);
        y -= pictureHeight(tierBackground(awardCount(tier))) + kTierGap;
    }
    // Opens at the first tier the player can claim.
    if (claimableIndex > 1 && tall) pageView_->setContentOffset({0, claimableY > view ? view - claimableY : 0});
    pageView_->updateInset();
}

// Builds one tier hanging down from y: background, frame, award boxes, icon and title, progress,
// and the button. The button goes into the shared menu, the rest straight onto the page content.
// gold is what the player has bought in this period.
void ChargeActivityView::addTier(const eng::Dictionary* tier, float y, int gold, MyMenu* menu) {
    const float w = kPageWidth;
    const std::size_t awards = awardCount(tier);
    eng::Sprite* background = addPicture(tierBackground(awards), {w / 2, y}, pageContent_, 0, {0.5f, 1});
    const float backgroundHeight = background->getContentSize().height;
    eng::Sprite* frame = addPicture(tierFrame(awards), {w / 2 - 75, y - 32}, pageContent_, 0, {0.5f, 1});
    const eng::Point corner = pageView_->getPosition();
    const eng::Size viewSize = pageView_->getViewSize();
    const eng::Array* list = tier->get<eng::Array>("awards");
    for (std::size_t k = 0; list && k < list->count(); ++k) {
        AwardBox* box = AwardBox::createBox(dynamic_cast<const eng::Dictionary*>(list->objectAtIndex(k)), 1);
        // A skipped award leaves its place empty, because column and row come from k.
        if (!box) continue;
        const eng::Size size = box->getContentSize();
        // The sixth award, k = 5, falls in column 1 of row 1.
        const int column = static_cast<int>(k) % kAwardsARow, row = static_cast<int>(k) / kAwardsARow;
        const float x = frame->getPositionX() - 122 + static_cast<float>(column) * (size.width + 15);
        // Rows count down from the frame's upper edge: for boxes 80 high the first row's centre
        // lies 43 below it and the second's 87.5 further, at 130.5. x and by are centres, hence
        // the half size taken off when the box is placed.
        const float by = frame->getPositionY() - 3 - size.height / 2 - static_cast<float>(row) * (size.height + 7.5f);
        box->setPosition({x - size.width / 2, by - size.height / 2});
        if (box->boxMenu)
            box->boxMenu->settingVisibleRect(static_cast<int>(corner.x), static_cast<int>(corner.y),
                                             static_cast<int>(viewSize.width), static_cast<int>(viewSize.height));
        pageContent_->addChild(box, 1);
    }
    eng::Sprite* icon = addPicture(pic("act_dressIcon.png"), {w / 2 - 230, y - 18}, pageContent_);
    eng::LabelTTF* title = eng::LabelTTF::create(tier->stringForKey("title"), "Arial", 22);
    title->setColor(kTitleColour);
    title->setAnchorPoint({0, 0.5f});
    title->setPosition({icon->getPositionX() + icon->getContentSize().width / 2 + 15, y - 18});
    pageContent_->addChild(title);
    const int status = tier->intForKey("status");
    const int needed = tier->intForKey("param1");
    // A tier that is claimable or claimed shows its full goal, such as "500/500", even if more
    // gold was bought. Otherwise the real amount shows, such as "300/500".
    const int reached = status == 0 || status == 1 ? needed : gold;
    eng::LabelTTF* progress =
        eng::LabelTTF::create(std::to_string(reached) + "/" + std::to_string(needed), "Arial", 23);
    progress->setPosition({w / 2 + 180, y - 18});
    pageContent_->addChild(progress);
    const int tag = tierButtonTag(tier->intForKey("id"), status);
    // An unknown status gives -1 and the tier gets no button. This return must stay ahead of the
    // table below, as it keeps status + 1 within its three rows.
    if (tag < 0) return;
    const char* const pictures[][2] = {{"act_status10.png", "act_status11.png"},
                                       {"act_status20.png", "act_status21.png"},
                                       {"act_status30.png", "act_status30.png"}};
    const int row = status + 1;
    eng::MenuItemImage* button = eng::MenuItemImage::create(pic(pictures[row][0]), pic(pictures[row][1]));
    button->setPosition({progress->getPositionX(), y - backgroundHeight / 2 - 10});
    button->setTag(tag);
    button->setTarget(this, &ChargeActivityView::getAwardCallback);
    // A claimed tier keeps its button as a mark only; the other two states can be pressed.
    if (status == 1) button->setEnabled(false);
    menu->addChild(button);
}

// Packs id and status into one number: id 12 stays 12 while the goal is not reached, and is raised
// by kClaimTagOffset once claimable or kClaimedTagOffset once claimed. getAwardCallback undoes
// this by range.
int ChargeActivityView::tierButtonTag(int id, int status) {
    switch (status) {
        case -1: return id;
        case 0: return id + kClaimTagOffset;
        case 1: return id + kClaimedTagOffset;
        default: return -1;
    }
}

// Null before the first page is built, and when no button of the current page has the tag.
eng::MenuItem* ChargeActivityView::tierButton(int tag) const {
    eng::Node* menu = pageContent_->getChildByTag(kTierMenuTag);
    return menu ? dynamic_cast<eng::MenuItem*>(menu->getChildByTag(tag)) : nullptr;
}

void ChargeActivityView::getAwardCallback(eng::Object* sender) {
    const int tag = senderTag(sender);
    MyListener* l = listener();
    if (tag <= kTopUpLast) {
        l->toRechargeScene(nullptr);
        return;
    }
    if (tag > kClaimLast) return;
    l->registry.chargeActivityView = this;
    RequestParam params;
    params.addParam("id", std::to_string(tag - kClaimTagOffset));
    // The whole tag is kept, not just the id, so that getAwardBack can look up the very button
    // that was pressed.
    pendingClaim_ = tag;
    l->sendRequest(serverUrl_str + kClaimTag, kClaimTag, true, params.toString("&"));
}

void ChargeActivityView::getAwardBack(eng::Dictionary* reply) {
    // A reply that arrives with no claim pending is treated like a failed one.
    if (!reply || reply->count() == 0 || pendingClaim_ == 0) {
        listener()->addPopBox(kNetworkFailure);
        return;
    }
    if (GainBoxLayer* popup = GainBoxLayer::create(kRewardTitle, reply, nullptr)) {
        popup->getBoxLayer()->setScale(0);
        addChild(popup, kRewardZ);
    }
    // The page may have been rebuilt since the claim was sent. In that case the reward still
    // shows, and only the button's change is skipped.
    if (auto* button = dynamic_cast<eng::MenuItemImage*>(tierButton(pendingClaim_))) {
        const std::string claimed = pic("act_status30.png");
        eng::Sprite* normal = eng::Sprite::create(claimed, eng::Rect(0, 0, kClaimedFrame.width, kClaimedFrame.height));
        eng::Sprite* pressed = eng::Sprite::create(claimed, eng::Rect(0, 0, kClaimedFrame.width, kClaimedFrame.height));
        // Both images are replaced so that no claim picture remains in either state. The tag keeps
        // its claim value, so it is the disabling below that stops a second claim.
        button->setNormalImage(normal);
        button->setSelectedImage(pressed);
        button->setEnabled(false);
    } else {
        eng::log("ChargeActivityView: the claimed tier's button %d is no longer shown", pendingClaim_);
    }
    // Cleared last, as the lookup and the log line above still need it.
    pendingClaim_ = 0;
}

void ChargeActivityView::updateTime(float) {
    // Runs once a second and stops at 0, never below. The tick that reaches 0 still writes its
    // text and then ends the timer.
    remaining_ = remaining_ > 0 ? remaining_ - 1 : 0;
    countdownLabel_->setString(ActivityRules::dayCountdownText(remaining_));
    if (remaining_ == 0) unschedule(kTimer);
}

void ChargeActivityView::removeLayer(eng::Object* sender) {
    // The button is switched off first, so a second press during the fade cannot start another
    // scene change.
    if (auto* item = dynamic_cast<eng::MenuItem*>(sender)) item->setEnabled(false);
    ScreenLinks& links = listener()->links;
    // The link may be unset or give no scene; then no scene change is made.
    eng::Scene* board = links.boardMapScene ? links.boardMapScene() : nullptr;
    if (board) eng::Director::instance().replaceSceneWithFade(board, kCrossFade);
}
