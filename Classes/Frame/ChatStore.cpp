/*
 * Routes each chat record by its two flags into the slide queue and one history; a record that
 * finds the queue full still reaches its history.
 */
#include "Frame/ChatStore.h"

ChatStore::ChatStore()
    : slideQueue(eng::Array::create()), publicHistory(eng::Array::create()), privateHistory(eng::Array::create()) {}

void ChatStore::store(eng::Dictionary* record, bool isPublic, bool isMe) {
    if (record == nullptr) return;
    const bool ownPrivate = !isPublic && isMe;
    if (!ownPrivate && slideQueue->count() < kSlideQueueCap) slideQueue->addObject(record);
    eng::Array* history = isPublic ? publicHistory.get() : privateHistory.get();
    if (history->count() >= kHistoryCap) history->removeObjectAtIndex(1);
    history->addObject(record);
}
