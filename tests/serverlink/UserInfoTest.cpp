// Player data filled from a realistic login reply, refreshed by the user-info and news replies
// and released at logout.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/UserInfo.h"
#include "engine/base/Json.h"
#include "engine/core/Director.h"

using eng::Array;
using eng::Dictionary;

namespace {

// The path starts from SAGA_SOURCE_DIR, or from the current folder when that is not set. A file
// that cannot be opened gives an empty string here, and the trouble shows up in the parsing.
std::string readFixture(const std::string& name) {
    const char* source = std::getenv("SAGA_SOURCE_DIR");
    std::ifstream in(std::string(source ? source : ".") + "/tests/serverlink/fixtures/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Dictionary* parseObject(const std::string& text) {
    auto* reply = dynamic_cast<Dictionary*>(eng::json::parse(text));
    // ASSERT cannot be used in a function that returns a value, so the failure is recorded with
    // the offending text and the null is still returned to the caller.
    EXPECT_NE(reply, nullptr) << text;
    return reply;
}

Dictionary* loginReply() { return parseObject(readFixture("loginReply.json")); }

class UserInfoTest : public ::testing::Test {
protected:
    // The player record and the globals outlive a test. releaseUserInfo resets six globals of its
    // own, and the two named below are not among them, so they are cleared by hand, both before
    // and after.
    void SetUp() override {
        UserInfo::releaseUserInfo();
        newbieLayoutId_int = 0;
        propsPriceGlobal_array.reset();
    }
    void TearDown() override {
        UserInfo::releaseUserInfo();
        newbieLayoutId_int = 0;
        propsPriceGlobal_array.reset();
        // The login test starts the "globalSchedule" tick on the shared scheduler, and two other
        // tests expect it not to be running.
        eng::Director::instance().reset();
        eng::AutoreleasePool::instance().drain();
    }
    static UserInfo* user() { return UserInfo::shareSingleton(); }
    // What the reply road does with a refresh's changes.
    static void apply(const UserInfoChanges& changes) { MyListener::sharedListener()->applyPlayerChanges(changes); }
};

TEST_F(UserInfoTest, LoginReplyFillsEveryPartOfThePlayer) {
    // Two steps: initInfo fills the record and answers what changed, then apply carries the
    // changes outside the record. The vigour period and the running tick checked further down
    // depend on the second step.
    apply(user()->initInfo(loginReply()));
    UserInfo* u = user();
    ASSERT_TRUE(u->nickname);
    EXPECT_EQ(u->nickname->str(), "云游仙客");
    EXPECT_EQ(u->userId, 10234);
    EXPECT_EQ(u->sex, 2);
    EXPECT_EQ(u->head, 5);
    EXPECT_EQ(u->level, 12);
    // Written out from level 12: 12 * 1000 + 10000 = 22000.
    EXPECT_EQ(u->tax, 12 * 1000 + 10000);
    EXPECT_EQ(u->experience, 3460);
    EXPECT_EQ(u->expRate, 5200);
    EXPECT_EQ(u->copper, 88000);
    EXPECT_EQ(u->gold, 360);
    EXPECT_EQ(u->position, 2310);
    EXPECT_EQ(u->direction, 3);
    EXPECT_EQ(u->dices, 45);
    EXPECT_EQ(u->goldEle, 120);
    EXPECT_EQ(u->woodEle, 80);
    EXPECT_EQ(u->fireEle, 45);
    EXPECT_EQ(u->earthEle, 7);
    EXPECT_EQ(u->endFightLevel, 10);
    EXPECT_EQ(u->endFightLevelCopy, 10);
    EXPECT_EQ(u->simbol[0], 1);
    EXPECT_EQ(u->simbol[1], 0);
    EXPECT_EQ(u->simbol[2], 1);

    // Times: seconds, the server clock in UTC+8; a step count of 0 means no limit.
    EXPECT_EQ(u->god, 80);
    EXPECT_EQ(u->godRemainStep, -1);
    EXPECT_EQ(u->godRemainTime, 90);
    // 1500000000 plus the eight hours of UTC+8, which are 28800 s.
    EXPECT_EQ(u->serverTime, 1500028800LL);
    EXPECT_EQ(u->nextBeatTime, 1500000300LL);
    // The period depends on the attached god: 80 gives 10 here, while the time-info test expects
    // 20 for god 110 and 15 for none.
    EXPECT_EQ(MyListener::sharedListener()->vigourPeriod(), 10);
    EXPECT_TRUE(eng::Director::instance().scheduler().isScheduled(MyListener::sharedListener(), "globalSchedule"));

    // Lists.
    ASSERT_EQ(u->gods->count(), 3u);
    // No tutorial step is active after this reply, so the three gods go straight into `gods` and
    // none is held back.
    EXPECT_EQ(u->heldBackGods->count(), 0u);
    EXPECT_EQ(u->usedTreasures->count(), 2u);
    EXPECT_EQ(selectDice_int, 3);  // 150 then 130: the later entry wins
    ASSERT_EQ(u->userTreasures->count(), 2u);
    EXPECT_EQ(u->userTreasures->at<Dictionary>(0)->intForKey("baseId"), 70);
    EXPECT_EQ(u->userTreasures->at<Dictionary>(1)->intForKey("baseId"), 860);
    ASSERT_EQ(u->universalSouls->count(), 2u);
    EXPECT_EQ(u->universalSouls->at<Dictionary>(0)->intForKey("baseId"), 850);
    EXPECT_EQ(u->universalSouls->at<Dictionary>(1)->intForKey("baseId"), 810);
    ASSERT_EQ(u->cards->count(), 2u);
    EXPECT_EQ(u->cards->at<Dictionary>(0)->intForKey("joinSerial"), 1);
    EXPECT_EQ(u->cards->at<Dictionary>(1)->intForKey("joinSerial"), 0);
    EXPECT_EQ(u->decks->count(), 5u);
    EXPECT_EQ(u->defaultDeck, 2);
    ASSERT_EQ(u->manors->count(), 2u);
    EXPECT_EQ(u->manors->at<Dictionary>(0)->intForKey("id"), 3);
    EXPECT_EQ(u->manors->at<Dictionary>(1)->intForKey("id"), 5);
    EXPECT_EQ(u->specials->count(), 2u);
    EXPECT_EQ(u->awardTasks->count(), 1u);
    EXPECT_EQ(u->taskStatus->count(), 12u);
    EXPECT_EQ(u->broadcast->count(), 2u);
    EXPECT_EQ(u->shownNoticeIndex, 0);
    // The price list lives in a global beside the record, which is why the fixture has to reset it
    // separately.
    ASSERT_TRUE(propsPriceGlobal_array);
    EXPECT_EQ(propsPriceGlobal_array->count(), 2u);

    // Counters and the globals beside the record.
    EXPECT_EQ(u->xjzUseTimes, 1);
    EXPECT_EQ(u->dfzUseTimes, 0);
    EXPECT_EQ(u->yqlUseTimes, 2);
    EXPECT_EQ(u->curTask, 4);
    EXPECT_EQ(u->needGoldForAttacks, 20);
    EXPECT_EQ(u->dailyTaskStatus, 1);
    EXPECT_EQ(u->ableRefreshDailyTask, 1);
    EXPECT_EQ(u->ykRemainDays, 12);
    EXPECT_EQ(u->ableEndFight, 1);
    EXPECT_EQ(u->awardTaskNum, 2);
    EXPECT_EQ(u->process, "3,5");
    EXPECT_EQ(u->isRechargeValid, 1);
    EXPECT_EQ(u->firstTodayLogin, 1);
    EXPECT_EQ(u->pvpTimes, 3);
    EXPECT_EQ(u->getCopper, 1);
    EXPECT_EQ(u->unReadNum, 4);
    EXPECT_EQ(u->activityNum, 2);
    EXPECT_EQ(u->friendsRequestNum, 1);
    EXPECT_EQ(u->monsterQuantity, 6);
    EXPECT_EQ(u->isGuessCard, 1);
    EXPECT_EQ(u->pvpStatusInfo, "未开启");
    EXPECT_EQ(invitationCode_str, "K7Q2M");
    EXPECT_EQ(manBuXueStatus_int, 1);
    EXPECT_EQ(mbxIntersectionSelectDirection_int, 2);
    EXPECT_EQ(newbieLayoutId_int, 0);
}

TEST_F(UserInfoTest, GuideStatusResumesTheTutorialAtItsStep) {
    // Each pair is a guideStatus and the tutorial step it resumes at. The steps follow no formula:
    // 3 gives 6, 8 gives 37 and 9 gives 371. Both 10 and 0 give 0, meaning no step to resume.
    const int cases[][2] = {{1, 1}, {2, 3}, {3, 6}, {4, 18}, {5, 28}, {6, 30},
                            {7, 32}, {8, 37}, {9, 371}, {10, 0}, {0, 0}};
    for (const auto& c : cases) {
        // No row expects -5, so a row passes only if initInfo really wrote the step. Without it,
        // the last two rows could pass on a 0 left over from before.
        newbieLayoutId_int = -5;
        Dictionary* reply = Dictionary::create();
        // The setter takes the value first and the key second.
        reply->setDouble(c[0], "guideStatus");
        user()->initInfo(reply);
        EXPECT_EQ(newbieLayoutId_int, c[1]) << "guideStatus " << c[0];
    }
}

TEST_F(UserInfoTest, DuringTheTutorialTheRealGodsAreHeldBack) {
    Dictionary* reply = loginReply();
    reply->setDouble(3, "guideStatus");  // step 6: the tutorial shows its own god
    user()->initInfo(reply);
    // The single god here is the tutorial's own, at position 2546 with id 40. The three from the
    // reply wait in heldBackGods.
    ASSERT_EQ(user()->gods->count(), 1u);
    EXPECT_EQ(user()->gods->at<Dictionary>(0)->intForKey("position"), 2546);
    EXPECT_EQ(user()->gods->at<Dictionary>(0)->intForKey("id"), 40);
    EXPECT_EQ(user()->heldBackGods->count(), 3u);

    Dictionary* later = loginReply();
    later->setDouble(4, "guideStatus");  // step 18: no god on the map until the end
    user()->initInfo(later);
    EXPECT_EQ(user()->gods->count(), 0u);
    // Still three and not six after a second login on the same record: the held-back list is
    // replaced, not added to.
    EXPECT_EQ(user()->heldBackGods->count(), 3u);
}

TEST_F(UserInfoTest, TimeInfoReadsAbsentAndZeroTimersAsNone) {
    // Both timers start from real values, so the -1 results show that a zero time and an absent
    // step count overwrite the old value instead of leaving it.
    user()->godRemainTime = 500;
    user()->godRemainStep = 9;
    Dictionary* reply = parseObject(R"({"godRemainTime": 0, "god": 110})");
    apply(user()->refreshTimeInfo(reply));
    EXPECT_EQ(user()->godRemainTime, -1);
    EXPECT_EQ(user()->godRemainStep, -1);
    EXPECT_EQ(MyListener::sharedListener()->vigourPeriod(), 20);

    // A negative time is read as none, just like zero, while the step count of 4 passes through
    // unchanged.
    apply(user()->refreshTimeInfo(parseObject(R"({"godRemainTime": -3000, "godRemainStep": 4})")));
    EXPECT_EQ(user()->godRemainTime, -1);
    EXPECT_EQ(user()->godRemainStep, 4);
    EXPECT_EQ(user()->god, 0);  // absent: no god attached
    EXPECT_EQ(MyListener::sharedListener()->vigourPeriod(), 15);
    EXPECT_FALSE(eng::Director::instance().scheduler().isScheduled(MyListener::sharedListener(), "globalSchedule"))
        << "only the server time starts the tick";
}

TEST_F(UserInfoTest, RefreshesAnswerWhatTheyChanged) {
    using C = UserInfoChanges;
    struct Case {
        const char* which;  // "time", "activity" or "init"
        const char* reply;
        unsigned flags;
        // Compared only when the gold flag is set; the 0 in the other rows is a filler.
        int previousGold;
    };
    // The flags are compared as a whole, so an extra flag fails a row as much as a missing one. An
    // empty time reply still reports kGod, because an absent god is written as none, whereas an
    // empty activity reply reports nothing.
    const Case cases[] = {
        {"time", R"({})", C::kGod, 0},  // an absent god is read as none
        {"time", R"({"god": 80, "serverTime": 1500000000000})", C::kGod | C::kServerTime, 0},
        {"activity", R"({})", 0, 0},
        {"activity", R"({"gold": 70})", C::kGold, 30},
        {"activity", R"({"broadcast": [], "unReadNum": 2})", C::kNotices, 0},
        {"init", R"({"gold": 70, "broadcast": ["a"]})", C::kGod | C::kGold | C::kNotices, 30},
    };
    for (const Case& c : cases) {
        // Earlier rows leave 70 behind, so the gold goes back to 30 each time. That is the value
        // previousGold must report after the reply has overwritten it.
        user()->gold = 30;
        Dictionary* reply = parseObject(c.reply);
        const std::string which = c.which;
        const C changes = which == "time"       ? user()->refreshTimeInfo(reply)
                          : which == "activity" ? user()->refreshActivityInfo(reply)
                                                : user()->initInfo(reply);
        EXPECT_EQ(changes.flags, c.flags) << c.which << " " << c.reply;
        if (changes.has(C::kGold)) {
            EXPECT_EQ(changes.previousGold, c.previousGold) << c.reply;
        }
    }
    // A null reply reports nothing at all, not even the kGod that an empty object gives.
    EXPECT_EQ(user()->refreshTimeInfo(nullptr).flags, 0u);
    EXPECT_EQ(user()->initInfo(nullptr).flags, 0u);

    // Reading changes nothing outside the record: the tick waits for the reply road.
    EXPECT_FALSE(eng::Director::instance().scheduler().isScheduled(MyListener::sharedListener(), "globalSchedule"));

    // Two refreshes in a row keep the gold from before the first.
    C first;
    first.add(C::kGold);
    first.previousGold = 5;
    C second;
    second.add(C::kGold);
    second.previousGold = 9;
    // The left side already has a gold change, so its 5 wins over the later 9. The merged result
    // then spans from the gold before the first refresh to the gold now.
    first |= second;
    EXPECT_EQ(first.previousGold, 5);
    C none;
    // With no gold change on the left side there is nothing older to keep, so the 9 is taken over.
    none |= second;
    EXPECT_EQ(none.previousGold, 9);
}

TEST_F(UserInfoTest, ActivityInfoReplacesTasksAndNoticesAndKeepsMissingCounters) {
    user()->initInfo(loginReply());
    // Moved off its start value, so that the 0 below proves a new notice list starts again from
    // its first entry.
    user()->shownNoticeIndex = 2;
    user()->refreshActivityInfo(parseObject(R"({"taskStatus": [1, 0], "broadcast": ["新公告"], "gold": 999})"));
    EXPECT_EQ(user()->taskStatus->count(), 2u);
    EXPECT_EQ(user()->broadcast->count(), 1u);
    EXPECT_EQ(user()->shownNoticeIndex, 0);
    EXPECT_EQ(user()->gold, 999);
    // The login set curTask to 4 and unReadNum to 4, and this reply names neither. The two follow
    // different rules for a missing key, so a new counter has to pick one deliberately.
    EXPECT_EQ(user()->curTask, -1);     // absent: no current task
    EXPECT_EQ(user()->unReadNum, 4);    // absent: kept
}

TEST_F(UserInfoTest, OddSymbolListsAndRepeatedLoginsStaySound) {
    // Seven symbols, with ones at index 1, 5 and 6. Index 1 must come through as set and index 4
    // as clear.
    user()->initInfo(parseObject(R"({"simbol": [0, 1, 0, 0, 0, 1, 1], "mallPrices": [{"id": 1}]})"));
    EXPECT_EQ(user()->simbol[1], 1);
    EXPECT_EQ(user()->simbol[4], 0);
    // A second login replaces the price list instead of piling the old prices in front.
    user()->initInfo(parseObject(R"({"mallPrices": [{"id": 2}, {"id": 3}]})"));
    // Two entries, not three: the price with id 1 from the first login is gone.
    ASSERT_EQ(propsPriceGlobal_array->count(), 2u);
    EXPECT_EQ(propsPriceGlobal_array->at<Dictionary>(0)->intForKey("id"), 2);
    // The second reply has no "simbol" list, and the symbol from the first one survives it.
    EXPECT_EQ(user()->simbol[1], 1) << "a symbol once set stays set";
}

TEST_F(UserInfoTest, ReleaseDropsThePlayerAndResetsTheSixGlobals) {
    user()->initInfo(loginReply());
    UserInfo* before = user();
    // Holding the old record also keeps its memory in use, so the new record cannot land at the
    // same address and the comparison of the two pointers means something.
    before->retain();  // keep it to see that the listener's record is a new one
    // Each global is set to something other than its reset value, so an untouched one would be
    // noticed.
    isAction_bool = true;
    currentScene_int = 7;
    useingPropId_int = 60;
    isCityInto_bool = true;
    selectDice_int = 3;
    battleStatus_int = 2;

    UserInfo::releaseUserInfo();

    EXPECT_FALSE(isAction_bool);
    EXPECT_EQ(currentScene_int, 0);
    EXPECT_EQ(useingPropId_int, 0);
    EXPECT_FALSE(isCityInto_bool);
    // The dice choice goes back to 1, not to 0 like the other numbers.
    EXPECT_EQ(selectDice_int, 1);
    EXPECT_EQ(battleStatus_int, 0);
    UserInfo* fresh = user();
    EXPECT_NE(fresh, before);
    EXPECT_FALSE(fresh->nickname);
    EXPECT_EQ(fresh->level, 0);
    // A record without any login already has deck 1 chosen and a duelPickList in place.
    EXPECT_EQ(fresh->defaultDeck, 1);
    EXPECT_TRUE(fresh->duelPickList);
    // The one reference left is the test's own, so nothing else still holds the old record. The
    // release below balances the retain and ends it.
    EXPECT_EQ(before->refCount(), 1u);
    before->release();
}

}  // namespace
