#pragma once
// The achievement list's arithmetic: the table's definitions joined with the server's entries
// (state, the progress shown against the target, the bar), the completed count, where the
// list opens, when its arrows show, and the picture of each reward kind. Plain rules, no nodes.
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Values.h"

struct AchievementRow {
    int id = 0;
    int term = 0;
    std::string name;
    std::string details;
    int num = 0;      // the reward's amount shown
    int item = 0;     // RewardType
    int awardId = 0;  // which card, element, treasure or specialty
    bool hasEntry = false;
    int status = 0;    // TaskStatus of the server's entry (0 without one)
    int progress = 0;  // the count reached (truncated)

    // The count shown over the target: the progress, never above the target.
    int shown() const;
    // The bar's percentage: status 1 full, status 0 shown over the target within 0..100.
    float percent() const;
    bool claimable() const { return hasEntry && status == 1; }
    // Reached (claimable or claimed): it counts towards the completed number.
    bool completed() const { return hasEntry && status != 0; }
};

// A reward's picture: a file, its scale and its offset from the reward's place; a card reward
// is a button of the card's head.
struct AchievementRewardPicture {
    std::string file;
    float scale = 1.0f;
    float dy = 0;
    bool cardButton = false;
};

class AchievementRules {
public:
    static constexpr float kRowHeight = 150;
    // The arrows' fixed height (not the list's).
    static constexpr float kArrowSpan = 800;

    // One row a definition, in the table's order, each joined with the first entry of its id.
    static std::vector<AchievementRow> rows(const eng::Array* definitions, const eng::Array* entries);
    // The 1-based number of the first claimable row, 0 without one.
    static int firstClaimable(const std::vector<AchievementRow>& rows);
    static int completedCount(const std::vector<AchievementRow>& rows);
    // The opening content offset's y for a list of rowCount rows in a view viewH high; none
    // while the list is not taller than the view (the view keeps its default).
    static std::optional<float> openingOffset(int rowCount, int firstClaimable, float viewH);
    static bool upArrowShown(float offsetY, int rowCount) { return offsetY > kArrowSpan - kRowHeight * rowCount; }
    static bool downArrowShown(float offsetY) { return offsetY < 0; }
    // The reward's picture by its kind, none for an unknown kind or element.
    static std::optional<AchievementRewardPicture> rewardPicture(int item, int awardId);
    // The name and details of the definition whose "id" is taskId, for a banner; empty texts
    // when the table lacks it.
    static void describe(const eng::Array* definitions, int taskId, std::string& name, std::string& details);
};
