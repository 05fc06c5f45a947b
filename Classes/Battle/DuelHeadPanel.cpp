/*
 * Dresses a player's head picture with a countdown ring and a ready mark. The constructor adds the
 * nodes to the head, and setProgressTimerStatus then drives both from a number of seconds, while
 * showReady switches the mark alone.
 */
#include "Battle/DuelHeadPanel.h"

#include <vector>

#include "Other/Layout.h"
#include "engine/core/Actions.h"
#include "engine/core/Sprite.h"
#include "engine/ui/ProgressTimer.h"

namespace {

// Indexes into the placed nodes, so the order must match the first entries of rows.
enum Row { kPlate, kInner };

std::vector<layout::Row> rows(const eng::Size& head) {
    const eng::Point centre{head.width / 2, head.height / 2};
    return {
        layout::picture("ImmortalWitsPic/countdown1.png", centre, 1),
        layout::picture("ImmortalWitsPic/countdown3.png", centre, 2),
        layout::picture("battle/PVP/readyIcon.png", {head.width - 10, head.height - 10}, 4, DuelHeadPanel::kReadyTag),
    };
}

}  // namespace

DuelHeadPanel::DuelHeadPanel(eng::Node* head) {
    if (head == nullptr) return;
    const layout::Placed placed = layout::place(head, rows(head->getContentSize()));
    if (eng::Node* plate = placed.at(kPlate)) plate->setScale(1.15f);
    ready_ = placed.byTag(kReadyTag);
    ready_->setVisible(false);
    ring_ = eng::ProgressTimer::create(eng::Sprite::create("ImmortalWitsPic/countdown2.png"));
    ring_->setType(eng::ProgressTimerType::Radial);
    ring_->setPercentage(0);
    ring_->setPosition({head->getContentSize().width / 2, head->getContentSize().height / 2});
    // Z 3 puts the ring above both plates (1 and 2) and below the ready mark (4).
    head->addChild(ring_, 3, kRingTag);
}

void DuelHeadPanel::setProgressTimerStatus(int seconds) {
    if (ring_ == nullptr) return;
    if (seconds != 0) {
        ready_->setVisible(false);
        // A negative value hides the mark but leaves the ring as it is, even in mid-sweep.
        if (seconds < 0) return;
    } else {
        // Zero shows the mark and still goes on to the ring, with a sweep of no length.
        ready_->setVisible(true);
    }
    // Ends an earlier countdown, which would otherwise keep setting the percentage alongside the
    // new one.
    ring_->stopAllActions();
    ring_->setPercentage(100);
    ring_->runAction(eng::ProgressFromTo::create(static_cast<float>(seconds), 100, 0));
}

void DuelHeadPanel::showReady(bool shown) {
    if (ready_) ready_->setVisible(shown);
}
