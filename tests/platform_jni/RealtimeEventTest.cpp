/*
 * Checks two pieces of the real-time chat and event path without a scene or Java bridge: turning a
 * type and JSON text into an event dictionary, and storing chat records under their caps. store()
 * takes the record, whether it is public and whether it is the player's own.
 */
#include <gtest/gtest.h>

#include "Frame/ChatStore.h"
#include "Frame/RealtimeEvent.h"
#include "engine/base/Values.h"

namespace {

TEST(RealtimeEventTest, BuildsTypeAndParamFromObjectTextAndRejectsOtherTexts) {
    eng::Dictionary* event = RealtimeEvent::create("roomJoin", R"({"room":{"Room":"r7","Id":57.0}})");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(RealtimeEvent::type(event), "roomJoin");
    eng::Dictionary* room = RealtimeEvent::dictionaryAt(RealtimeEvent::param(event), "room");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->intForKey("Id"), 57);

    // Blank text counts as an empty object, so param() gives an empty dictionary and not null.
    for (const char* text : {"{}", "", "  \n"}) {
        eng::Dictionary* empty = RealtimeEvent::create("disconnect", text);
        ASSERT_NE(empty, nullptr) << text;
        ASSERT_NE(RealtimeEvent::param(empty), nullptr);
        EXPECT_TRUE(RealtimeEvent::param(empty)->empty());
    }
    // Valid JSON that is not an object is refused with null just like broken text.
    for (const char* text : {"[1,2]", "\"text\"", "12", "{broken", "true"})
        EXPECT_EQ(RealtimeEvent::create("connection", text), nullptr) << text;
}

eng::Dictionary* record(int n) {
    eng::Dictionary* d = eng::Dictionary::create();
    d->setDouble(n, "n");
    return d;
}

TEST(ChatStoreTest, QueueStopsAtFortyAndHistoryKeepsFirstPlusLatest) {
    ChatStore store;
    for (int i = 0; i < 41; ++i) store.store(record(i), true, false);
    ASSERT_EQ(store.slideQueue->count(), 40u);
    // A full queue refuses the newcomer: index 39 holds record 39, and record 40 is dropped.
    EXPECT_EQ(store.slideQueue->at<eng::Dictionary>(39)->intForKey("n"), 39);
    ASSERT_EQ(store.publicHistory->count(), 20u);
    EXPECT_EQ(store.publicHistory->at<eng::Dictionary>(0)->intForKey("n"), 0);
    EXPECT_EQ(store.publicHistory->at<eng::Dictionary>(1)->intForKey("n"), 22);
    EXPECT_EQ(store.publicHistory->at<eng::Dictionary>(19)->intForKey("n"), 40);
    EXPECT_TRUE(store.privateHistory->empty());
}

TEST(ChatStoreTest, OwnPrivateMessageGoesToHistoryOnly) {
    ChatStore store;
    store.store(record(1), false, true);
    store.store(record(2), false, false);
    store.store(record(3), true, true);
    EXPECT_EQ(store.privateHistory->count(), 2u);
    ASSERT_EQ(store.slideQueue->count(), 2u);
    // Only the own private record 1 skips the queue; the own public record 3 still joins it.
    EXPECT_EQ(store.slideQueue->at<eng::Dictionary>(0)->intForKey("n"), 2);
    EXPECT_EQ(store.slideQueue->at<eng::Dictionary>(1)->intForKey("n"), 3);
}

}  // namespace
