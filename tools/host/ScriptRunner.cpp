/*
 * Carries out parsed script steps one after another and stops at the first that fails. run()
 * announces a step and runStep() picks the action by its kind. Steps with a target keep the host
 * loop going until a fresh search of the scene tree finds it; taps and drags then go through the
 * director's touch dispatcher, while typing goes straight to the edit box. Expect steps look once
 * and do not wait. After a failed runUntil(), an empty failure text is taken as time running out,
 * and the scene tree is then printed beside the error.
 */
#include "ScriptRunner.h"

#include <cstdio>
#include <cstdlib>

#include "HostLoop.h"
#include "HostReporter.h"
#include "Frame/ActivityEntries.h"
#include "engine/services/RecordingJavaBridge.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneDump.h"
#include "engine/core/Sprite.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/EditBox.h"

namespace {
const char* matchName(HostStep::Match match) {
    switch (match) {
        case HostStep::Match::Class: return "class";
        case HostStep::Match::Text: return "text";
        case HostStep::Match::Tag: return "tag";
        case HostStep::Match::Image: return "image";
        case HostStep::Match::Point: return "point";
    }
    return "?";
}

// Comparisons are exact and case-sensitive. A tag goes through atoi, so a value that is no number
// matches nodes with tag 0. An image matches by texture or by frame name. A point never matches a
// node: located() answers it before any search.
bool matches(const eng::Node* node, HostStep::Match match, const std::string& value) {
    switch (match) {
        case HostStep::Match::Class: return value == node->describe();
        case HostStep::Match::Text: return node->describeText() == value;
        case HostStep::Match::Tag: return node->getTag() == std::atoi(value.c_str());
        case HostStep::Match::Image: {
            const auto* sprite = dynamic_cast<const eng::Sprite*>(node);
            return sprite && (sprite->textureName() == value || sprite->frameName() == value);
        }
        case HostStep::Match::Point: return false;
    }
    return false;
}

// Counts matching visible nodes down from `remaining`; answers the one that brings it to 0.
eng::Node* findIn(eng::Node* node, const HostStep& step, int* remaining) {
    // A hidden node hides its whole subtree, so a visible child under it is not found either.
    if (!node || !node->isVisible()) return nullptr;
    // The count drops only on a match, as && stops before the decrement otherwise. With nth 2 the
    // first match leaves 1 and the search goes on, the second leaves 0 and is the answer. An nth
    // of 0 never gets there, since the first match makes it -1.
    if (matches(node, step.match, step.value) && --*remaining == 0) return node;
    // Parents are tested before their children, and the shared counter carries on from one subtree
    // to the next.
    for (eng::Node* child : node->getChildren())
        if (eng::Node* found = findIn(child, step, remaining)) return found;
    return nullptr;
}

std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", seconds);
    return text;
}

// Gives, for example, text "OK" (number 2); the number is left out for the first match.
std::string describeTarget(const HostStep& step) {
    std::string text = std::string(matchName(step.match)) + " \"" + step.value + "\"";
    if (step.nth > 1) text += " (number " + std::to_string(step.nth) + ")";
    return text;
}

// A drag's end as a target of its own.
HostStep endOf(const HostStep& drag) {
    // The copy keeps the rest of the step, so only the target differs and the same search serves
    // both ends.
    HostStep end = drag;
    end.match = drag.to.match;
    end.value = drag.to.value;
    end.nth = drag.to.nth;
    return end;
}

eng::Point centreOf(const eng::Node& node) {
    const eng::Size size = node.getContentSize();
    return node.convertToWorldSpace(eng::Point(size.width / 2, size.height / 2));
}

// Two numbers parted by white space: in "320 480" the first strtof stops at the space and the
// second goes on from there. A missing second number gives y = 0.
eng::Point windowPoint(const std::string& value) {
    char* end = nullptr;
    const float x = std::strtof(value.c_str(), &end);
    return eng::Point(x, std::strtof(end, nullptr));
}

// Moves sent between a drag's press and its release, with one loop step before each.
constexpr int kDragMoves = 10;
}  // namespace

eng::Node* ScriptRunner::find(const HostStep& step) {
    int remaining = step.nth;
    return findIn(eng::Director::instance().runningScene(), step, &remaining);
}

void ScriptRunner::dump() {
    std::fputs(eng::dumpTree(eng::Director::instance().runningScene()).c_str(), stdout);
    std::fflush(stdout);
}

bool ScriptRunner::run(const std::vector<HostStep>& steps, std::string* error) {
    for (const HostStep& step : steps) {
        HostReporter::say("step " + std::to_string(step.line) + ": " + step.source);
        std::string why;
        if (!runStep(step, &why)) {
            *error = "step at line " + std::to_string(step.line) + " (" + step.source + ") failed: " + why;
            return false;
        }
    }
    return true;
}

bool ScriptRunner::runStep(const HostStep& step, std::string* error) {
    switch (step.kind) {
        case HostStep::Kind::Wait: return loop_.run(step.seconds, error);
        case HostStep::Kind::WaitFor: return waitFor(step, error);
        case HostStep::Kind::Tap: return tap(step, error);
        case HostStep::Kind::Type: return type(step, error);
        case HostStep::Kind::Drag: return drag(step, error);
        case HostStep::Kind::ExpectReply:
            // Checked at once, so a script has to wait for the reply in an earlier step.
            if (reporter_.repliesFor(step.value) > 0) return true;
            *error = "no reply to " + step.value + " has arrived";
            return false;
        case HostStep::Kind::ExpectFile:
            if (eng::FileUtils::instance().isFileExist(eng::FileUtils::instance().writablePath() + step.value)) return true;
            *error = step.value + " is not in the writable folder";
            return false;
        case HostStep::Kind::ExpectActivityCall: {
            // The cast gives null when the current bridge is not a recording one; the step then
            // fails as if the call had not been made.
            const auto* bridge = dynamic_cast<const eng::RecordingJavaBridge*>(&eng::JavaBridge::current());
            if (bridge)
                for (const eng::JavaCall& call : bridge->calls())
                    if (call.method == step.value) return true;
            *error = "the activity's " + step.value + " was not called";
            return false;
        }
        case HostStep::Kind::PayResult:
            // As the activity's WeChat and Alipay callbacks hand their result over.
            ActivityEntries::payResult(std::atoi(step.value.c_str()));
            return true;
        case HostStep::Kind::Dump:
            dump();
            return true;
        case HostStep::Kind::Screenshot:
            if (eng::saveScreenshot(screenshotFolder_ + step.value)) {
                HostReporter::say("screenshot " + screenshotFolder_ + step.value);
                return true;
            }
            *error = "cannot write the screenshot " + screenshotFolder_ + step.value;
            return false;
    }
    return false;
}

bool ScriptRunner::waitFor(const HostStep& step, std::string* error) {
    std::string failure;
    if (loop_.runUntil([&step] { return find(step) != nullptr; }, step.seconds, &failure)) return true;
    *error = failure.empty() ? "no visible " + describeTarget(step) + " within " + secondsText(step.seconds)
                             : failure;
    if (failure.empty()) dump();
    return false;
}

bool ScriptRunner::tap(const HostStep& step, std::string* error) {
    eng::Director& director = eng::Director::instance();
    std::string failure;
    // Touches are ignored during a scene change: wait for the node and for the change to end.
    eng::Point at;
    // The scene change is tested first, so no point is taken from a scene while it is still
    // changing. Each check that finds the node overwrites the point, so a node that moves is
    // tapped where it was last found.
    const auto ready = [&] { return !director.isTransitioning() && located(step, &at); };
    if (!loop_.runUntil(ready, step.seconds, &failure)) {
        *error = failure.empty() ? "no visible " + describeTarget(step) + " to tap within " + secondsText(step.seconds)
                                 : failure;
        if (failure.empty()) dump();
        return false;
    }
    director.touchDispatcher().tap(at);
    return true;
}

// Leaves the point untouched when no node is found.
bool ScriptRunner::located(const HostStep& target, eng::Point* at) {
    if (target.match == HostStep::Match::Point) {
        *at = windowPoint(target.value);
        return true;
    }
    const eng::Node* node = find(target);
    if (node) *at = centreOf(*node);
    return node != nullptr;
}

bool ScriptRunner::drag(const HostStep& step, std::string* error) {
    eng::Director& director = eng::Director::instance();
    const HostStep end = endOf(step);
    eng::Point from;
    eng::Point to;
    std::string failure;
    // Both ends must be found in the same check, so the two points belong to the same moment.
    const auto ready = [&] { return !director.isTransitioning() && located(step, &from) && located(end, &to); };
    if (!loop_.runUntil(ready, step.seconds, &failure)) {
        if (!failure.empty()) {
            *error = failure;
            return false;
        }
        *error = "no visible " + describeTarget(located(step, &from) ? end : step) + " to drag within " +
                 secondsText(step.seconds);
        dump();
        return false;
    }
    eng::TouchDispatcher& fingers = director.touchDispatcher();
    const int finger = 0;
    fingers.touchDown(finger, from);
    for (int move = 1; move <= kDragMoves; ++move) {
        // The loop steps before each move, so the game runs between them. If it fails, the touch
        // is cancelled rather than left down.
        if (!loop_.step(error)) {
            fingers.touchCancel(finger);
            return false;
        }
        // From x = 100 to x = 300, move 1 is at 120, move 5 at 200 and move 10 at 300, so the
        // release comes where the last move ended.
        fingers.touchMove(finger, from + (to - from) * (static_cast<float>(move) / kDragMoves));
    }
    fingers.touchUp(finger, to);
    return true;
}

bool ScriptRunner::type(const HostStep& step, std::string* error) {
    if (!waitFor(step, error)) return false;
    // The first match is taken whatever its class: a label that matches earlier in the tree makes
    // the step fail, even if an edit box matches after it.
    auto* box = dynamic_cast<eng::EditBox*>(find(step));
    if (!box) {
        *error = describeTarget(step) + " is not an edit box";
        return false;
    }
    // As the platform's input field reports the player's typing and the return key.
    box->typeText(step.text);
    box->finishEditing(true);
    return true;
}
