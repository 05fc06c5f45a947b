#include "Frame/PresentationQueue.h"

#include <algorithm>

PresentationQueue::PresentationQueue() : records_(eng::Array::create()) {}

PresentationQueue::Kind PresentationQueue::kindOf(const eng::Dictionary* record) {
    if (record && record->hasKey("id")) return Kind::NewCard;
    if (record && record->hasKey("unlockFunction")) return Kind::Unlock;
    return Kind::LevelUp;
}

void PresentationQueue::clear() {
    records_->removeAllObjects();
    final_ = nullptr;
    index_ = 0;
    shownCount_ = 0;
}

void PresentationQueue::startAfresh() {
    eng::RefPtr<eng::Array> unshownLevelUps(eng::Array::create());
    for (std::size_t i = shownCount_; i < records_->count(); ++i) {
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
    auto* record = records_->at<eng::Dictionary>(index_);
    if (!record) {
        index_ = 0;
        return std::nullopt;
    }
    Step step;
    step.record.reset(record);
    step.kind = kindOf(record);
    step.last = index_ + 1 >= records_->count();
    shownCount_ = std::max(shownCount_, index_ + 1);
    index_ = step.last ? 0 : index_ + 1;
    return step;
}
