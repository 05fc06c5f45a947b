#include "Frame/TransitionTargets.h"

#include <map>

namespace {
std::map<int, TransitionTargets::SceneMaker>& makers() {
    static std::map<int, TransitionTargets::SceneMaker> table;
    return table;
}
}  // namespace

void TransitionTargets::registerScene(int target, SceneMaker maker) { makers()[target] = std::move(maker); }

void TransitionTargets::unregisterScene(int target) { makers().erase(target); }

bool TransitionTargets::has(int target) { return makers().count(target) != 0; }

eng::Scene* TransitionTargets::sceneFor(int target) {
    const auto found = makers().find(target);
    if (found == makers().end() || !found->second) return nullptr;
    return found->second();
}
