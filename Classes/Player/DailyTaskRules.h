#pragma once
// The daily and main-line tasks' arithmetic: the display order of the daily list (claimable
// tasks first, the chests last), the done count and its bar, the texts of a row, the claim
// state the HUD badge shows, and the three main-line series (which series an id belongs to,
// its reward text by step, its description and progress). Plain rules, no nodes.
#include <optional>
#include <string>

#include "engine/base/Values.h"

class DailyTaskRules {
public:
    static constexpr int kChestCount = 3;
    static constexpr int kLastTaskId = 10099;  // chests are 10100 and above
    static constexpr int kTenThousandTask = 10010;
    static constexpr int kRefreshPrice = 60;
    static constexpr int kCityTarget = 85;
    static constexpr int kSeriesCount = 3;

    // ---- The daily list ----
    // Copies of the reply's entries in display order: each claimable entry among the tasks (all
    // but the last three) goes to the front, so the later of them stands first; the rest keep
    // their order. Entries that are not dictionaries are left out (logged).
    static eng::Array* displayOrder(const eng::Array* entries);
    // How many entries are tasks (all but the last three, none for a shorter list).
    static int taskCount(const eng::Array* list);
    // The tasks whose status is not 0.
    static int doneCount(const eng::Array* list);
    // The bar of done tasks: 16.9 % a task, held within 0..100.
    static float barPercent(int done);
    // "%d/%d" of process and target; the task 10010 counts in 万.
    static std::string progressText(int id, int process, int total);
    // A row's description: the text table's format filled with the target through
    // CheckedFormat; a format that does not take one integer is shown as it stands.
    static std::string detailsText(const std::string& format, int total);
    // The HUD's claim state: 2 when a daily entry is claimable, 1 when a main-line entry is,
    // 3 when both, 0 otherwise.
    static int claimState(const eng::Array* daily, const eng::Array* mainLine);

    // ---- The main line ----
    // The id row r of the list stands for: a 0 in rows 1 and 2 reads as -1 and -2.
    static int rowId(int row, int id);
    // The series of an id (0 cities, 1 buildings, 2 cards), -1 outside every range.
    static int seriesOf(int id);
    struct MainLabels {
        std::string reward;
        std::string description;
        std::string progress;
    };
    // The three texts of a series at this id and status (the current step counts as done only
    // while its status is not 0); none for an id outside every range.
    static std::optional<MainLabels> mainLabels(int id, int status, int cardKindCount, const eng::Dictionary* zhuXianTask);
};
