#pragma once
// Whether a role name may be sent: a name holding a word of the filter's list, or one of the
// two words the listener always refuses, is refused (role names are not masked, they are sent
// back to the player to choose again).
#include <string>

class RoleNameRule {
public:
    static constexpr const char* kWordFile = "UnlegalCharacter.txt";
    static bool isRefused(const std::string& name);
};
