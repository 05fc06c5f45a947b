#pragma once
// The guided task chain's fixed data and its reading of the player's task fields: the reward
// pictures of each task (the server pays; the popup only shows what), the stage of a task, a
// task's state in "taskStatus" and its text in the help texts. Plain rules, no nodes.
#include <string>

#include "engine/base/Values.h"

class GuidedTasks {
public:
    static constexpr int kLastNoviceTask = 11;
    static constexpr int kFirstTask = 1;

    struct Reward {
        const char* picture = nullptr;  // null: no picture
        const char* label = "";
    };
    struct Row {
        int task;
        Reward first;
        Reward second;  // tasks 1 and 11 only
    };

    // The row of task n (1-based), null outside the table.
    static const Row* row(int task);
    // The number of rows of the reward table.
    static int tableSize();
    static bool isNovice(int task) { return task <= kLastNoviceTask; }

    // The TaskStatus of task n in the player's "taskStatus": 0 when the list is missing or
    // shorter, or n is below 1, so that a task the list does not know shows as open.
    static int statusOf(const eng::Array* statuses, int task);
    // The number of guided tasks: the length of "taskStatus" (0 without it).
    static int count(const eng::Array* statuses);
    // The "info" of element n-1 of the help texts' "noviceTask", empty when missing.
    static std::string text(const eng::Dictionary* helpTexts, int task);
};
