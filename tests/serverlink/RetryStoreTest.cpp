// The retry store's decisions on their own: one entry per tag, marks, resends, give-ups and
// the move to the urgent server.
#include <gtest/gtest.h>

#include "Frame/RetryStore.h"

namespace {

RetryStore::Request request(const std::string& tag, const std::string& body = "a=1") {
    return RetryStore::Request{"http://game/" + tag, tag, true, body};
}

// Records the tag `sends` times.
void sendTimes(RetryStore& store, const std::string& tag, int sends) {
    for (int i = 0; i < sends; ++i) store.record(request(tag));
}

class RetryStoreTest : public ::testing::Test {
protected:
    // Runs while `store` is still alive, because gtest destroys the fixture's members after
    // TearDown. Objects autoreleased during a test go here instead of piling up into the next one.
    void TearDown() override { eng::AutoreleasePool::instance().drain(); }
    RetryStore store;
};

TEST_F(RetryStoreTest, TheSameTagIsOneEntryThatCountsItsSends) {
    store.record(request("gu!shakeDice", "diceNum=1"));
    // Same tag with another url, method and body: the latest send replaces all three in the entry,
    // while "num" goes on from 1 to 2.
    store.record(RetryStore::Request{"http://other/gu!shakeDice", "gu!shakeDice", false, ""});
    ASSERT_EQ(store.size(), 1u);
    const eng::Dictionary* entry = store.entryFor("gu!shakeDice");
    EXPECT_EQ(entry->intForKey("num"), 2);
    EXPECT_EQ(entry->stringForKey("url"), "http://other/gu!shakeDice");
    EXPECT_EQ(entry->stringForKey("data"), "");
    EXPECT_FALSE(eng::readBool(entry->objectForKey("typeIsPost")));
    // The casts pin the types of the stored objects, which the value checks above would not show
    // on their own.
    EXPECT_NE(dynamic_cast<const eng::Integer*>(entry->objectForKey("num")), nullptr);
    EXPECT_NE(dynamic_cast<const eng::Bool*>(entry->objectForKey("typeIsPost")), nullptr);
}

TEST_F(RetryStoreTest, OnlyMarkedEntriesAreSentAgainAndMarksLastOnePass) {
    sendTimes(store, "task!listTasks", 1);
    sendTimes(store, "mall!listProducts", 1);
    store.markFailed("mall!listProducts");
    store.markFailed("never!sent");  // no entry: nothing to retry
    EXPECT_FALSE(store.isMarked("never!sent"));

    RetryStore::Pass pass = store.takeRetryPass(false);
    // "task!listTasks" was recorded but never marked, so it counts as still waiting for its reply
    // and stays out of the pass.
    ASSERT_EQ(pass.resend.size(), 1u);
    EXPECT_EQ(pass.resend[0].tag, "mall!listProducts");
    EXPECT_EQ(pass.resend[0].body, "a=1");
    EXPECT_TRUE(pass.givenUp.empty());
    EXPECT_FALSE(store.hasMarks());
    // Taking a pass uses up the marks, so a second pass finds nothing until something fails again.
    EXPECT_TRUE(store.takeRetryPass(false).resend.empty());
}

TEST_F(RetryStoreTest, TwoTagsFailingTogetherAreBothRetriedEachByItsOwnCount) {
    sendTimes(store, "gu!shakeDice", 6);
    sendTimes(store, "task!listTasks", 2);
    store.markFailed("gu!shakeDice");
    store.markFailed("task!listTasks");
    RetryStore::Pass pass = store.takeRetryPass(false);
    ASSERT_EQ(pass.givenUp.size(), 1u);
    EXPECT_EQ(pass.givenUp[0], "gu!shakeDice");
    ASSERT_EQ(pass.resend.size(), 1u);
    EXPECT_EQ(pass.resend[0].tag, "task!listTasks");
    EXPECT_EQ(store.entryFor("gu!shakeDice"), nullptr);
    // The pass removes the entry it gives up and leaves the other one at 2. Handing out a resend
    // does not count as a send; the count moves when the request is recorded again.
    EXPECT_EQ(store.sendCount("task!listTasks"), 2);
}

TEST_F(RetryStoreTest, GiveUpComesAfterTheSixthSend) {
    const struct { int sends; bool givenUp; } cases[] = {{1, false}, {5, false}, {6, true}, {9, true}};
    for (const auto& c : cases) {
        // Counts would otherwise add up across the rows: the 1 send of the first row plus the 5 of
        // the second make 6, and the second row would be given up.
        store.clear();
        sendTimes(store, "city!buyHS", c.sends);
        store.markFailed("city!buyHS");
        RetryStore::Pass pass = store.takeRetryPass(true);
        EXPECT_EQ(pass.givenUp.size(), c.givenUp ? 1u : 0u) << c.sends << " sends";
        EXPECT_EQ(pass.resend.size(), c.givenUp ? 0u : 1u) << c.sends << " sends";
    }
}

TEST_F(RetryStoreTest, TheServerListIsNeverGivenUpAndMovesToTheUrgentServerAfterItsEighthSend) {
    const std::string list = RetryStore::kServerListTag;
    // Seven sends are past the limit of six that ends other tags, yet the server list is still
    // resent and does not switch yet.
    sendTimes(store, list, 7);
    store.markFailed(list);
    RetryStore::Pass seventh = store.takeRetryPass(true);
    EXPECT_FALSE(seventh.switchToUrgent);
    ASSERT_EQ(seventh.resend.size(), 1u);

    store.record(request(list));  // eighth send
    // Sent once and not marked: it is here to show that the switch empties the whole store, not
    // just the server list's entry.
    sendTimes(store, "task!listTasks", 1);
    store.markFailed(list);
    RetryStore::Pass eighth = store.takeRetryPass(true);
    EXPECT_TRUE(eighth.switchToUrgent);
    EXPECT_TRUE(store.empty());

    // Without the login scene there is nobody to ask the urgent server: keep retrying.
    sendTimes(store, list, 20);
    // The switch left the store empty, so the count here is exactly 20. That is past both the
    // sixth and the eighth send, and neither rule applies.
    store.markFailed(list);
    RetryStore::Pass withoutLogin = store.takeRetryPass(false);
    EXPECT_FALSE(withoutLogin.switchToUrgent);
    ASSERT_EQ(withoutLogin.resend.size(), 1u);
    EXPECT_TRUE(withoutLogin.givenUp.empty());
}

TEST_F(RetryStoreTest, OnlyTheServerListsOwnCountDecidesTheUrgentSwitch) {
    const std::string list = RetryStore::kServerListTag;
    // The login has 8 sends and the list has 2. A store that looked at the highest count among the
    // marked tags would switch here by mistake.
    sendTimes(store, "account!login", 8);
    sendTimes(store, list, 2);
    store.markFailed(list);
    store.markFailed("account!login");
    RetryStore::Pass pass = store.takeRetryPass(true);
    EXPECT_FALSE(pass.switchToUrgent);
    ASSERT_EQ(pass.resend.size(), 1u);
    EXPECT_EQ(pass.resend[0].tag, list);
    ASSERT_EQ(pass.givenUp.size(), 1u);
    EXPECT_EQ(pass.givenUp[0], "account!login");
}

TEST_F(RetryStoreTest, TheUrgentSwitchStillAppliesTheOtherFailuresOwnRules) {
    const std::string list = RetryStore::kServerListTag;
    // One entry for each outcome: the list at 8 triggers the switch, "account!isValid" at 1 is
    // resent, "account!login" at 6 is given up, and the unmarked "account!register" disappears
    // without being reported.
    sendTimes(store, list, 8);
    sendTimes(store, "account!isValid", 1);
    sendTimes(store, "account!login", 6);
    sendTimes(store, "account!register", 1);  // in flight, not failed
    store.markFailed(list);
    store.markFailed("account!isValid");
    store.markFailed("account!login");
    RetryStore::Pass pass = store.takeRetryPass(true);
    EXPECT_TRUE(pass.switchToUrgent);
    // The store is already empty while the pass still holds a request to send, so the resend works
    // from the pass, and recording it starts a new count.
    EXPECT_TRUE(store.empty());
    ASSERT_EQ(pass.resend.size(), 1u) << "the server list itself is asked for again by the login scene";
    EXPECT_EQ(pass.resend[0].tag, "account!isValid");
    EXPECT_EQ(pass.givenUp, std::vector<std::string>{"account!login"});
}

TEST_F(RetryStoreTest, RemovingATagDropsItsEntryAndMark) {
    sendTimes(store, "gu!shakeDice", 2);
    store.markFailed("gu!shakeDice");
    store.remove("gu!shakeDice");
    EXPECT_TRUE(store.empty());
    EXPECT_FALSE(store.isMarked("gu!shakeDice"));
    // An unknown tag answers a count of 0, just as entryFor answers null for it.
    EXPECT_EQ(store.sendCount("gu!shakeDice"), 0);
}

}  // namespace
