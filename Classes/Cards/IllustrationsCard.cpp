/*
 * Shows the card book as a sideways scrolling grid of card heads under five element filters.
 * init() builds the frame and sorts the card table into lists once; the first grid follows from a
 * delayed call, and later ones come from filter presses, which remove the scroll view and have
 * creatingCardsList() build another. Pressing a head opens the card's detail layer, and the end of
 * a drag snaps the view to a page. The current page and the selected card belong to the grid on
 * show, so both return to zero when a filter replaces it.
 */
#include "Cards/IllustrationsCard.h"

#include <string>

#include "Cards/CardDetailLayer.h"
#include "Cards/IllustrationsFrame.h"
#include "Frame/Globals.h"
#include "Frame/NumberedName.h"
#include "Frame/MyListener.h"
#include "Frame/PlayerStock.h"
#include "Frame/UserInfo.h"
#include "Other/BYGraySprite.h"
#include "Other/MyMenu3.h"
#include "Other/MyScrollView.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/MenuItemSprite.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/TextureCache.h"

namespace {
using layout::button;
using layout::picture;

const IllustrationsFrame::Look kLook{
    "InterfaceUI/SettingPic/CardLookPic/title.png",
    {
        picture("InterfaceUI/SettingPic/CardLookPic/itemBg.png", {330, 410}).inDesign(),
        picture("InterfaceUI/SettingPic/CardLookPic/bg1.png", {layout::kDesignWidth / 2 + 15, layout::kDesignHeight - 160}).inDesign(),
        picture("InterfaceUI/SettingPic/left.png", {55, layout::kDesignHeight / 2 - 70}).inDesign(),
        picture("InterfaceUI/SettingPic/right.png", {layout::kDesignWidth - 40, layout::kDesignHeight / 2 - 70}).inDesign(),
    }};
// The filters by tag (metal 999 to earth 995), x from the window centre; y below the top.
constexpr float kFilterFirstX = -208, kFilterBelowTop = 160;
// The y values stay 0 because init() sets the height later; x runs from -208 to 242 in steps of
// 112.5. The tags are also the keys of listForButton() and filterButton(), so a changed tag must
// be changed there too.
const std::vector<layout::Row> kFilterButtons = {
    button("InterfaceUI/ControlPic/GoldIcon0.png", "InterfaceUI/ControlPic/GoldIcon1.png", {kFilterFirstX, 0}, 0, 999),
    button("InterfaceUI/ControlPic/WoodIcon0.png", "InterfaceUI/ControlPic/WoodIcon1.png", {kFilterFirstX + 112.5f, 0}, 0, 998),
    button("InterfaceUI/ControlPic/WaterIcon0.png", "InterfaceUI/ControlPic/WaterIcon1.png", {kFilterFirstX + 225, 0}, 0, 997),
    button("InterfaceUI/ControlPic/FireIcon0.png", "InterfaceUI/ControlPic/FireIcon1.png", {kFilterFirstX + 337.5f, 0}, 0, 996),
    button("InterfaceUI/ControlPic/EarthIcon0.png", "InterfaceUI/ControlPic/EarthIcon1.png", {kFilterFirstX + 450, 0}, 0, 995),
};

// ---- The list ----
const eng::Size kViewSize{510, 730};
const eng::Point kViewAt{60, 0};  // design
constexpr float kContainerHeight = 730;
constexpr int kListZ = 1;
constexpr float kSinkHeight = 735;
constexpr int kCardsMenuPriority = 2;
const char* const kHead = "OtherPic/CardsHeadPic/h%d.pvr.ccz";
const char* const kFrame = "InterfaceUI/SettingPic/itemBoxBg.png";
const char* const kStar = "InterfaceUI/ControlPic/Stars.png";
constexpr float kHeadInset = 8, kHeadScale = 0.95f, kFrameInset = 1;
constexpr float kStarStep = 22, kStarShift = -10, kStarsAbove = 130;
constexpr int kHeadZ = 1, kStarZ = 2;
constexpr float kFirstListDelay = 0.1f;

// Grid cells are given by their lower-left corner, so the sprite is anchored there. It is handed
// back so that the call can stand inside addChild().
eng::Sprite* lowerLeftAt(eng::Sprite* sprite, const eng::Point& at) {
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(at);
    return sprite;
}
}  // namespace

eng::Scene* IllustrationsCard::scene() {
    eng::Scene* scene = eng::Scene::create();
    // If the book cannot be created, the caller still gets a scene, only an empty one.
    if (IllustrationsCard* book = create()) scene->addChild(book);
    return scene;
}

IllustrationsCard* IllustrationsCard::create() { return eng::makeAutoreleased<IllustrationsCard>(); }

IllustrationsCard::~IllustrationsCard() { MyListener::sharedListener()->removeTexturesScheduler(); }

bool IllustrationsCard::init() {
    if (!eng::Layer::init()) return false;
    // The close button is kept because closeButtonAfter() passes it on when leaving. The callback
    // is bound weakly, so the frame's hold on it does not keep the book alive.
    closeButton_ = IllustrationsFrame::build(this, kLook, eng::bindWeak(this, &IllustrationsCard::closeButtonAfter));
    const eng::Size window = eng::Director::instance().winSize();
    const layout::Placed filters = layout::place(this, kFilterButtons);
    filters.menu->setTag(kFilterMenuTag);
    for (eng::Node* node : filters.nodes) {
        // The x set so far is an offset from the window's centre: in a window 640 wide the first
        // filter stands at 320 - 208 = 112.
        node->setPosition({window.width / 2 + node->getPositionX(), window.height - kFilterBelowTop});
        dynamic_cast<eng::MenuItem*>(node)->setTarget(this, &IllustrationsCard::clickingElementButtonAfter);
    }
    // Without a card table the lists are simply empty and the book opens with no heads.
    lists_ = IllustrationRules::cardLists(cardGlobal_array.get());
    // init() ends with the frame and filters only; until this call runs 0.1 seconds later, list()
    // and headButton() return null.
    scheduleOnce("cardList", [this](float dt) { cardList(dt); }, kFirstListDelay);
    return true;
}

void IllustrationsCard::cardList(float) { creatingCardsList(lists_.all); }

// Looked up by tag on each call instead of being stored, because a filter press destroys the view
// and a kept pointer would dangle.
MyScrollView* IllustrationsCard::list() const { return dynamic_cast<MyScrollView*>(getChildByTag(kScrollViewTag)); }

eng::MenuItem* IllustrationsCard::filterButton(int tag) const {
    eng::Node* menu = getChildByTag(kFilterMenuTag);
    return dynamic_cast<eng::MenuItem*>(menu ? menu->getChildByTag(tag) : nullptr);
}

// Goes down from view to container to menu to the item tagged with the card id. A missing step, or
// a card that the current filter leaves out, gives null.
eng::MenuItem* IllustrationsCard::headButton(int cardId) const {
    MyScrollView* view = list();
    eng::Node* container = view ? view->getContainer() : nullptr;
    eng::Node* menu = container ? container->getChildByTag(kCardsMenuTag) : nullptr;
    return dynamic_cast<eng::MenuItem*>(menu ? menu->getChildByTag(cardId) : nullptr);
}

// Expects the previous scroll view to be gone already: the new one takes the same tag, and list()
// finds the view by that tag.
void IllustrationsCard::creatingCardsList(const std::vector<BookEntry>& list) {
    const int n = static_cast<int>(list.size());
    const int pages = IllustrationRules::pages(n, IllustrationRules::kCardsPerPage);
    eng::Layer* container = eng::Layer::create();
    // The width is counted in whole pages, each as wide as the view: 13 cards make 2 pages and
    // 1020 points, so the last page can come fully into view even when partly filled.
    container->setContentSize({pages * IllustrationRules::kCardPageWidth, kContainerHeight});
    MyScrollView* view = MyScrollView::create(kViewSize, container);
    view->setDirection(kMyScrollViewDirectionHorizontal);
    view->setBounceable(false);
    view->setDelegate(this);
    view->setPosition(layout::designPoint(kViewAt));
    container->setTag(kContainerTag);
    addChild(view, kListZ, kScrollViewTag);
    cardPage_ = 0;
    IllustrationsFrame::addBlankSinks(this, kSinkHeight, eng::bindWeak(this, &IllustrationsCard::clickingBlankButtonAfter));

    MyMenu3* menu = MyMenu3::create();
    menu->setTouchPriority(kCardsMenuPriority);
    menu->setPosition({0, 0});
    container->addChild(menu, 0, kCardsMenuTag);
    const std::vector<eng::Point> cells = IllustrationRules::cardCells(n);
    for (int i = 0; i < n; ++i) addHead(list[static_cast<std::size_t>(i)], cells[static_cast<std::size_t>(i)], container, menu);
}

// Builds one cell from two kinds of nodes: pictures and stars go straight into the container,
// while the item that takes the touch goes into the menu. Both scroll together because the menu is
// itself a child of the container.
void IllustrationsCard::addHead(const BookEntry& entry, const eng::Point& cell, eng::Node* container, eng::Node* menu) {
    const std::string head = numberedName(kHead, entry.id);
    const eng::Point headAt{cell.x + kHeadInset, cell.y + kHeadInset};
    const eng::Point frameAt{cell.x + kFrameInset, cell.y + kFrameInset};
    // Ownership is read while the grid is built, so a change in the player's cards shows only once
    // the list is built again.
    const bool owned = PlayerStock(*UserInfo::shareSingleton()).ownedCard(entry.id) != nullptr;
    eng::Sprite* picture =
        owned ? eng::Sprite::create(head) : BYGraySprite::createWithTexture(eng::TextureCache::instance().addImage(head));
    picture->setScale(kHeadScale);
    container->addChild(lowerLeftAt(picture, headAt), kHeadZ);
    // A card not owned is framed on its grey head as well.
    if (!owned) container->addChild(lowerLeftAt(eng::Sprite::create(kFrame), frameAt), kHeadZ);

    // The menu stands at z 0 and the heads at z 1, so this item's frame is drawn behind the head
    // picture.
    eng::MenuItemSprite* item = eng::MenuItemSprite::create(eng::Sprite::create(kFrame), eng::Sprite::create(kFrame));
    item->setAnchorPoint({0, 0});
    item->setPosition(frameAt);
    // The card id serves as the tag: headButton() finds the item by it, and the press handler
    // learns from it which card to open.
    item->setTag(entry.id);
    item->setTarget(this, &IllustrationsCard::clickingHeadButtonAfter);
    menu->addChild(item);
    for (int k = 1; k <= entry.star; ++k) {
        // Star k stands 22 * k - 10 points right of the cell's corner: 12, 34, 56 and so on, up to
        // 100 for the fifth.
        const eng::Point starAt{cell.x + kStarStep * k + kStarShift, cell.y + kStarsAbove};
        container->addChild(lowerLeftAt(eng::Sprite::create(kStar), starAt), kStarZ);
    }
}

const std::vector<BookEntry>* IllustrationsCard::listForButton(int tag) const {
    switch (tag) {
        case 999: return &lists_.metal;
        case 998: return &lists_.wood;
        case 997: return &lists_.water;
        case 996: return &lists_.fire;
        case 995: return &lists_.earth;
        default: return nullptr;
    }
}

// The filters work as a switch with at most one on. Pressing 999 and then 998 moves the highlight
// to 998 and shows that list; pressing 998 again sets activeFilter_ back to 0, meaning no filter,
// and shows all cards.
void IllustrationsCard::clickingElementButtonAfter(eng::Object* sender) {
    auto* pressed = dynamic_cast<eng::MenuItem*>(sender);
    const std::vector<BookEntry>* element = pressed ? listForButton(pressed->getTag()) : nullptr;
    if (!element) return;
    cardPage_ = 0;
    // Must come before creatingCardsList() in both branches, or two views would share the tag.
    removeChildByTag(kScrollViewTag, true);
    if (pressed->getTag() == activeFilter_) {
        activeFilter_ = 0;
        pressed->unselected();
        creatingCardsList(lists_.all);
    } else {
        if (eng::MenuItem* previous = activeFilter_ ? filterButton(activeFilter_) : nullptr) previous->unselected();
        pressed->selected();
        activeFilter_ = pressed->getTag();
        creatingCardsList(*element);
    }
    // The marked head was removed with its list and the new heads start unmarked, so the old id
    // must not linger.
    selectedCardId_ = 0;
}

void IllustrationsCard::clickingHeadButtonAfter(eng::Object* sender) {
    auto* touched = dynamic_cast<eng::MenuItem*>(sender);
    if (!touched) return;
    const int id = touched->getTag();
    // Pressing the marked head again skips this step: it stays marked and its detail layer opens
    // once more.
    if (selectedCardId_ != id) {
        if (eng::MenuItem* previous = selectedCardId_ ? headButton(selectedCardId_) : nullptr) previous->unselected();
    }
    touched->selected();
    selectedCardId_ = id;
    const eng::Dictionary* owned = PlayerStock(*UserInfo::shareSingleton()).ownedCard(id);
    // A card the player does not own has no record to read, so its detail is opened with hierarchy
    // 0.
    const int hierarchy = owned ? owned->intForKey("hierarchy") : 0;
    if (CardDetailLayer* detail = CardDetailLayer::create(id, 0, hierarchy)) {
        detail->setPosition({0, 0});
        addChild(detail, kDetailZ);
    }
}

// Touches on the blank sinks end here without effect.
void IllustrationsCard::clickingBlankButtonAfter(eng::Object*) {}

void IllustrationsCard::scrollViewMoveOver(MyScrollView* view) {
    // A notice from a view that is no longer the current list is dropped, since its offset would
    // turn the page of the wrong grid.
    if (!view || view != list()) return;
    const eng::Point offset = view->getContentOffset();
    // From page 0, a drag resting at -80 gives page -1 and the view is sent to -510; one resting
    // at -30 stays on page 0 and is sent back to 0. The height offset is kept.
    cardPage_ = IllustrationRules::cardPageAfterDrag(cardPage_, static_cast<int>(offset.x));
    view->setContentOffset({IllustrationRules::kCardPageWidth * cardPage_, offset.y}, true);
}

void IllustrationsCard::closeButtonAfter(eng::Object*) {
    // Leaving can release the book while its own close callback is still running, so a reference
    // is held until the call returns.
    eng::KeepAlive alive(this);
    IllustrationsFrame::backToBoard(list(), closeButton_);
}
