/*
 * Derives what an achievement list shows from plain values. rows() joins the definitions with the
 * server's entries; its result feeds the completed count and the search for the first claimable
 * row, whose number openingOffset() takes. Nothing is stored between calls, so results depend on
 * the arguments alone.
 */
#include "Player/AchievementRules.h"

#include <algorithm>

#include "Frame/BarPercent.h"
#include "Frame/NumberedName.h"
#include "Frame/TableRow.h"

namespace {
constexpr int kGold = 10, kCopper = 20, kVigour = 30, kCard = 40, kElement = 50, kTreasure = 60, kSpecialty = 70;

struct ElementPicture {
    int element;
    const char* file;
};
const ElementPicture kElementPictures[] = {
    {10, "InterfaceUI/ControlPic/GoldIcon.png"},  {20, "InterfaceUI/ControlPic/WoodIcon.png"},
    {30, "InterfaceUI/ControlPic/WaterIcon.png"}, {40, "InterfaceUI/ControlPic/FireIcon.png"},
    {50, "InterfaceUI/ControlPic/EarthIcon.png"},
};
constexpr float kLoweredPicture = -4;  // treasures and specialties sit 4 points lower
}  // namespace

int AchievementRow::shown() const { return std::min(term, progress); }

// Status 1 is full whatever the counts say; the other states are computed from shown(), and the
// clamp keeps the result a valid bar percentage.
float AchievementRow::percent() const {
    if (status == 1) return 100.0f;
    return std::clamp(BarPercent::of(shown(), term), 0.0f, 100.0f);
}

// The definitions decide which rows exist: a server entry without a definition yields none, and a
// definition without an entry keeps status and progress 0. A null table gives an empty list.
std::vector<AchievementRow> AchievementRules::rows(const eng::Array* definitions, const eng::Array* entries) {
    std::vector<AchievementRow> out;
    if (!definitions) return out;
    for (const auto& object : *definitions) {
        const auto* definition = dynamic_cast<const eng::Dictionary*>(object.get());
        if (!definition) continue;
        AchievementRow row;
        row.id = definition->intForKey("id");
        row.term = definition->intForKey("term");
        row.name = definition->stringForKey("name");
        row.details = definition->stringForKey("details");
        // Without an award the item stays 0, for which rewardPicture() returns none.
        if (const auto* award = definition->get<eng::Dictionary>("award")) {
            row.num = award->intForKey("num");
            row.item = award->intForKey("item");
            row.awardId = award->intForKey("awardId");
        }
        if (const eng::Dictionary* entry = findRow(entries, row.id)) {
            row.hasEntry = true;
            row.status = entry->intForKey("status");
            row.progress = entry->intForKey("progress");
        }
        out.push_back(row);
    }
    return out;
}

int AchievementRules::firstClaimable(const std::vector<AchievementRow>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].claimable()) return static_cast<int>(i) + 1;
    return 0;
}

int AchievementRules::completedCount(const std::vector<AchievementRow>& rows) {
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const AchievementRow& r) { return r.completed(); }));
}

// Ten rows are 1500 high. In a view 800 high, no claimable row gives 800 - 1500 = -700, the top of
// the list. If row 4 is the first claimable, 1500 - 450 = 1050 remain from it downwards, so -250
// puts it at the view's top. From row 8 only 450 remain, less than the view, so the list rests at
// its end with 0.
std::optional<float> AchievementRules::openingOffset(int rowCount, int firstClaimable, float viewH) {
    const float contentH = kRowHeight * static_cast<float>(rowCount);
    if (contentH <= viewH) return std::nullopt;
    if (firstClaimable < 2) return viewH - contentH;
    const float rest = contentH - kRowHeight * static_cast<float>(firstClaimable - 1);
    return rest > viewH ? viewH - rest : 0.0f;
}

std::optional<AchievementRewardPicture> AchievementRules::rewardPicture(int item, int awardId) {
    switch (item) {
        case kGold: return AchievementRewardPicture{"InterfaceUI/SettingPic/MailPic/RewardGold.png"};
        case kCopper: return AchievementRewardPicture{"InterfaceUI/SettingPic/MailPic/RewardCoins.png"};
        case kVigour: return AchievementRewardPicture{"InterfaceUI/SettingPic/MailPic/RewardAction.png"};
        case kCard: return AchievementRewardPicture{numberedName("OtherPic/CardsHeadPic/h%d.pvr.ccz", awardId), 0.69f, 0, true};
        case kElement:
            for (const ElementPicture& e : kElementPictures)
                if (e.element == awardId) return AchievementRewardPicture{e.file};
            // Ends the case for an unknown element; falling through would give it a treasure's
            // picture.
            return std::nullopt;
        case kTreasure: return AchievementRewardPicture{numberedName("OtherPic/PropPic/Prop%d.png", awardId), 0.92f, kLoweredPicture};
        case kSpecialty:
            return AchievementRewardPicture{numberedName("OtherPic/SpecialtyPic/Specialty%da.png", awardId), 0.86f, kLoweredPicture};
        default: return std::nullopt;
    }
}

// Both outputs are overwritten even on a miss, so no earlier text remains in them.
void AchievementRules::describe(const eng::Array* definitions, int taskId, std::string& name, std::string& details) {
    const eng::Dictionary* definition = findRow(definitions, taskId);
    name = definition ? definition->stringForKey("name") : std::string();
    details = definition ? definition->stringForKey("details") : std::string();
}
