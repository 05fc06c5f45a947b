#pragma once
// What the reply router did with the latest reply (logs and tests).
#include <string>
#include <vector>

struct RouteRecord {
    std::string tag;
    bool hadReply = false;
    std::vector<std::string> handlers;  // empty: dropped
};
