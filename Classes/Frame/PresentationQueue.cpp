/*
 * Holds the waiting records in order and hands them out from the front. A record's kind is not
 * stored but read from its keys whenever needed.
 */
#include "Frame/PresentationQueue.h"

PresentationQueue::PresentationQueue() : records_(eng::Array::create()) {}

// "id" is tested first, so a record with both keys is a new card. Null counts as a level-up, hence
// the separate null test in startAfresh.
PresentationQueue::Kind PresentationQueue::kindOf(const eng::Dictionary* record) {
    if (record && record->hasKey("id")) return Kind::NewCard;
    if (record && record->hasKey("unlockFunction")) return Kind::Unlock;
    return Kind::LevelUp;
}

void PresentationQueue::clear() {
    records_->removeAllObjects();
    final_ = nullptr;
}

void PresentationQueue::startAfresh() {
    // Holds the level-ups while clear empties the queue.
    eng::RefPtr<eng::Array> unshownLevelUps(eng::Array::create());
    for (std::size_t i = 0; i < records_->count(); ++i) {
        auto* record = records_->at<eng::Dictionary>(i);
        if (record && kindOf(record) == Kind::LevelUp) unshownLevelUps->addObject(record);
    }
    clear();
    for (const auto& record : *unshownLevelUps) records_->addObject(record.get());
}

void PresentationQueue::push(eng::Dictionary* record) {
    if (record) records_->addObject(record);
}

std::optional<PresentationQueue::Step> PresentationQueue::takeNext() {
    while (!records_->empty()) {
        Step step;
        // Takes its own reference before the array gives up the record.
        step.record.reset(records_->at<eng::Dictionary>(0));
        records_->removeObjectAtIndex(0);
        if (!step.record) continue;  // only dictionaries are pushed
        step.kind = kindOf(step.record.get());
        // Asked after the removal, so a lone record is already the last.
        step.last = records_->empty();
        return step;
    }
    return std::nullopt;
}
