#pragma once
// Runs every node's actions once a frame. Actions are retained while they run; their targets
// are not (a node removes its actions when it is cleaned up or destroyed) but are kept alive
// during a step, so an action may remove its own target.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/base/Object.h"

namespace eng {

class Action;
class Node;

class ActionManager {
public:
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAll();
    Action* getActionByTag(int tag, Node* target) const;
    std::size_t numberOfRunningActionsInTarget(Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    std::size_t actionCount() const;
    // One frame: steps every action that was running when the frame began.
    void update(float dt);

private:
    struct Entry;
    void retire(Entry& entry);
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace eng
