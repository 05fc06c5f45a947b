#pragma once
// The login scene's server-choice panel: the base map with the server area, the most recent
// server, the way back, the column of server groups (ten servers a group) and the servers of
// the group shown.
#include <string>

#include "engine/core/Layer.h"

namespace eng {
class Array;
class Node;
}
class LoginLayer;

class LoginServerChoicePanel : public eng::Layer {
public:
    static constexpr int kBaseMapTag = 665;

    static LoginServerChoicePanel* create();
    // Places the panel's nodes; an empty recent name shows no recent server. The buttons and
    // the column's scrolling report to the owner.
    void fill(LoginLayer* owner, const eng::Array* serverList, const std::string& recentName);
    // Shows the servers of `group` on the server area, the last listed first.
    void showGroup(LoginLayer* owner, const eng::Array* serverList, int group);

private:
    void addGroupColumn(LoginLayer* owner, eng::Node* baseMap, const eng::Array* serverList);
};
