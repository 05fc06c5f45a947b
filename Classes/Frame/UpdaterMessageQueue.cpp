/*
 * Hands messages between threads in sending order under one mutex; take tests and removes within a
 * single lock, whereas a size may be out of date once it is returned.
 */
#include "Frame/UpdaterMessageQueue.h"

void UpdaterMessageQueue::send(UpdaterMessage message) {
    std::lock_guard<std::mutex> lock(mutex_);
    messages_.push_back(std::move(message));
}

bool UpdaterMessageQueue::take(UpdaterMessage* message) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (messages_.empty()) return false;
    *message = std::move(messages_.front());
    messages_.pop_front();
    return true;
}

std::size_t UpdaterMessageQueue::size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return messages_.size();
}

void UpdaterMessageQueue::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    messages_.clear();
}
