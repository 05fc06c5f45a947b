#pragma once
// Work posted from worker threads (HTTP replies, downloader messages) to run on the main loop.
// The director drains it at the start of every frame; nothing here runs on a worker.
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class MainThreadQueue {
public:
    static MainThreadQueue& instance();
    void post(std::function<void()> work);
    // Runs what was posted before this call; work posted meanwhile waits for the next frame.
    void drain();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace eng
