/*
 * Turns the list reply into Race values, and plain numbers into texts, picture paths and
 * positions. The functions keep no state and touch no node; the reply and the file check come in
 * as arguments, so each can be called alone and in any order.
 */
#include "Events/RankRaceRules.h"

#include <algorithm>
#include <cmath>

#include "Events/ActivityRules.h"
#include "Frame/CheckedFormat.h"
#include "Frame/NumberedName.h"
#include "engine/base/Log.h"

namespace rankraces {

namespace {
constexpr float kIconScale = 1.2f;
constexpr float kIconGap = 17, kIconRowGap = 8.5f, kIconLeft = 137, kIconBelowTop = 56;
constexpr float kLowHeader = 290, kHeaderRoom = 280;
constexpr int kRankRowOverlap = 35;
const char* const kFirstPrize = "InterfaceUI/GoRankPic/FirstAwardCards/firstAwardCard%d.png";
}  // namespace

std::vector<Race> races(const eng::Dictionary* reply) {
    std::vector<Race> out;
    // A null reply is treated like a reply without the list.
    const eng::Array* list = reply ? reply->get<eng::Array>("rankActivities") : nullptr;
    if (!list) {
        eng::log("rank races: the reply has no \"rankActivities\" list");
        return out;
    }
    for (std::size_t i = 0; i < list->count(); ++i) {
        const auto* entry = list->at<eng::Dictionary>(i);
        if (!entry || !entry->hasKey("type")) {
            eng::log("rank races: race %zu is no dictionary with a \"type\", left out", i + 1);
            continue;
        }
        Race race;
        race.type = entry->intForKey("type");
        race.myRank = entry->intForKey("myRank");
        race.secondsLeft = secondsOf(entry->doubleForKey("remainTime"));
        race.period = entry->stringForKey("activityTime");
        out.push_back(race);
    }
    return out;
}

std::string countdown(long long seconds) {
    // Zero and negative times stop here, so the shared formatter only gets 1 or more.
    if (seconds < 1) return "0天00:00:00";
    return ActivityRules::dayCountdownText(seconds);
}

long long tickDown(long long seconds) { return seconds > 0 ? seconds - 1 : 0; }

long long secondsOf(double milliseconds) {
    // Written as a negated comparison so that NaN also gives 0, along with zero and negative
    // times.
    if (!(milliseconds > 0)) return 0;
    const double seconds = std::floor(milliseconds / 1000);
    // Converting a double beyond the range of long long is undefined, so huge values are capped
    // just below its maximum. Part seconds are dropped: 1999 gives 1.
    return seconds >= 9.2e18 ? static_cast<long long>(9.2e18) : static_cast<long long>(seconds);
}

// 10010 gives 10 and 10000 gives 0.
int pictureCode(int race) { return race % 10000; }

std::string rankText(int rank) { return rank > 0 ? std::to_string(rank) : "未上榜"; }

std::string valueText(long long value) {
    // The sign only marks the value as a threshold, so it is removed for the text: -500 reads
    // "满500上榜".
    if (value < 0) return CheckedFormat::formatted("满%d上榜", {-value});
    return std::to_string(value);
}

std::string placesText(int first, int last) {
    if (first == last) return CheckedFormat::formatted("第%d名", {first});
    return CheckedFormat::formatted("第%d-%d名", {first, last});
}

const char* rewardBox(std::size_t awards) {
    if (awards <= 4) return "InterfaceUI/GoRankPic/rank_rewardBox1.png";
    if (awards <= 8) return "InterfaceUI/GoRankPic/rank_rewardBox2.png";
    return "InterfaceUI/GoRankPic/rank_rewardBox3.png";
}

const char* rankPlate(int rank) {
    return rank >= 4 ? "InterfaceUI/ControlPic/rankNumBg1.png" : "InterfaceUI/ControlPic/rankNumBg2.png";
}

std::string firstPrizePicture(int cards, const std::function<bool(const std::string&)>& exists) {
    const std::string wanted = numberedName(kFirstPrize, cards);
    // An empty check function counts as a missing file, so the result is then picture 0.
    if (exists && exists(wanted)) return wanted;
    eng::log("rank races: no first-prize picture %s, the first one shown", wanted.c_str());
    return numberedName(kFirstPrize, 0);
}

// Icons run from left to right, four to a row, and rows go downwards. With 100 by 100 icons and a
// box at (300, 500), icon 5 is in column 1 of row 1: x is 300 - 137 + 137 = 300, y is 500 - 56 -
// 50 - 128.5 = 265.5.
eng::Point awardIconPoint(int i, const eng::Size& icon, float boxX, float boxTop) {
    const int column = i % kAwardsPerRow, row = i / kAwardsPerRow;
    return {boxX - kIconLeft + column * (icon.width * kIconScale + kIconGap),
            boxTop - kIconBelowTop - icon.height / 2 - row * (icon.height * kIconScale + kIconRowGap)};
}

float headerGrowth(float headerHeight) { return headerHeight < kLowHeader ? kHeaderRoom - headerHeight : 0; }

float listHeight(std::size_t races, float viewHeight) {
    return std::max(static_cast<float>(races) * kListRowHeight, viewHeight);
}

float rankListHeight(std::size_t rows, float viewHeight) {
    // Ten rows need 10 * 149 - 35 = 1455. Without rows the sum is negative, and the view's height
    // takes over.
    return std::max(viewHeight, static_cast<float>(rows) * kRankRowStep - kRankRowOverlap);
}

}  // namespace rankraces
