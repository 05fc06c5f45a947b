#pragma once
// The first-in first-out list of reports between an update worker and the main thread. The
// mutex is held only to append or to take one message, never while a message is handled.
#include <deque>
#include <mutex>

#include "Frame/UpdaterMessage.h"

class UpdaterMessageQueue {
public:
    // Any thread.
    void send(UpdaterMessage message);
    // Takes the oldest message out; false when there is none.
    bool take(UpdaterMessage* message);
    std::size_t size() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::deque<UpdaterMessage> messages_;
};
