/*
 * Lets the player pick a new head from a paged grid and save it. init() makes the list of heads
 * and the page count first, because the content's height, the opening offset and buildGrid() are
 * derived from them. A tap only updates chosenHead_; saving sends it, and the reply callback
 * updates the profile, the HUD and UserInfo before the layer closes. pageOffset_ holds the offset
 * of the page the view rests on, and a finished drag moves it through scrollViewMoveOver().
 */
#include "Player/ChangeHeadLayer.h"

#include <string>
#include <vector>

#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Frame/UserInfo.h"
#include "Other/Layout.h"
#include "Other/MyMenu2.h"
#include "Other/MyScrollView.h"
#include "Other/ScreenExits.h"
#include "Player/ProfileDialogParts.h"
#include "Player/UserInfoLayer.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"

namespace {

// ---- Layout (points in the panel, the grid in the list's content) ----
const char* const kPanel = "InterfaceUI/UserPic/HeadPic/beijing.png";
const char* const kTitle = "InterfaceUI/UserPic/HeadPic/title.png";
const char* const kSave = "InterfaceUI/ControlPic/SaveC0.png";
const char* const kSavePressed = "InterfaceUI/ControlPic/SaveC1.png";
const char* const kHeadBox = "InterfaceUI/ControlPic/CardHeadBox0.png";
const char* const kHeadBoxPressed = "InterfaceUI/ControlPic/CardHeadBox1.png";
const char* const kEmptyHead = "InterfaceUI/SettingPic/GameSettingsPic/EmptyAvatar.png";
const eng::Size kViewSize{415, 610};
const eng::Point kViewAt{13, 70};
constexpr float kSaveY = 30;
constexpr int kArrowZ = 2;
// The page arrows, shown while there is a page that way.
const std::vector<layout::Row> kArrows = {
    layout::picture("InterfaceUI/ControlPic/UpArrow.png", {0, 57}, kArrowZ, ChangeHeadLayer::kUpArrowTag).fromTopCentre().hidden(),
    layout::picture("InterfaceUI/ControlPic/DownArrow.png", {0, 55}, kArrowZ, ChangeHeadLayer::kDownArrowTag)
        .fromBottomCentre()
        .hidden(),
};
// Columns start at 10, 145 and 280, and the last one's step ends at 415, the view's width; five
// row steps of 122 make 610, its height.
constexpr float kRowStep = 122, kColumnStep = 135, kFirstX = 10;
constexpr float kHeadScale = 0.7f, kEmptyScale = 0.9f;
const eng::Point kHeadInCell{14, 17}, kBoxInCell{5, 7}, kEmptyInCell{10, 10};
constexpr int kViewPriority = -129, kBlankPriority = -5, kHeadsPriority = -300;
constexpr int kViewZ = 2;
constexpr float kTurnSeconds = 0.1f;
}  // namespace

ChangeHeadLayer* ChangeHeadLayer::create() { return eng::makeAutoreleased<ChangeHeadLayer>(); }

ChangeHeadLayer::~ChangeHeadLayer() { ScreenRegistry::leave(listener()->registry.changeHeadLayer, this); }

bool ChangeHeadLayer::init() {
    if (!eng::Layer::init()) return false;
    const UserInfo* player = UserInfo::shareSingleton();
    heads_ = ProfileRules::headList(player->sex, cardGlobal_array.get(), player->cards.get());

    profileparts::DialogFrame frame =
        profileparts::addDialogFrame(this, kPanel, kTitle, eng::bindWeak(this, &ChangeHeadLayer::removeLayer));
    panel_ = frame.panel;
    const eng::Size size = panel_->getContentSize();
    eng::MenuItemImage* save =
        eng::MenuItemImage::create(kSave, kSavePressed, eng::bindWeak(this, &ChangeHeadLayer::changeHeadCallback));
    save->setPosition(size.width / 2, kSaveY);
    frame.menu->addChild(save);
    layout::placeOn(panel_, kArrows);

    pages_ = ProfileRules::pagesOf(static_cast<int>(heads_.size()), ProfileRules::kHeadsPerPage);
    contentHeight_ = static_cast<float>(pages_ * ProfileRules::kHeadPageHeight);
    eng::Layer* content = eng::Layer::create();
    content->setContentSize(eng::Size(kViewSize.width, contentHeight_));
    view_ = MyScrollView::create(kViewSize, content);
    view_->setDirection(kMyScrollViewDirectionVertical);
    view_->setBounceable(false);
    view_->setTouchPriority(kViewPriority);
    view_->setDelegate(this);
    view_->setPosition(kViewAt);
    // The lowest offset shows the top of the content: with three pages it is minus two page
    // heights, with a single page 0.
    pageOffset_ = (1 - pages_) * ProfileRules::kHeadPageHeight;
    view_->setContentOffset(eng::Point(0, static_cast<float>(pageOffset_)));
    panel_->addChild(view_, kViewZ);
    buildGrid(content);
    return true;
}

void ChangeHeadLayer::buildGrid(eng::Node* content) {
    // World position of the view's corner, handed to both menus as part of their visible
    // rectangle. It is worked out once, so the panel has to be in its final place before the grid
    // is built.
    const eng::Point viewOrigin = panel_->convertToWorldSpace(kViewAt);
    eng::MenuItem* blank = eng::MenuItem::createWithSize(content->getContentSize(), [](eng::Object*) {});
    blank->setAnchorPoint(eng::Point(0, 0));
    MyMenu2* blankMenu = MyMenu2::createWithItem(blank);
    blankMenu->setPosition(0, 0);
    blankMenu->setTouchPriority(kBlankPriority);
    blankMenu->settingVisibleRect(static_cast<int>(viewOrigin.x), static_cast<int>(viewOrigin.y),
                                  static_cast<int>(kViewSize.width), static_cast<int>(kViewSize.height));
    content->addChild(blankMenu);
    MyMenu2* headsMenu = MyMenu2::create();
    headsMenu->setPosition(0, 0);
    headsMenu->setTouchPriority(kHeadsPriority);
    headsMenu->settingVisibleRect(static_cast<int>(viewOrigin.x), static_cast<int>(viewOrigin.y),
                                  static_cast<int>(kViewSize.width), static_cast<int>(kViewSize.height));
    content->addChild(headsMenu, 1);
    heads_menu_ = headsMenu;

    float x = kFirstX;
    // The content's y grows upwards, so rows are laid from the top by counting down.
    float y = static_cast<float>(pages_ * ProfileRules::kHeadPageHeight) - kRowStep;
    int pagesDone = 0;
    for (std::size_t n = 0; n < heads_.size(); ++n) {
        const int i = static_cast<int>(n) + 1;
        const ProfileRules::Head& head = heads_[n];
        // Only an owned head gets a button; its tag is the head's id, by which headButton() finds
        // it again. The other slots show a picture without a button and are counted in
        // emptySlots_.
        if (head.owned) {
            const std::string picture = profileparts::headPicture(head.id);
            // Over its button's plain sample frame.
            layout::place(content, {layout::picture(picture.c_str(), {x + kHeadInCell.x, y + kHeadInCell.y}, 2,
                                                    layout::kNoTag, {0, 0})
                                        .scaled(kHeadScale)});
            eng::MenuItemImage* box = eng::MenuItemImage::create(kHeadBox, kHeadBoxPressed,
                                                                 eng::bindWeak(this, &ChangeHeadLayer::clickingHeadButtonAfter));
            box->setScale(kHeadScale);
            box->setAnchorPoint(eng::Point(0, 0));
            box->setPosition(x + kBoxInCell.x, y + kBoxInCell.y);
            box->setTag(head.id);
            headsMenu->addChild(box);
        } else {
            layout::place(content, {layout::picture(kEmptyHead, {x + kEmptyInCell.x, y + kEmptyInCell.y}, 0,
                                                    layout::kNoTag, {0, 0})
                                        .scaled(kEmptyScale)});
            ++emptySlots_;
        }
        if (i % 3 == 0) {
            y -= kRowStep;
            x = kFirstX;
        } else {
            x += kColumnStep;
        }
        // Must follow the row step, since it overrides both coordinates at a page's end. With two
        // pages the first starts at two page heights - 122 and the second at one page height -
        // 122, wherever the last row ended.
        if (i % ProfileRules::kHeadsPerPage == 0) {
            ++pagesDone;
            y = static_cast<float>((pages_ - pagesDone) * ProfileRules::kHeadPageHeight) - kRowStep;
            x = kFirstX;
        }
    }
}

// Null until buildGrid() has made the menu, and for a head the player doesn't own.
eng::MenuItem* ChangeHeadLayer::headButton(int head) const {
    return heads_menu_ ? dynamic_cast<eng::MenuItem*>(heads_menu_->getChildByTag(head)) : nullptr;
}

eng::Node* ChangeHeadLayer::arrow(int tag) const { return panel_ ? panel_->getChildByTag(tag) : nullptr; }

void ChangeHeadLayer::clickingHeadButtonAfter(eng::Object* sender) {
    chosenHead_ = profileparts::chooseHead(sender, chosenHead_, heads_menu_);
}

// Saving without a new head closes the layer and sends no request. Otherwise the layer enters the
// registry before sending, so that it can be found there when the reply arrives.
void ChangeHeadLayer::changeHeadCallback(eng::Object*) {
    if (!profileparts::isNewHead(chosenHead_)) {
        removeLayer(nullptr);
        return;
    }
    listener()->registry.changeHeadLayer = this;
    profileparts::sendHead(chosenHead_);
}

// A choice of 0 means none, and the layer then stays open. The profile screen may be absent, so
// its registry entry is tested first; the HUD and UserInfo are updated either way.
void ChangeHeadLayer::saveAvatarServerCallBack(eng::Dictionary*) {
    if (chosenHead_ == 0) {
        eng::log("头像: 没有选中的头像, 回复略过");
        return;
    }
    if (UserInfoLayer* profile = listener()->registry.userInfoLayer) profileparts::showHead(profile->head(), chosenHead_);
    profileparts::showHeadOnHud(chosenHead_);
    UserInfo::shareSingleton()->head = chosenHead_;
    removeLayer(nullptr);
}

// Shared by the close button, an unchanged save and the reply. KeepAlive holds the layer until the
// method ends, as its parent may be the last owner.
void ChangeHeadLayer::removeLayer(eng::Object*) {
    eng::KeepAlive alive(this);
    ScreenRegistry::leave(listener()->registry.changeHeadLayer, this);
    removeFromParent();
}

void ChangeHeadLayer::scrollViewDidScroll(MyScrollView*) {}
void ChangeHeadLayer::scrollViewDidZoom(MyScrollView*) { eng::log("头像: 缩放"); }

void ChangeHeadLayer::scrollViewMoveOver(MyScrollView* view) {
    if (!view) return;
    // Read before the page turn: y is where the drag ended, while pageOffset_ becomes where the
    // view will rest.
    const int y = static_cast<int>(view->getContentOffset().y);
    pageOffset_ = ProfileRules::headPageAfterDrag(y, pageOffset_, pages_);
    view->setContentOffsetInDuration(eng::Point(view->getContentOffset().x, static_cast<float>(pageOffset_)), kTurnSeconds);
    const int first = ProfileRules::kHeadPageHeight - static_cast<int>(contentHeight_);
    // An arrow needs both positions to be away from its end. With three pages of height H the
    // first page lies at -2H; a drag released at -1.2H that lands on -H shows both arrows, while
    // landing on 0 hides the down arrow.
    if (eng::Node* up = arrow(kUpArrowTag)) up->setVisible(first < y && first < pageOffset_);
    if (eng::Node* down = arrow(kDownArrowTag)) down->setVisible(y < 0 && pageOffset_ <= -ProfileRules::kHeadPageHeight);
}
