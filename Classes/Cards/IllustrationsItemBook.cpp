/*
 * Shows the items of one global table as horizontally paged cells and puts the touched item's
 * description in a box below. Init builds the frame and an empty description, then a timer calls
 * creatingList, which fills the scroll view. From then on the item id ties things together: it is
 * the tag of both the cell and its menu item, so a touch leads to the id, the id to the cell and
 * the cell to the text. A finished drag settles on an offset worked out from the last one, and
 * closing drops the list pointers before the frame leads back to the board.
 */
#include "Cards/IllustrationsItemBook.h"

#include <vector>

#include "Cards/IllustrationRules.h"
#include "Cards/IllustrationsFrame.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Other/MyScrollView.h"
#include "Other/PropsBox.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/ui/LabelTTF.h"

namespace {
using layout::picture;
using Kind = IllustrationsItemBook::Kind;

// What tells the two books apart, one row a book.
struct BookKind {
    Kind kind;
    const char* className;
    const char* title;
    eng::Size descriptionBox;
    float descriptionFont;
};
// kindRow indexes this by position: Treasure must stay first, and any other kind gets the second
// row.
const BookKind kKinds[] = {
    {Kind::Treasure, "IllustrationsTreasure", "InterfaceUI/SettingPic/PropAndSpecialPic/propTitle.png", {480, 120}, 25},
    {Kind::Specialty, "IllustrationsSpecialty", "InterfaceUI/SettingPic/PropAndSpecialPic/specialTitle.png", {480, 300},
     22},
};
const BookKind& kindRow(Kind kind) { return kKinds[kind == Kind::Treasure ? 0 : 1]; }

const std::vector<layout::Row> kListRows = {
    picture("InterfaceUI/SettingPic/PropAndSpecialPic/itemBg.png", {330, 530}).inDesign(),
    picture("InterfaceUI/SettingPic/PropAndSpecialPic/introduceBg.png", {layout::kDesignWidth / 2, 220}).inDesign(),
    picture("InterfaceUI/SettingPic/left.png", {55, layout::kDesignHeight / 2}).inDesign(),
    picture("InterfaceUI/SettingPic/right.png", {layout::kDesignWidth - 38, layout::kDesignHeight / 2}).inDesign(),
};
const eng::Point kDescriptionAt{layout::kDesignWidth / 2, 140};  // design
const eng::Color3B kTextColour{139, 100, 50};

const eng::Size kViewSize{500, 530};
const eng::Point kViewAt{80, 270};  // design
constexpr float kContainerHeight = 530;
constexpr int kListZ = 1;
constexpr float kSinkHeightShare = 0.875f;
constexpr float kFirstListDelay = 0.1f;

// The ids the book lists, in table order.
std::vector<int> shownIds(Kind kind) {
    // A table not yet loaded gives an empty list, and rows that are not dictionaries are passed
    // over. Only the treasure book filters by type; the specialty book takes each remaining row.
    std::vector<int> ids;
    const eng::Array* table = kind == Kind::Treasure ? propsGlobal_array.get() : productGlobal_array.get();
    if (!table) return ids;
    for (std::size_t i = 0; i < table->count(); ++i) {
        const auto* row = table->at<eng::Dictionary>(i);
        if (!row) continue;
        if (kind == Kind::Treasure && !IllustrationRules::shownTreasure(row->intForKey("type"))) continue;
        ids.push_back(row->intForKey("id"));
    }
    return ids;
}
}  // namespace

eng::Scene* IllustrationsItemBook::treasureScene() {
    eng::Scene* scene = eng::Scene::create();
    if (IllustrationsItemBook* book = create(Kind::Treasure)) scene->addChild(book);
    return scene;
}

eng::Scene* IllustrationsItemBook::specialtyScene() {
    eng::Scene* scene = eng::Scene::create();
    if (IllustrationsItemBook* book = create(Kind::Specialty)) scene->addChild(book);
    return scene;
}

IllustrationsItemBook* IllustrationsItemBook::create(Kind kind) { return eng::makeAutoreleased<IllustrationsItemBook>(kind); }

IllustrationsItemBook::~IllustrationsItemBook() { MyListener::sharedListener()->removeTexturesScheduler(); }

const char* IllustrationsItemBook::describe() const { return kindRow(kind_).className; }

bool IllustrationsItemBook::init(Kind kind) {
    if (!eng::Layer::init()) return false;
    // Must be set before the timer fires, because creatingList and describe choose their table and
    // row by it.
    kind_ = kind;
    const BookKind& row = kindRow(kind);
    closeButton_ = IllustrationsFrame::build(this, {row.title, kListRows},
                                             eng::bindWeak(this, &IllustrationsItemBook::closeButtonAfter));
    description_ = eng::LabelTTF::create("", "", row.descriptionFont, row.descriptionBox, eng::TextHAlignment::Left,
                                         eng::TextVAlignment::Center);
    description_->setColor(kTextColour);
    description_->setPosition(layout::designPoint(kDescriptionAt));
    addChild(description_, kDescriptionZ);
    scheduleOnce("creatingList", [this](float dt) { creatingList(dt); }, kFirstListDelay);
    return true;
}

void IllustrationsItemBook::creatingList(float) {
    const std::vector<int> ids = shownIds(kind_);
    shownItems_ = static_cast<int>(ids.size());
    const int pages = IllustrationRules::pages(shownItems_, IllustrationRules::kItemsPerPage);
    eng::Layer* container = eng::Layer::create();
    // The container is a whole number of page widths, so even a partly filled last page can be
    // scrolled fully into view.
    container->setContentSize({pages * IllustrationRules::kItemPageWidth, kContainerHeight});
    list_ = MyScrollView::create(kViewSize, container);
    list_->setDirection(kMyScrollViewDirectionHorizontal);
    list_->setBounceable(false);
    list_->setDelegate(this);
    list_->setPosition(layout::designPoint(kViewAt));
    addChild(list_, kListZ);
    container_ = container;
    pageOffset_ = 0;
    const float sinkHeight = kSinkHeightShare * eng::Director::instance().winSize().height;
    IllustrationsFrame::addBlankSinks(this, sinkHeight, eng::bindWeak(this, &IllustrationsItemBook::clickingBlankButtonAfter));

    // Cells are worked out for all ids at once and matched by index. An item whose box can't be
    // made leaves its own cell empty; the later ones do not move up.
    const std::vector<eng::Point> cells = IllustrationRules::itemCells(shownItems_);
    for (std::size_t k = 0; k < ids.size(); ++k) {
        const int id = ids[k];
        PropsBox* box = kind_ == Kind::Treasure ? PropsBox::createProps(id, -1, false, 2, 0)
                                                : PropsBox::createSpecialty(id, -1, false, 2, -1);
        if (!box) {
            eng::log("图鉴：物品 %d 无法显示", id);
            continue;
        }
        box->setPosition(cells[k]);
        // The same id goes on the box and on its menu item: cell() searches by the first, the
        // touch handler reads the second.
        box->setTag(id);
        if (box->menuItem) {
            box->menuItem->setTag(id);
            box->menuItem->setTarget(this, &IllustrationsItemBook::clickingItemButtonAfter);
        }
        container->addChild(box);
    }
}

// Gives null before the list exists, after closing, and for an id whose box was not created, so
// callers must check.
PropsBox* IllustrationsItemBook::cell(int id) const {
    return container_ ? dynamic_cast<PropsBox*>(container_->getChildByTag(id)) : nullptr;
}

void IllustrationsItemBook::clickingItemButtonAfter(eng::Object* sender) {
    auto* touched = dynamic_cast<eng::MenuItem*>(sender);
    if (!touched) return;
    const int id = touched->getTag();
    // The highlight is set by hand so that it stays after the touch ends. Touching the chosen item
    // again keeps it lit, while touching another one first clears the old cell.
    touched->selected();
    if (selectedItemId_ != id) {
        // An id of 0 stands for no selection yet, so the first touch has nothing to clear.
        PropsBox* previous = selectedItemId_ ? cell(selectedItemId_) : nullptr;
        if (previous && previous->menuItem) previous->menuItem->unselected();
    }
    selectedItemId_ = id;
    if (PropsBox* box = cell(id)) description_->setString(box->description);
}

void IllustrationsItemBook::clickingBlankButtonAfter(eng::Object*) {}

void IllustrationsItemBook::scrollViewMoveOver(MyScrollView* view) {
    // Also ignores a late call during closing, when list_ is already null.
    if (!view || view != list_) return;
    const eng::Point offset = view->getContentOffset();
    // Needs both the offset the list last rested at and the one where the drag ended; the result
    // becomes the resting offset for the next drag. The cast drops the fraction, so -120.7 is
    // handed over as -120.
    pageOffset_ = IllustrationRules::itemOffsetAfterDrag(pageOffset_, static_cast<int>(offset.x));
    view->setContentOffsetInDuration({static_cast<float>(pageOffset_), offset.y}, MyScrollView::kAnimatedMoveSeconds);
}

void IllustrationsItemBook::closeButtonAfter(eng::Object*) {
    // Holds the book until the function ends, since leaving the scene may release it while its
    // members are still being used.
    eng::KeepAlive alive(this);
    MyScrollView* view = list_;
    // Both pointers are cleared before the view is removed, so that cell() and scrollViewMoveOver
    // can't reach freed nodes; the local copy is what gets removed.
    list_ = nullptr;
    container_ = nullptr;
    IllustrationsFrame::backToBoard(view, closeButton_);
}
