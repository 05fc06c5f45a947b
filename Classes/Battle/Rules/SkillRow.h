#pragma once
// One skill of the skill table: its id, name and the chain it is released in.
#include <string>

namespace battle {

struct SkillRow {
    int id = 0;
    std::string name;
    int kind = 0;  // 0 befall, 3 auto, 5 battle, 11 magic
};

}  // namespace battle
