/*
 * Turns task entries into the order, counts and texts that get shown, keeping no state between
 * calls. displayOrder works on copies and leaves the chests at the end; taskCount and doneCount
 * count on that, since they tell a chest by its place among the last three and not by its id. For
 * the main line, an id carries both the series and the step within it, and mainLabels splits the
 * two by range. Ids 0, -1 and -2 stand for finished series, and rowId makes the last two from a 0
 * and its row.
 */
#include "Player/DailyTaskRules.h"

#include <algorithm>

#include "Frame/BarPercent.h"
#include "Frame/CheckedFormat.h"
#include "Frame/GlobalHelpers.h"
#include "engine/base/Log.h"

namespace {
constexpr int kStepPercentTenths = 169;  // 16.9 % a done task; six make 101.4, a full bar

struct StepRange {
    int first, last;
    const char* key;
};
// The reward text of a step, by the step's id.
const StepRange kCityRanges[] = {
    {1, 25, "award1"}, {26, 45, "award2"}, {46, 65, "award3"}, {66, 80, "award4"}, {81, 85, "award5"},
};
const StepRange kCardRanges[] = {
    {1001, 1010, "award1"}, {1011, 1030, "award2"}, {1031, 1050, "award3"}, {1051, 1100, "award4"}, {1101, 1200, "award5"},
};

// Indexed by the series number that seriesOf gives, so the order here must match it: cities,
// buildings, cards.
const char* const kSeriesKeys[] = {"attackCities", "buildHouses", "cardTrick"};
const char* const kSeriesDone = "此系列任务已全部完成";

template <std::size_t N>
const char* rangeKey(const StepRange (&ranges)[N], int id) {
    for (const StepRange& r : ranges)
        if (id >= r.first && id <= r.last) return r.key;
    // An id in no range has no key, and seriesText then gives an empty reward. City step 86 or
    // card step 1201 still gets its description and progress.
    return nullptr;
}

std::string seriesText(const eng::Dictionary* zhuXianTask, int series, const char* key) {
    if (!zhuXianTask || !key) return std::string();
    const auto* texts = zhuXianTask->get<eng::Dictionary>(kSeriesKeys[series]);
    return texts ? texts->stringForKey(key) : std::string();
}

std::string ofTarget(int count, int target) { return std::to_string(count) + "/" + std::to_string(target); }
}  // namespace

eng::Array* DailyTaskRules::displayOrder(const eng::Array* entries) {
    eng::Array* ordered = eng::Array::create();
    if (!entries) return ordered;
    // Zero or less for a list of up to three entries, so nothing in it is moved to the front.
    const long tasks = static_cast<long>(entries->count()) - kChestCount;
    long position = 0;
    for (const auto& object : *entries) {
        const auto* entry = dynamic_cast<const eng::Dictionary*>(object.get());
        // Counted before the dictionary check because the list's count includes skipped entries
        // too; otherwise the chest boundary would shift.
        const long at = position++;
        if (!entry) {
            eng::log("每日任务: 第 %ld 项不是字典, 略过", at + 1);
            continue;
        }
        eng::Dictionary* copy = copyOtherDic(entry);
        if (!copy) copy = eng::Dictionary::create();
        // Tasks A, B, C with statuses 1, 0, 1 come out as C, A, B. A claimable chest fails the
        // position test and stays behind the tasks.
        if (copy->intForKey("status") == 1 && at < tasks) ordered->insertObject(copy, 0);
        else ordered->addObject(copy);
    }
    return ordered;
}

int DailyTaskRules::taskCount(const eng::Array* list) {
    return list ? std::max(0, static_cast<int>(list->count()) - kChestCount) : 0;
}

int DailyTaskRules::doneCount(const eng::Array* list) {
    int done = 0;
    for (int k = 0; k < taskCount(list); ++k) {
        const auto* entry = list->at<eng::Dictionary>(static_cast<std::size_t>(k));
        if (entry && entry->intForKey("status") != 0) ++done;
    }
    return done;
}

float DailyTaskRules::barPercent(int done) {
    // Three done tasks give 507 of 1000, or 50.7 %. The clamp takes the 101.4 % of six down to
    // 100.
    return std::clamp(BarPercent::of(static_cast<long long>(done) * kStepPercentTenths, 1000), 0.0f, 100.0f);
}

std::string DailyTaskRules::progressText(int id, int process, int total) {
    // Only the unit is added and nothing is divided: 3 of 10 reads "3万/10万".
    if (id == kTenThousandTask) return std::to_string(process) + "万/" + std::to_string(total) + "万";
    return ofTarget(process, total);
}

std::string DailyTaskRules::detailsText(const std::string& format, int total) {
    std::string out;
    if (CheckedFormat::format(format, {total}, out)) return out;
    eng::log("每日任务: 文字 \"%s\" 不是一个整数的格式, 原样显示", format.c_str());
    return format;
}

int DailyTaskRules::claimState(const eng::Array* daily, const eng::Array* mainLine) {
    // Looks through the whole list, chests included, and stops at the first claimable entry.
    auto anyClaimable = [](const eng::Array* list) {
        if (!list) return false;
        return std::any_of(list->begin(), list->end(), [](const eng::RefPtr<eng::Object>& o) {
            const auto* entry = dynamic_cast<const eng::Dictionary*>(o.get());
            return entry && entry->intForKey("status") == 1;
        });
    };
    return (anyClaimable(daily) ? 2 : 0) + (anyClaimable(mainLine) ? 1 : 0);
}

int DailyTaskRules::rowId(int row, int id) {
    if (id != 0) return id;
    return row == 1 ? -1 : row == 2 ? -2 : 0;
}

int DailyTaskRules::seriesOf(int id) {
    // 0 belongs to the cities because rowId leaves the 0 of row 0 as it is.
    if (id >= 0 && id <= 500) return 0;
    if ((id >= 501 && id <= 1000) || id == -1) return 1;
    if ((id >= 1001 && id <= 1500) || id == -2) return 2;
    return -1;
}

std::optional<DailyTaskRules::MainLabels> DailyTaskRules::mainLabels(int id, int status, int cardKindCount,
                                                                    const eng::Dictionary* zhuXianTask) {
    // Holds 1 while the step is still open, and is taken off the id to leave the steps completed.
    // City id 26 reads 25/85 at status 0 and 26/85 otherwise; building id 501 at status 0 reads
    // 0/85.
    const int done = status == 0 ? 1 : 0;
    if (id >= 1 && id <= 500)
        return MainLabels{seriesText(zhuXianTask, 0, rangeKey(kCityRanges, id)), "累计攻下 " + std::to_string(id) + " 座城池",
                          ofTarget(id - done, kCityTarget)};
    if (id >= 501 && id <= 1000)
        return MainLabels{seriesText(zhuXianTask, 1, "award1"),
                          "累计 " + std::to_string(id - 500) + " 座城城内的所有建筑升至5级",
                          ofTarget(id - done - 500, kCityTarget)};
    if (id >= 1001 && id <= 1500)
        return MainLabels{seriesText(zhuXianTask, 2, rangeKey(kCardRanges, id)), "累计收集 " + std::to_string(id - 1000) + " 张卡牌",
                          ofTarget(id - done - 1000, cardKindCount)};
    if (id == 0) return MainLabels{seriesText(zhuXianTask, 0, "award0"), kSeriesDone, ofTarget(kCityTarget, kCityTarget)};
    if (id == -1) return MainLabels{seriesText(zhuXianTask, 1, "award0"), kSeriesDone, ofTarget(kCityTarget, kCityTarget)};
    if (id == -2) return MainLabels{seriesText(zhuXianTask, 2, "award0"), kSeriesDone, ofTarget(cardKindCount, cardKindCount)};
    return std::nullopt;
}
