#pragma once
// Plays a touch script against the running game: taps find the first visible node that
// matches, waits run the host loop. The first step that fails ends the run with a message.
#include <string>
#include <vector>

#include "HostScript.h"
#include "engine/base/Geometry.h"

class HostLoop;
class HostReporter;

namespace eng {
class Node;
}

class ScriptRunner {
public:
    // Screenshots go into `screenshotFolder` (ending in "/").
    ScriptRunner(HostLoop& loop, HostReporter& reporter, std::string screenshotFolder)
        : loop_(loop), reporter_(reporter), screenshotFolder_(std::move(screenshotFolder)) {}

    // True when every step succeeded; otherwise `error` names the step and what went wrong.
    bool run(const std::vector<HostStep>& steps, std::string* error);

    // The nth visible node of the running scene that matches, in tree order (null when there
    // are fewer).
    static eng::Node* find(const HostStep& step);
    static void dump();

private:
    bool runStep(const HostStep& step, std::string* error);
    bool waitFor(const HostStep& step, std::string* error);
    bool tap(const HostStep& step, std::string* error);
    bool type(const HostStep& step, std::string* error);
    bool drag(const HostStep& step, std::string* error);
    // The window point a target stands for: its node's centre, or the point itself.
    static bool located(const HostStep& target, eng::Point* at);

    HostLoop& loop_;
    HostReporter& reporter_;
    std::string screenshotFolder_;
};
