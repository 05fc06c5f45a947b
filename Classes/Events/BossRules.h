#pragma once
// The world boss's arithmetic, apart from any node: the countdown texts, the seconds taken from
// the server's milliseconds, the boss deck's saved text, the scene pictures of a boss element
// and the rewards that several attacks add up before their popup shows them.
#include <map>
#include <string>
#include <vector>

#include "engine/base/Values.h"

namespace bossrules {

// The arrival countdown of a record: the milliseconds as whole seconds, two more when the boss
// is still to come, so that the new record is asked for just after the announced arrival.
long long arrivalSeconds(double milliseconds);
// Whole seconds of a leave or cooldown time.
long long wholeSeconds(double milliseconds);
// "hh:mm:ss" of the arrival countdown; "m:ss" of the leave countdown, minutes not wrapped.
std::string arrivalText(long long seconds);
std::string leaveText(long long seconds);
// The fight screen's boss time, "%02d:%02d".
std::string fightClockText(long long seconds);
// "maouCards": the ids in the order of choice joined by ",".
std::string deckText(const std::vector<int>& ids);
// The lower and upper scene pictures of a boss element code; empty for an unknown code.
struct ScenePair {
    const char* lower = nullptr;
    const char* upper = nullptr;
};
ScenePair scenePictures(int maouAttr);
// A bar's share of the hit points left, 0 to 100 (a total of 0 shows an empty bar).
float bloodPercent(long long left, long long total);

// What the attacks earned while their popup was not yet shown: the added amounts summed, the
// newest experience and level, every treasure counted.
class BossRewards {
public:
    void add(const eng::Dictionary* attackReply);
    bool empty() const { return !any_; }
    // The gains dictionary of the reward popup.
    eng::Dictionary* toGains() const;
    void clear() { *this = BossRewards(); }

private:
    bool any_ = false;
    long long addedGuExp_ = 0;
    long long addedCopper_ = 0;
    bool hasExp_ = false;
    bool hasCopper_ = false;
    int guExp_ = 0;
    int guLevel_ = 0;
    bool hasLevel_ = false;
    std::map<int, int> treasures_;  // id -> count, in id order
    eng::RefPtr<eng::Dictionary> updateAward_;
};

// A reply's number at key, or `fallback` with a log line naming the screen and the key.
double replyNumber(const eng::Dictionary* reply, const char* key, double fallback, const char* screen);

}  // namespace bossrules
