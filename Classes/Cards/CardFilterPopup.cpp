/*
 * Builds the filter popup and turns taps on its value buttons into changes of the chooser's filter
 * sets. The box is placed first, because the columns and both lists hang on it. The popup holds no
 * filter state of its own: a button carries its value as tag, setFilter toggles that value in the
 * chooser's rules, and the check mark and the count are then redrawn from those rules. Confirm,
 * reset and outside taps go straight to the chooser as their target.
 */
#include "Cards/CardFilterPopup.h"

#include <cstdio>

#include "Cards/CardListRules.h"
#include "Cards/CardScrollLayer.h"
#include "Cards/PopupListMenu.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/Globals.h"
#include "Frame/NumberedName.h"
#include "Other/Layout.h"
#include "Other/MyScrollView.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {
using layout::button;
using layout::picture;

constexpr unsigned char kDimOpacity = 120;
// Larger than the screen and shifted by kDimAt, so the dim runs from -500 to 1500 on both axes.
const eng::Size kDimSize{2000, 2000};
const eng::Point kDimAt{-500, -500};
// The menus overlap and are numbered from the outside in: -1 for the outside item, -2 for the box,
// -3 for the value columns. Keep that order when changing one of them.
constexpr int kOutsidePriority = -1;
constexpr int kBoxMenuPriority = -2;
// The box, its lower left corner beside the filter button, and the passing cards' count on it.
const eng::Point kBoxFromFilterButton{-91, 27};
enum BoxRow { kBoxRow, kCountRow };
// The box's position and the count's text are blanks here; addBox fills both in its own copy of
// the rows.
const std::vector<layout::Row> kBoxRows = {
    picture("InterfaceUI/FSB/selectBox.png", {0, 0}, 0, CardFilterPopup::kBoxTag, {0, 0}),
    layout::label("", "Arial", 25, {125, 35}, 0, CardFilterPopup::kCountTag).inside(kBoxRow).fromTopLeft(),
};
// The confirm button in the box's top right corner, the reset button left of it.
enum BoxButtonRow { kConfirmRow, kResetRow };
// Needs the size of the placed box picture, so these rows can be made only after the box itself
// stands.
std::vector<layout::Row> boxButtonRows(const eng::Size& box) {
    return {
        button("InterfaceUI/FSB/fsb_sureBt1.png", "InterfaceUI/FSB/fsb_sureBt2.png", {box.width, box.height}, 0,
               CardFilterPopup::kConfirmTag, {1, 1}),
        button("InterfaceUI/FSB/fsb_resetBt1.png", "InterfaceUI/FSB/fsb_resetBt2.png", {0, 0}, 0,
               CardFilterPopup::kResetTag, {1, 1})
            .leftOf(kConfirmRow),
    };
}

// The value buttons, in columns on the box (from its top left corner).
constexpr float kRowStep = 56;
constexpr float kFirstRowBelowTop = 90;
constexpr float kElementColumnX = 60;
constexpr float kStarColumnX = 150;
const char* const kElementMark = "InterfaceUI/FSB/ButtonTxt/selectBox1.png";
const char* const kGroupMark = "InterfaceUI/FSB/ButtonTxt/selectBox2.png";
const char* const kSkillMark = "InterfaceUI/FSB/ButtonTxt/selectBox3.png";
constexpr int kValueCount = 5;

// The two lists.
const eng::Size kGroupView{150, 320};
// The height 616 is kGroupCount 11 times kRowStep 56; if either changes, this must follow or the
// rows no longer fit the content.
const eng::Size kGroupContent{150, 616};
constexpr float kGroupListX = 210;
constexpr int kGroupCount = 11;
constexpr int kGroupStep = 10;
const eng::Size kSkillView{230, 320};
constexpr float kSkillListX = 375;
constexpr float kSkillColumnStep = 111;
constexpr float kListsBottom = 40;
const char* const kUpArrow = "InterfaceUI/FSB/arrowU.png";
const char* const kDownArrow = "InterfaceUI/FSB/arrowD.png";

// Anchor and position at the origin let items be placed in the coordinates of the menu's parent.
eng::Menu* menuAt(int priority) {
    eng::Menu* menu = eng::Menu::create();
    menu->setAnchorPoint({0, 0});
    menu->setPosition({0, 0});
    menu->setTouchPriority(priority);
    return menu;
}

// A vertical list in the popup, its top showing first, with its arrows above and below.
MyScrollView* addList(eng::Node* box, int tag, const eng::Size& view, const eng::Size& content, float x,
                      PopupListMenu** menu) {
    eng::Layer* container = eng::Layer::create();
    container->setContentSize(content);
    *menu = PopupListMenu::create();
    (*menu)->setAnchorPoint({0, 0});
    (*menu)->setPosition({0, 0});
    container->addChild(*menu);
    MyScrollView* list = MyScrollView::create(view, container);
    list->setTag(tag);
    list->setDirection(kMyScrollViewDirectionVertical);
    list->highPriority = true;
    list->setPosition({x, kListsBottom});
    // View height minus content height brings the content's top edge to the view's top: for the
    // groups 320 - 616 = -296. Content shorter than the view gets a positive offset and still
    // starts at the top.
    list->setContentOffset({0, view.height - content.height}, false);
    box->addChild(list);
    // Taken once the list has its position and its parent; the casts cut off fractions of the
    // rectangle handed to the menu.
    const eng::Rect shown = list->getViewRect();
    (*menu)->settingVisibleRect(static_cast<int>(shown.origin.x), static_cast<int>(shown.origin.y),
                                static_cast<int>(shown.size.width), static_cast<int>(shown.size.height));
    eng::Sprite* up = eng::Sprite::create(kUpArrow);
    up->setPosition({x + view.width / 2, kListsBottom + view.height + 10});
    box->addChild(up);
    eng::Sprite* down = eng::Sprite::create(kDownArrow);
    down->setPosition({x + view.width / 2, kListsBottom - 10});
    box->addChild(down);
    return list;
}
}  // namespace

// Returns null, with the new object deleted, when initPopup fails. The chooser must not be null,
// since its rules are read while the popup is being built.
CardFilterPopup* CardFilterPopup::create(CardScrollLayer* chooser, const eng::Point& filterButton) {
    auto* layer = new CardFilterPopup();
    if (!layer->initPopup(chooser, filterButton)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool CardFilterPopup::initPopup(CardScrollLayer* chooser, const eng::Point& filterButton) {
    if (!eng::Layer::init()) return false;
    // Set before any of the add methods run: the box reads the card count through it, and each
    // value button reads whether it is ticked.
    chooser_ = chooser;
    eng::LayerColor* dim = eng::LayerColor::create({0, 0, 0, kDimOpacity}, kDimSize.width, kDimSize.height);
    dim->setPosition(kDimAt);
    addChild(dim);
    eng::MenuItem* outside = eng::MenuItem::createWithSize(eng::Director::instance().winSize());
    outside->setAnchorPoint({0, 0});
    outside->setPosition({0, 0});
    outside->setTag(kOutsideTag);
    outside->setTarget(chooser, &CardScrollLayer::removePopLayer);
    eng::Menu* outsideMenu = menuAt(kOutsidePriority);
    outsideMenu->addChild(outside);
    addChild(outsideMenu);
    addBox(filterButton);
    addValueColumns();
    addGroupList();
    addSkillList();
    return true;
}

// Must run before the columns and lists are added, as it sets box_, which they use as parent, and
// count_, which refreshFilterNum writes to.
void CardFilterPopup::addBox(const eng::Point& filterButton) {
    std::vector<layout::Row> rows = kBoxRows;
    rows[kBoxRow].at = filterButton + kBoxFromFilterButton;
    // Kept in a named local so the characters behind c_str() still exist when the rows are placed.
    const std::string count = numConver(static_cast<long long>(chooser_->rules().cards().size()));
    rows[kCountRow] = rows[kCountRow].withFile(count.c_str());
    const layout::Placed placed = layout::place(this, rows);
    box_ = placed.get<eng::Sprite>(kBoxRow);
    count_ = placed.get<eng::LabelTTF>(kCountRow);

    const eng::Size size = box_->getContentSize();
    const layout::Placed buttons = layout::place(box_, boxButtonRows(size), layout::MenuPlacement(0, kBoxMenuPriority));
    buttons.get<eng::MenuItem>(kConfirmRow)->setTarget(chooser_, &CardScrollLayer::removePopLayer);
    buttons.get<eng::MenuItem>(kResetRow)->setTarget(chooser_, &CardScrollLayer::onClickResetFilter);
    // Taps on the box beside the buttons stay there.
    eng::MenuItem* onBox = eng::MenuItem::createWithSize(size);
    onBox->setAnchorPoint({0, 0});
    onBox->setPosition({0, 0});
    onBox->setTarget(this, &CardFilterPopup::emptyCallback);
    buttons.menu->addChild(onBox);
}

// The index picks the picture and the value becomes the tag, and the two can differ: element
// button 3 shows 3Bt1.png but toggles 30. The tag is where setFilter later finds the value.
eng::Node* CardFilterPopup::valueButton(const char* folder, int index, int value, int set,
                                        void (CardFilterPopup::*onChoose)(eng::Object*)) {
    const std::string normal = std::string("InterfaceUI/FSB/ButtonTxt/") + folder + "/" + numberedName("%dBt1.png", index);
    const std::string pressed = std::string("InterfaceUI/FSB/ButtonTxt/") + folder + "/" + numberedName("%dBt2.png", index);
    eng::MenuItemImage* item = eng::MenuItemImage::create(normal, pressed);
    item->setTag(value);
    item->setTarget(this, onChoose);
    // Sets numbered up to kStarSet share the first mark, so this choice depends on the order of
    // the set constants.
    const char* markPicture = set <= CardListRules::kStarSet ? kElementMark : set == CardListRules::kGroupSet ? kGroupMark
                                                                                                            : kSkillMark;
    eng::Sprite* mark = eng::Sprite::create(markPicture);
    // The base keeps a mark's tag apart from the value: in set 2, value 30 gives 3000 + 30 = 3030.
    // setFilter looks the mark up by the same sum.
    mark->setTag(value + kMarkBase[set]);
    mark->setPosition({item->getContentSize().width / 2, item->getContentSize().height / 2});
    // Read from the rules, so a popup opened again shows the values still ticked from before.
    mark->setVisible(chooser_->rules().inFilter(set, value));
    item->addChild(mark);
    return item;
}

// Elements carry the values 10 to 50 and stars 1 to 5, side by side. Rows go down from the top in
// steps of 56, which puts the fifth row 224 below the first.
void CardFilterPopup::addValueColumns() {
    const float top = box_->getContentSize().height - kFirstRowBelowTop;
    eng::Menu* menu = menuAt(kBoxMenuPriority - 1);
    for (int i = 1; i <= kValueCount; ++i) {
        eng::Node* element = valueButton("1", i, 10 * i, CardListRules::kElementSet, &CardFilterPopup::onChooseProperty);
        element->setPosition({kElementColumnX, top - kRowStep * static_cast<float>(i - 1)});
        menu->addChild(element);
        eng::Node* star = valueButton("2", i, i, CardListRules::kStarSet, &CardFilterPopup::onChooseStar);
        star->setPosition({kStarColumnX, top - kRowStep * static_cast<float>(i - 1)});
        menu->addChild(star);
    }
    box_->addChild(menu);
}

void CardFilterPopup::addGroupList() {
    PopupListMenu* menu = nullptr;
    addList(box_, kGroupListTag, kGroupView, kGroupContent, kGroupListX, &menu);
    for (int i = 1; i <= kGroupCount; ++i) {
        eng::Node* group = valueButton("3", i * kGroupStep, i * kGroupStep, CardListRules::kGroupSet,
                                       &CardFilterPopup::onChooseEmbattle);
        // The half step centres each button in its row: the first stands at 616 - 28 = 588, the
        // eleventh at 616 - 588 = 28.
        group->setPosition({kGroupContent.width / 2, kGroupContent.height - kRowStep * (static_cast<float>(i) - 0.5f)});
        menu->addChild(group);
    }
}

void CardFilterPopup::addSkillList() {
    // Without a skill table the list is still added, only with no buttons in it.
    const int skills = skillGlobal_array ? static_cast<int>(skillGlobal_array->count()) : 0;
    const eng::Size content{kSkillView.width, static_cast<float>(skills / 2) * kRowStep};
    PopupListMenu* menu = nullptr;
    addList(box_, kSkillListTag, kSkillView, content, kSkillListX, &menu);
    for (int i = 0; i < skills; ++i) {
        // The value comes from the position in the table, not from the record, so this relies on
        // skill ids running 10, 20, 30 and so on in table order.
        const int value = (i + 1) * 10;
        eng::Node* skill = valueButton("4", value, value, CardListRules::kSkillSet, &CardFilterPopup::onChooseSkill);
        const float row = static_cast<float>(i / 2);
        // Even places go left and odd ones right of the centre: 115 - 55.5 = 59.5 and 115 + 55.5 =
        // 170.5.
        skill->setPosition({kSkillView.width / 2 + kSkillColumnStep * (static_cast<float>(i % 2) - 0.5f),
                            content.height - kRowStep * (row + 0.5f)});
        menu->addChild(skill);
    }
}

// The sender's tag gives the value but not the set it belongs to, so each set has a callback of
// its own.
void CardFilterPopup::onChooseProperty(eng::Object* sender) { setFilter(CardListRules::kElementSet, sender); }
void CardFilterPopup::onChooseStar(eng::Object* sender) { setFilter(CardListRules::kStarSet, sender); }
void CardFilterPopup::onChooseEmbattle(eng::Object* sender) { setFilter(CardListRules::kGroupSet, sender); }
void CardFilterPopup::onChooseSkill(eng::Object* sender) { setFilter(CardListRules::kSkillSet, sender); }

void CardFilterPopup::setFilter(int set, eng::Object* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    // A popup already taken off its parent ignores late taps, so they can't change the filters
    // behind the player's back.
    if (!item || !getParent() || set < 0 || set >= CardListRules::kFilterSetCount) return;
    const int value = item->getTag();
    // Toggled first, because the mark and the count below both read the new state.
    if (!chooser_->rules().toggleFilter(set, value)) return;
    if (eng::Node* mark = item->getChildByTag(value + kMarkBase[set]))
        mark->setVisible(chooser_->rules().inFilter(set, value));
    refreshFilterNum();
}

void CardFilterPopup::refreshFilterNum() { count_->setString(numConver(chooser_->rules().countPassingFilters())); }
