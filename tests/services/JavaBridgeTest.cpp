// The recording Java bridge (the desktop's and the tests' Java side) and the real-time client
// stand-in built on it. The JNI bridge itself runs in the JVM smoke test.
#include <gtest/gtest.h>

#include "engine/services/JavaBridge.h"
#include "engine/services/RealtimeClientStandIn.h"
#include "engine/services/RealtimeEventEntry.h"
#include "engine/services/RecordingJavaBridge.h"

using namespace eng;

namespace {
// The slash-separated form that JNI uses for class names; the same text appears between L and ; in
// the signatures below, and className() returns it unchanged.
const std::string kSaga = "org/larchfield/saga/Saga";

// Runs a table of JNI descriptors through the three parsing helpers. An object return gives kind
// 'L' and a class name stripped of its L and semicolon, while an array return gives '[' and an
// empty class name: "([[Ljava/lang/String;D)[I" splits into two parameters and returns '['.
TEST(JavaSignature, ParametersAndReturnKinds) {
    struct Case { const char* sig; std::vector<std::string> params; char ret; const char* retClass; };
    const Case cases[] = {
        {"()V", {}, 'V', ""},
        {"(Ljava/lang/String;I)V", {"Ljava/lang/String;", "I"}, 'V', ""},
        {"(I)Ljava/lang/String;", {"I"}, 'L', "java/lang/String"},
        {"([BZJ)Lorg/larchfield/saga/Saga;", {"[B", "Z", "J"}, 'L', "org/larchfield/saga/Saga"},
        {"([[Ljava/lang/String;D)[I", {"[[Ljava/lang/String;", "D"}, '[', ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sig);
        std::vector<std::string> params;
        // A failed ASSERT leaves the whole test, not just this row, so the comparisons below run
        // on a list that was really parsed.
        ASSERT_TRUE(javaParameterTypes(c.sig, &params));
        EXPECT_EQ(params, c.params);
        EXPECT_EQ(javaReturnKind(c.sig), c.ret);
        EXPECT_EQ(javaReturnClass(c.sig), c.retClass);
    }
    std::vector<std::string> params;
    // In order: empty text, no parameter list, a class name without its semicolon, a letter that
    // is no JNI type, and a list that is not closed.
    for (const char* bad : {"", "V", "(Ljava/lang/String", "(Q)V", "(I"}) EXPECT_FALSE(javaParameterTypes(bad, &params)) << bad;
}

TEST(RecordingJavaBridge, RecordsCallsAndAnswersZeroOrScriptedValues) {
    RecordingJavaBridge bridge;
    EXPECT_TRUE(bridge.callStaticVoid("a/B", "run", "(Ljava/lang/String;I)V", {"text", 5}));
    // The fallback of -1 tells two outcomes apart: a call that went through without a script
    // answers 0, whereas a skipped one would hand back -1.
    EXPECT_EQ(bridge.callStaticInt("a/B", "count", "()I", {}, -1), 0);
    EXPECT_EQ(bridge.callStaticString("a/B", "name", "()Ljava/lang/String;", {}, "fallback"), "");
    bridge.setAnswer("a/B", "count", 12);
    // The handler receives the recorded call, so its answer can depend on the arguments: "x" comes
    // back as "got x".
    bridge.setHandler("a/B", "name", [](const JavaCall& call) { return JavaValue("got " + call.args[0].text); });
    EXPECT_EQ(bridge.callStaticInt("a/B", "count", "()I", {}, -1), 12);
    EXPECT_EQ(bridge.callStaticString("a/B", "name", "(Ljava/lang/String;)Ljava/lang/String;", {"x"}, "?"), "got x");
    // A scripted answer of the wrong kind does not pass for a result.
    bridge.setAnswer("a/B", "flag", "yes");
    // The script holds text but the signature returns a boolean, so the caller gets its own
    // fallback, true.
    EXPECT_TRUE(bridge.callStaticBool("a/B", "flag", "()Z", {}, true));

    // One run, two count, two name and one flag: the call whose scripted answer had the wrong kind
    // is recorded as well.
    ASSERT_EQ(bridge.calls().size(), 6u);
    const JavaCall& first = bridge.calls()[0];
    EXPECT_EQ(first.method, "run");
    EXPECT_TRUE(first.isStatic());
    ASSERT_EQ(first.args.size(), 2u);
    EXPECT_EQ(first.args[0].text, "text");
    EXPECT_EQ(first.args[1].integer, 5);
    EXPECT_EQ(bridge.callsTo("a/B", "count").size(), 2u);
}

// Each skipped call hands back the caller's fallback, whatever the return type, and leaves no
// trace in the log.
TEST(RecordingJavaBridge, HiddenNamesAndBadArgumentsSkipTheCall) {
    RecordingJavaBridge bridge;
    bridge.hideMethod("a/B", "gone");
    bridge.hideClass("a/Missing");
    EXPECT_EQ(bridge.callStaticInt("a/B", "gone", "()I", {}, -1), -1);
    EXPECT_EQ(bridge.callStaticInt("a/Missing", "any", "()I", {}, -1), -1);
    EXPECT_TRUE(bridge.callStaticBool("a/B", "gone", "(I)Z", {1}, true));
    EXPECT_EQ(bridge.callStaticString("a/B", "gone", "()Ljava/lang/String;", {}, "fb"), "fb");
    // The signature asks for one int and the list is empty; the mismatch is caught before the call
    // is recorded.
    EXPECT_FALSE(bridge.callStaticVoid("a/B", "run", "(I)V", {}));  // one argument short
    EXPECT_TRUE(bridge.calls().empty());
    bridge.showMethod("a/B", "gone");
    // Once shown again the method answers the unscripted 0 instead of the fallback.
    EXPECT_EQ(bridge.callStaticInt("a/B", "gone", "()I", {}, -1), 0);
}

TEST(RecordingJavaBridge, InstanceCallsGoToTheObjectAStaticGetterAnswered) {
    RecordingJavaBridge bridge;
    const auto activity = bridge.callStaticObject(kSaga, "getInstance", "()Lorg/larchfield/saga/Saga;");
    ASSERT_TRUE(activity);
    EXPECT_EQ(activity->className(), kSaga);
    EXPECT_TRUE(bridge.callVoid(activity, "openAndroidView", "(I)V", {44}));
    EXPECT_TRUE(bridge.callVoid(activity, "updateURL", "(Ljava/lang/String;)V", {"http://x/"}));
    // Without a method name callsTo gathers static and instance calls of the class alike, so index
    // 0 is the getInstance call and the instance calls start at 1.
    const auto calls = bridge.callsTo(kSaga);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_FALSE(calls[1].isStatic());
    EXPECT_EQ(calls[1].args[0].integer, 44);
    EXPECT_EQ(calls[2].args[0].text, "http://x/");

    // A getter scripted to answer null (or hidden) leaves nothing to call.
    bridge.setAnswer(kSaga, "getInstance", JavaValue::ofObject(nullptr));
    const auto none = bridge.callStaticObject(kSaga, "getInstance", "()Lorg/larchfield/saga/Saga;");
    EXPECT_FALSE(none);
    // Calling on a null object reports failure and records nothing, so code under test may pass on
    // a getter's null answer.
    EXPECT_FALSE(bridge.callVoid(none, "wxLoginStart", "()V"));
    EXPECT_TRUE(bridge.callsTo(kSaga, "wxLoginStart").empty());
}

TEST(JavaBridge, CurrentIsAProcessRecordingBridgeUntilOneIsInstalled) {
    const auto mine = std::make_shared<RecordingJavaBridge>();
    JavaBridge::setCurrent(mine);
    EXPECT_EQ(&JavaBridge::current(), mine.get());
    // Null does not leave the process without a bridge: current() returns a reference, so a
    // recording bridge takes over.
    JavaBridge::setCurrent(nullptr);
    EXPECT_NE(dynamic_cast<RecordingJavaBridge*>(&JavaBridge::current()), nullptr);
    // The local shared pointer still keeps the first bridge alive, so a different address really
    // means a different object.
    EXPECT_NE(&JavaBridge::current(), mine.get());
}

TEST(RealtimeClientStandIn, RecordsClientCallsAndInjectsEventsIntoTheEntry) {
    const auto bridge = std::make_shared<RecordingJavaBridge>();
    JavaBridge::setCurrent(bridge);
    RealtimeClientStandIn client(bridge);
    const std::string cls = RealtimeClientStandIn::kClassName;

    JavaBridge::current().callStaticVoid(cls, "connect", "(Ljava/lang/String;I)V", {"127.0.0.1", 9933});
    client.answer("getMyUserId", 77);
    client.hide("getMySeatId");
    EXPECT_EQ(JavaBridge::current().callStaticInt(cls, "getMyUserId", "()I", {}, -1), 77);
    EXPECT_EQ(JavaBridge::current().callStaticInt(cls, "getMySeatId", "(I)I", {3}, -1), -1);
    // Only connect and getMyUserId count; the hidden getMySeatId was skipped and gave its
    // fallback.
    ASSERT_EQ(client.calls().size(), 2u);
    EXPECT_EQ(client.lastTextArgument("connect", 0), "127.0.0.1");
    EXPECT_EQ(client.calls("connect")[0].args[1].integer, 9933);

    std::vector<std::pair<std::string, std::string>> delivered;
    // The sink is process-wide and captures a local vector by reference, so it has to be cleared
    // before this test returns.
    RealtimeEventEntry::setSink([&](const std::string& type, const std::string& json) { delivered.emplace_back(type, json); });
    EXPECT_TRUE(client.inject("connection", "{\"success\":true}"));
    EXPECT_TRUE(client.inject("extensionResponse", "{}"));
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].first, "connection");
    EXPECT_EQ(delivered[0].second, "{\"success\":true}");
    RealtimeEventEntry::setSink(nullptr);
    // With no sink set there is nobody to deliver to, and inject says so by returning false.
    EXPECT_FALSE(client.inject("connection", "{}"));
    JavaBridge::setCurrent(nullptr);
}

}  // namespace
