#pragma once
// The engine loop of the desktop host. In real time every frame waits for its turn on the wall
// clock. Fast, the manual clock is advanced frame after frame without pacing; only while work
// outside the loop is under way (a reply on its way, a package download) and nothing has
// arrived for the main thread yet, the loop waits for it, so the game's clock never runs ahead
// of the network: what happens on the clock is what would happen in real time.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

class HostLoop {
public:
    explicit HostLoop(bool fast) : fast_(fast) {}

    // True while work outside the loop is under way.
    void addBusyProbe(std::function<bool()> probe) { busyProbes_.push_back(std::move(probe)); }
    // Runs after every frame.
    void addFrameObserver(std::function<void()> observer) { frameObservers_.push_back(std::move(observer)); }

    // One frame. False when outside work did not finish within the limit (`error` says so).
    bool step(std::string* error);
    // Frames until `done` holds (checked before each frame) or `seconds` of game time passed.
    // False when the time ran out or a frame failed.
    bool runUntil(const std::function<bool()>& done, double seconds, std::string* error);
    // Frames for `seconds` of game time.
    bool run(double seconds, std::string* error);

    // Longest wait for outside work in fast mode, in real seconds.
    static constexpr double kOutsideWorkLimit = 60;

private:
    bool busy() const;
    bool waitForOutsideWork(std::string* error) const;
    void pace();

    bool fast_;
    std::vector<std::function<bool()>> busyProbes_;
    std::vector<std::function<void()>> frameObservers_;
    bool paced_ = false;
    std::chrono::steady_clock::time_point nextFrame_;
};
