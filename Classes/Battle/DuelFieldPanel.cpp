/*
 * Creates the layer that carries the duel's field and fills it with the background, the locks and
 * two marks for each of boxes 1 to 6. Everything goes through one row table, and tags then sort
 * the placed nodes: marks are hidden, locks are collected for lock and openLock. Box positions
 * come from BattleActions with the window size, both here and in slotPoint, so cards and locks
 * share one set of coordinates.
 */
#include "Battle/DuelFieldPanel.h"

#include "Battle/BattleActions.h"
#include "Other/Layout.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"

namespace {

// In this order; the last, over box 1, stays hidden.
const int kLockedBoxes[] = {2, 4, 5, 6, 12, 14, 15, 16, 1};

eng::Point lockOffset(int box) { return box == 1 || box == 2 || box == 12 ? eng::Point(80, 100) : eng::Point(82, 100); }

std::vector<layout::Row> rows(const BattleActions& at) {
    std::vector<layout::Row> list = {layout::picture("battle/battleLayerBg.png", {0, 0}, 0, layout::kNoTag, {0, 0})};
    for (int box : kLockedBoxes) {
        const eng::Point p = at.getCardPos(box);
        const eng::Point o = lockOffset(box);
        list.push_back(layout::picture("battle/lock.png", {p.x + o.x, p.y + o.y}, 5, DuelFieldPanel::kLockTag + box));
    }
    for (int box = 1; box <= 6; ++box) {
        const eng::Point p = at.getCardPos(box);
        // Tags 501 to 506 and 511 to 516 fall in the range the constructor hides.
        list.push_back(layout::picture("battle/ke_me.png", {p.x + 80, p.y + 208}, 999, 500 + box));
        list.push_back(layout::picture("battle/ke_other.png", {p.x + 80, p.y + 485}, 999, 510 + box));
    }
    return list;
}

}  // namespace

DuelFieldPanel::DuelFieldPanel(eng::Node* layer) {
    const eng::Size window = eng::Director::instance().winSize();
    field_ = eng::Layer::create();
    field_->setAnchorPoint({0.5f, 0.5f});
    // Centres a 640 by 960 area, then shifts it by 2 and 173: a 768 by 1024 window gives (66,
    // 205).
    field_->setPosition({(window.width - 640) / 2 + 2, (window.height - 960) / 2 + 173});
    layer->addChild(field_, kZ);
    const layout::Placed placed = layout::place(field_, rows(BattleActions(window)));
    for (eng::Node* node : placed.nodes) {
        // A missing node counts as tag 0, which is outside both ranges below, so it is never
        // dereferenced.
        const int tag = node ? node->getTag() : 0;
        if (tag > 500 && tag < 520) node->setVisible(false);
        // Tags 701 to 716 belong to the lock pictures alone, which the cast to Sprite relies on.
        if (tag > kLockTag && tag <= kLockTag + 16) locks_.push_back(static_cast<eng::Sprite*>(node));
    }
    if (eng::Sprite* cloudLock = lock(1)) cloudLock->setVisible(false);
}

eng::Point DuelFieldPanel::slotPoint(int tag) const {
    return BattleActions(eng::Director::instance().winSize()).getCardPos(tag);
}

eng::Sprite* DuelFieldPanel::lock(int box) const {
    for (eng::Sprite* sprite : locks_)
        if (sprite->getTag() == kLockTag + box) return sprite;
    return nullptr;
}

void DuelFieldPanel::openLock(int box) {
    // The faded sprite stays in the field and in locks_, so lock still returns it afterwards.
    if (eng::Sprite* sprite = lock(box)) sprite->runAction(eng::FadeOut::create(1.0f));
}
