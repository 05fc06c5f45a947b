#pragma once
// What the board tells about a god: the description shown when its icon on the board is
// tapped, and the status shown when the attached god's HUD icon is tapped (with its steps
// left, or its time left in hours and minutes).
#include <string>

class MapGodTexts {
public:
    enum class StatusValues { None, Steps, HoursMinutes };
    struct Row {
        int id;
        const char* description;
        const char* status;  // empty for a kind that never attaches
        StatusValues values;
    };

    // Null for an id that is not in the table.
    static const Row* find(int godId);
    // The empty text for ids not in the table.
    static std::string description(int godId);
    // The attached god's status with its steps or its seconds left; the empty text (and a log
    // line) for ids not in the table.
    static std::string status(int godId, int remainSteps, long long remainSeconds);
};
