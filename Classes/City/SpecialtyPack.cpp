/*
 * Shows the goods in the player's shared carried list as a scrolling grid and lets one be picked
 * and thrown away. Setup places the fixed pictures and buttons first and schedules the grid, so
 * for a short time the layer exists without one. A tap turns a cell's tag into a list position and
 * then into an id, and that id is what the confirmed request sends. The reply handler changes the
 * list, clears the selection and rebuilds the grid, because tags are positions and go stale once
 * an item leaves.
 */
#include "City/SpecialtyPack.h"

#include <string>
#include <vector>

#include "City/TradeRules.h"
#include "City/TradeScreenParts.h"
#include "Frame/GlobalNodeHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Frame/UserInfo.h"
#include "Other/Layout.h"
#include "Other/MyScrollView.h"
#include "Other/PropsBox.h"
#include "Other/WarnBox.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/Scene.h"
#include "engine/ui/LabelTTF.h"

namespace {

// ---- Layout ----
const char* const kBackground = "InterfaceUI/ControlPic/InterfaceBg1.png";
const char* const kTitle = "InterfaceUI/TitlePic/specialTitle.png";
// These values index the pictures placed from pictureRows, so the two must keep the same order; a
// row inserted in only one of them would make init move the wrong picture.
enum Row { kHeadingRow, kBackdropRow, kLeftArrowRow, kRightArrowRow, kPanelRow };
// The lower rows rise by `lift` on a window taller than the design. The heading and the arrows
// stand from the middle of the window's side edges, placed once the window is known.
std::vector<layout::Row> pictureRows(float lift) {
    return {
        layout::picture("InterfaceUI/TitlePic/TcxnDialog.png", {23, 325}, 0, layout::kNoTag, {0, 0}),
        layout::picture("InterfaceUI/ControlPic/Backdrop4.png", {320, 520}).inDesign(),
        layout::picture("InterfaceUI/ControlPic/LeftArrow.png", {35, 30}),
        layout::picture("InterfaceUI/ControlPic/RightArrow.png", {35, 30}),
        layout::picture("InterfaceUI/ControlPic/IntroduceBg.png", {0, 115 + lift}).fromBottomCentre(),
    };
}
const std::vector<layout::Row> kClose = {
    layout::button("InterfaceUI/ControlPic/Close0.png", "InterfaceUI/ControlPic/Close1.png", {40, 39}).fromTopRight(),
};
constexpr int kCloseZ = 5, kDiscardZ = 1;
std::vector<layout::Row> discardRows(float lift) {
    return {layout::button("InterfaceUI/ControlPic/Discard0.png", "InterfaceUI/ControlPic/Discard1.png", {190, 67 + lift})
                .fromBottomCentre()};
}
// x counts from the middle of the window, while y counts from its bottom edge and has the lift
// added.
const eng::Point kCommentFromCentre{-70, 99};
const eng::Size kCommentBox{366, 260};
constexpr float kCommentFont = 23;
const eng::Color3B kCommentColour{110, 74, 33};

const eng::Size kGridSize{480, 520};
const eng::Point kGridAt{79, 261};  // design
// Each blocker covers the side margin outside the design width plus 65 more. On a window 100 wider
// than the design that is 50 + 65 = 115; at 800 high it reaches up to 700.
constexpr float kBlockerInset = 65, kBlockerHeightShare = 7.0f / 8.0f;
constexpr int kBagMenuKind = 2;

// ---- Texts ----
const char* const kChooseFirst = "请选择要丢弃特产";
const char* const kConfirm = "确定要丢弃此特产吗?";
const char* const kDiscardFailed = "丢弃失败,请重试";

// A quarter of the height beyond the design: a window 80 taller raises the lower rows by 20. At
// exactly the design height it is 0.
float lift() { return (eng::Director::instance().winSize().height - layout::kDesignHeight) / 4; }
}  // namespace

// The scene is returned even when the layer could not be created; it is then empty, so callers get
// a scene either way.
eng::Scene* SpecialtyPack::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (SpecialtyPack* layer = create()) scene->addChild(layer);
    return scene;
}

SpecialtyPack* SpecialtyPack::create() { return eng::makeAutoreleased<SpecialtyPack>(); }

SpecialtyPack::~SpecialtyPack() {
    ScreenRegistry::leave(listener()->registry.specialtyPack, this);
    listener()->removeTexturesScheduler();
}

bool SpecialtyPack::init() {
    if (!eng::Layer::init()) return false;
    MyListener* l = listener();
    // The bag shows no wallet bar; over the merchant the merchant's bar stays registered.
    if (!l->registry.travelShop) l->registry.coinAnGoldLayer = nullptr;
    l->registry.specialtyPack = this;
    tradeparts::addNoticeBar(this);
    global_createBg_title(this, kBackground, kTitle);

    const eng::Size window = eng::Director::instance().winSize();
    const float q = lift();
    const layout::Placed pictures = layout::place(this, pictureRows(q));
    // These positions replace the ones in the table, where both arrows share the same point. The
    // right arrow is mirrored here, 35 in from the right edge.
    pictures.at(kHeadingRow)->setPosition(23, window.height / 2 + 325);
    pictures.at(kLeftArrowRow)->setPosition(35, window.height / 2 + 30);
    pictures.at(kRightArrowRow)->setPosition(window.width - 35, window.height / 2 + 30);

    const layout::Placed close = layout::place(this, kClose, layout::MenuPlacement(kCloseZ));
    close.get<eng::MenuItem>(0)->setCallback(eng::bindWeak(this, &SpecialtyPack::closeButtonAfter));

    comment_ = eng::LabelTTF::create("", "", kCommentFont, kCommentBox, eng::TextHAlignment::Left,
                                     eng::TextVAlignment::Center);
    comment_->setColor(kCommentColour);
    comment_->setPosition(window.width / 2 + kCommentFromCentre.x, kCommentFromCentre.y + q);
    addChild(comment_);

    discardButton_ = layout::place(this, discardRows(q), layout::MenuPlacement(kDiscardZ)).get<eng::MenuItem>(0);
    discardButton_->setCallback(eng::bindWeak(this, &SpecialtyPack::discardSpecialtyButton));

    // Until this fires grid_ is null, so code using the grid has to allow for that, as cell() and
    // the close handler do.
    scheduleOnce("SpecialtyPack::creatingSpecialty", [this](float) { creatingSpecialty(); }, kGridDelay);
    return true;
}

// Looks up the box by tag and returns its button. Tags start at 1, so the cleared selection tag 0
// matches no box and yields null, as does a missing grid.
eng::MenuItem* SpecialtyPack::cell(int tag) const {
    auto* box = grid_ ? dynamic_cast<PropsBox*>(grid_->getContainer()->getChildByTag(tag)) : nullptr;
    return box ? box->menuItem : nullptr;
}

void SpecialtyPack::addBlockers() {
    const eng::Size window = eng::Director::instance().winSize();
    const eng::Size size{(window.width - layout::kDesignWidth) / 2 + kBlockerInset, window.height * kBlockerHeightShare};
    eng::MenuItem* left = eng::MenuItem::createWithSize(size, eng::bindWeak(this, &SpecialtyPack::clickingBlankButtonAfter));
    left->setAnchorPoint(eng::Point(0, 0));
    left->setPosition(0, 0);
    eng::MenuItem* right = eng::MenuItem::createWithSize(size, eng::bindWeak(this, &SpecialtyPack::clickingBlankButtonAfter));
    right->setAnchorPoint(eng::Point(1, 0));
    right->setPosition(window.width, 0);
    eng::Menu* blockers = eng::Menu::create(left, right);
    blockers->setPosition(eng::Point(0, 0));
    addChild(blockers, kGridZ);
}

// Builds the grid from the list as it stands; a null list counts as no items. It overwrites grid_
// without detaching an older one, so a caller that rebuilds must remove that first.
void SpecialtyPack::creatingSpecialty() {
    const eng::Array* carried = UserInfo::shareSingleton()->specials.get();
    const int n = carried ? static_cast<int>(carried->count()) : 0;
    eng::Layer* container = eng::Layer::create();
    container->setContentSize({TradeRules::kBagPageWidth * static_cast<float>(TradeRules::pages(n, TradeRules::kBagPerPage)),
                               kGridSize.height});
    for (int i = 1; i <= n; ++i) {
        const int id = eng::readInt(carried->objectAtIndex(static_cast<std::size_t>(i - 1)));
        PropsBox* box = PropsBox::createSpecialty(id, TradeRules::templatePrice(productGlobal_array.get(), id), false,
                                                  kBagMenuKind, -1);
        // A skipped item still uses up its number, so the tags of later cells keep matching their
        // list positions.
        if (!box) continue;
        box->setTag(i);
        if (box->menuItem) {
            // The box and its button carry the same tag: cell() searches by the box's, the tap
            // handler reads the button's.
            box->menuItem->setTag(i);
            box->menuItem->setCallback(eng::bindWeak(this, &SpecialtyPack::clickingSpecialtyButtonAfter));
        }
        box->setPosition(TradeRules::bagCellPoint(i));
        container->addChild(box);
    }
    grid_ = MyScrollView::create(kGridSize, container);
    grid_->setDirection(kMyScrollViewDirectionBoth);
    grid_->setBounceable(false);
    grid_->setPosition(layout::designPoint(kGridAt));
    grid_->setDelegate(this);
    addChild(grid_, kGridZ);
    // A fresh grid starts at its first page, so the remembered offset must restart with it.
    pageOffset_ = 0;
    addBlockers();
}

void SpecialtyPack::clickingSpecialtyButtonAfter(eng::Object* sender) {
    auto* item = dynamic_cast<eng::MenuItem*>(sender);
    const eng::Array* carried = UserInfo::shareSingleton()->specials.get();
    // The tag is checked against the list as it is now, not as it was when the grid was built. Tag
    // 3 reads index 2.
    if (!item || !carried || item->getTag() < 1 || item->getTag() > static_cast<int>(carried->count())) return;
    const int tag = item->getTag();
    selectedSpecialtyId_ = eng::readInt(carried->objectAtIndex(static_cast<std::size_t>(tag - 1)));
    // Tapping the selected cell again skips the unselect. On the first tap the old tag is 0 and
    // cell() gives null, so there is nothing to reset.
    if (selectedCellTag_ != tag) {
        if (eng::MenuItem* previous = cell(selectedCellTag_)) previous->unselected();
    }
    item->selected();
    selectedCellTag_ = tag;
    if (const eng::Dictionary* row = TradeRules::findTemplate(productGlobal_array.get(), selectedSpecialtyId_))
        comment_->setString(row->stringForKey("comment"));
}

void SpecialtyPack::discardSpecialtyButton(eng::Object*) {
    // Id 0 stands for no selection, so the confirmation is asked only once a cell has been tapped.
    if (selectedSpecialtyId_ == 0) {
        listener()->addPopBox(kChooseFirst);
        return;
    }
    listener()->addWarnBox(kConfirm, eng::bindWeak(this, &SpecialtyPack::okSpecialtyDiscard));
}

void SpecialtyPack::okSpecialtyDiscard(eng::Object* sender) {
    eng::KeepAlive alive(this);
    WarnBox::closeHolding(sender);
    // The selection is read again on confirming, since a reply to an earlier discard may have
    // cleared it while the box was open.
    if (selectedSpecialtyId_ == 0) return;
    RequestParam params;
    params.addParam("specialId", std::to_string(selectedSpecialtyId_));
    listener()->registry.specialtyPack = this;
    tradeparts::send(kDiscardTag, true, params.toString("&"));
}

void SpecialtyPack::discardSpecialCloseCall(eng::Dictionary* reply) {
    eng::KeepAlive alive(this);
    // A refused discard leaves the item carried, as the server keeps it.
    if (reply && !tradeparts::succeeded(reply)) {
        eng::log("特产包裹：丢弃被拒绝 (res %d)", reply->intForKey("res"));
        listener()->addPopBox(kDiscardFailed);
        return;
    }
    // The id must be used before it is cleared below, and the list must be shortened before the
    // rebuild that reads it.
    TradeRules::removeFirstCarried(UserInfo::shareSingleton()->specials.get(), selectedSpecialtyId_);
    selectedSpecialtyId_ = 0;
    // Removing an item shifts those behind it: the one tagged 4 becomes 3 if an earlier one goes,
    // so the old tag can't be kept.
    selectedCellTag_ = 0;
    comment_->setString("");
    if (grid_) grid_->removeFromParent();
    // grid_ is a plain pointer, so it is cleared as soon as the view is detached, before anything
    // can look through it.
    grid_ = nullptr;
    creatingSpecialty();
}

void SpecialtyPack::scrollViewMoveOver(MyScrollView* view) {
    if (view != grid_) return;
    const int x = static_cast<int>(view->getContentOffset().x);
    // pageOffset_ holds a horizontal content offset, not a page number. The previous resting
    // offset and the one where the drag ended together decide the new one; the vertical offset is
    // kept.
    pageOffset_ = TradeRules::pageAfterDrag(pageOffset_, x, static_cast<int>(TradeRules::kBagPageWidth));
    view->setContentOffsetInDuration({static_cast<float>(pageOffset_), view->getContentOffset().y},
                                     MyScrollView::kAnimatedMoveSeconds);
}

void SpecialtyPack::closeButtonAfter(eng::Object*) {
    MyListener* l = listener();
    // Either registered screen means this one lies on top of it, so popping the scene uncovers it.
    // Otherwise the grid is detached and the board is opened instead.
    if (l->registry.specialtyTransaction || l->registry.travelShop) {
        eng::Director::instance().popScene();
        return;
    }
    if (grid_) grid_->removeFromParent();
    grid_ = nullptr;
    tradeparts::backToBoard();
}
