#pragma once
// The rank races' arithmetic, apart from any node: the countdown text and its tick, the picture
// code of a race, the texts of a standing, a ranker's value and a tier's places, the pictures
// chosen by count or rank, and where the award icons and list rows go.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Values.h"

namespace rankraces {

// The race of the detail reply when it names none.
constexpr int kDefaultRace = 10010;
// The race whose header is the picture of its first prize.
constexpr int kFirstPrizeRace = 10000;
constexpr int kListRowHeight = 180;
constexpr int kRankRowStep = 149;
constexpr int kTierGap = 25;
constexpr int kAwardsPerRow = 4;

// One race of the list reply.
struct Race {
    int type = 0;
    int myRank = 0;
    long long secondsLeft = 0;
    std::string period;
};
// The races of "rankActivities"; an entry that is no dictionary or has no "type" is left out
// with a log line, and no list at all gives none.
std::vector<Race> races(const eng::Dictionary* reply);

// "%d天%02d:%02d:%02d" (days, hours of the day, minutes, seconds); 0天00:00:00 once run out.
std::string countdown(long long seconds);
// One second of a countdown: down by one, never below 0.
long long tickDown(long long seconds);
// The whole seconds of a reply's milliseconds.
long long secondsOf(double milliseconds);

// The race code's picture number: the code modulo 10000.
int pictureCode(int race);
// The rank as shown: "%d" above 0, else "未上榜".
std::string rankText(int rank);
// A ranker's value: "满%d上榜" for a negative value (the threshold still to reach), else "%d".
std::string valueText(long long value);
// A tier's places: "第%d名" for one place, else "第%d-%d名".
std::string placesText(int first, int last);
// The tier's box: up to 4 awards, 5 to 8, more.
const char* rewardBox(std::size_t awards);
// The place plate of a rank: 1 from the fourth place on, 2 for the first three.
const char* rankPlate(int rank);
// The header of the first-prize race: its "cards" picture, or picture 0 when that file is missing.
std::string firstPrizePicture(int cards, const std::function<bool(const std::string&)>& exists);

// The centre of award icon i of a tier box whose top centre is (boxX, boxTop), icons of that
// size shown at 1.2.
eng::Point awardIconPoint(int i, const eng::Size& icon, float boxX, float boxTop);
// The height the panels grow by when the header is lower than 290.
float headerGrowth(float headerHeight);
// The list content: tall enough for every race, at least the view.
float listHeight(std::size_t races, float viewHeight);
// The rank list content: tall enough for every row, at least the view.
float rankListHeight(std::size_t rows, float viewHeight);

}  // namespace rankraces
