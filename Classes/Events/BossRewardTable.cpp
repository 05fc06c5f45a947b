/*
 * Builds a modal popup over a dimmed window: a background picture carrying a title, a foot
 * picture, a close button and one tall table picture that scrolls vertically. The dim layer, the
 * touch blocker and the background are children of the popup, so deleteAttendanceTable takes all
 * of it away by removing the popup from its parent. No data is read, and the popup keeps no state
 * of its own.
 */
#include "Events/BossRewardTable.h"

#include "Other/Layout.h"
#include "Other/ModalShape.h"
#include "Other/MyScrollView.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"

namespace {
constexpr int kPopupPriority = -1;
constexpr unsigned char kDim = 125;
const char* const kBackground = "InterfaceUI/ControlPic/popBg.png";

// The order must match the list in rows(), because init() fetches the close button from the placed
// rows by this index.
enum Row { kTitleRow, kCloseRow, kFootRow };
std::vector<layout::Row> rows(const eng::Size& box) {
    return {
        layout::picture("battle/devil/zlpTitle.png", {box.width / 2, box.height - 15}, 1, layout::kNoTag, {0.5f, 1}),
        layout::button("InterfaceUI/ControlPic/Close2Bt1.png", "InterfaceUI/ControlPic/Close2Bt2.png", {570, 885}, 0,
                       BossRewardTable::kCloseButtonTag),
        layout::picture("battle/devil/zlpZT.png", {20, 10}, 1, layout::kNoTag, {0, 0}),
    };
}
}  // namespace

BossRewardTable* BossRewardTable::create() { return eng::makeAutoreleased<BossRewardTable>(); }

bool BossRewardTable::init() {
    if (!eng::Layer::init()) return false;
    const eng::Size w = eng::Director::instance().winSize();
    eng::LayerColor* dim = eng::LayerColor::create({0, 0, 0, kDim}, w.width, w.height);
    addChild(dim);
    // The blocker and the close button's menu get the same priority, so change both together
    // through kPopupPriority.
    ModalShape::addBlocker(this, kPopupPriority);
    eng::Sprite* background = eng::Sprite::create(kBackground);
    background->setPosition({w.width / 2, w.height / 2});
    addChild(background, 1);
    const eng::Size box = background->getContentSize();
    const layout::Placed placed = layout::place(background, rows(box), layout::MenuPlacement(2, kPopupPriority));
    placed.get<eng::MenuItem>(kCloseRow)->setTarget(this, &BossRewardTable::deleteAttendanceTable);
    eng::Sprite* table = eng::Sprite::create("battle/devil/mwJLT.png");
    table->setAnchorPoint({0, 0});
    eng::Layer* content = eng::Layer::create();
    content->setContentSize(table->getContentSize());
    content->addChild(table);
    MyScrollView* view = MyScrollView::create({533, 780}, content);
    view->setDirection(kMyScrollViewDirectionVertical);
    view->setPosition({35, 50});
    // The offset moves the content's lower edge: 780 - 1596 = -816, so a table 1596 high opens at
    // its top. A table picture of another height needs another offset.
    view->setContentOffset({0, -816}, false);
    background->addChild(view, 1);
    return true;
}

void BossRewardTable::deleteAttendanceTable(eng::Object*) { removeFromParent(); }
