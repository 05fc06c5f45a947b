/*
 * Checks the value types, JSON conversion, log masking and levels, the autorelease pool and weak
 * references, without a scene or director. Since no frames run here, tests that create
 * autoreleased values drain the pool themselves. The logging test changes process-wide state,
 * namely the sink, the stderr level and an environment variable, and puts it back before it ends
 * so that later tests start from the same settings.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <utility>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Values.h"

using namespace eng;

namespace {
// Drains when the test's scope ends, including the early return of a failed ASSERT. Values made in
// the test must not be used after that unless they were retained.
struct PoolDrain {
    ~PoolDrain() { AutoreleasePool::instance().drain(); }
};
}  // namespace

TEST(Values, NumberReaderTakesNumbersAndDecimalText) {
    PoolDrain drain;
    // One value with the result expected from each of the three readers, because a number can
    // overflow one type and fit another: -5000000000 clamps to INT_MIN as an int but is exact as a
    // 64-bit integer.
    struct Case { Object* value; int asInt; long long asInt64; double asDouble; };
    const Case cases[] = {
        {String::create(""), 0, 0, 0},
        {String::create("42abc"), 42, 42, 42},
        {String::create("-7"), -7, -7, -7},
        {Double::create(3.9), 3, 3, 3.9},
        // Out-of-range numbers from outside saturate rather than wrap or overflow the conversion.
        {Double::create(1.5e12), INT_MAX, 1500000000000LL, 1.5e12},
        {String::create("1500000000123"), INT_MAX, 1500000000123LL, 1500000000123.0},
        {String::create("-99999999999"), INT_MIN, -99999999999LL, -99999999999.0},
        {Double::create(9.9e18), INT_MAX, LLONG_MAX, 9.9e18},
        {Integer::create(-5000000000LL), INT_MIN, -5000000000LL, -5e9},
        {Double::create(1e30), INT_MAX, LLONG_MAX, 1e30},
        {Double::create(-1e30), INT_MIN, LLONG_MIN, -1e30},
        {Bool::create(true), 1, 1, 1},
        {nullptr, 0, 0, 0},
    };
    // Text is read up to the first character that does not fit, so 42abc gives 42, and fractions
    // are cut toward zero, so 3.9 gives 3. Limits apply per type: 1.5e12 is above INT_MAX but fits
    // in 64 bits, while 9.9e18 exceeds LLONG_MAX, about 9.22e18, and clamps there too. A null
    // pointer reads as 0.
    for (const auto& c : cases) {
        EXPECT_EQ(readInt(c.value), c.asInt);
        EXPECT_EQ(readInt64(c.value), c.asInt64);
        EXPECT_DOUBLE_EQ(readDouble(c.value), c.asDouble);
    }
}

TEST(Values, DictionaryKeepsInsertionOrderAndPlaceOnReplace) {
    PoolDrain drain;
    Dictionary* d = Dictionary::create();
    // The value comes first and the key second. The second write to a replaces 2 with 4 but keeps
    // its place between b and c.
    d->setString("1", "b");
    d->setString("2", "a");
    d->setString("3", "c");
    d->setString("4", "a");
    EXPECT_EQ(d->allKeys(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(d->stringForKey("a"), "4");
    d->removeObjectForKey("b");
    EXPECT_EQ(d->allKeys(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(d->stringForKey("c"), "3");
}

// Small dictionaries walk their entries, larger ones go through an index, reserved ahead or
// grown: every size finds its keys, keeps their order and survives replaces and removals.
TEST(Values, DictionaryFindsItsKeysAtEverySize) {
    PoolDrain drain;
    for (const bool reserved : {false, true}) {
        for (int size = 0; size <= 40; ++size) {
            SCOPED_TRACE(std::to_string(size) + (reserved ? " reserved" : ""));
            Dictionary* d = Dictionary::create();
            // Reserving must change neither the order nor the lookups, so the same checks run with
            // and without it.
            if (reserved) d->reserve(static_cast<std::size_t>(size));
            std::vector<std::string> keys;
            for (int i = 0; i < size; ++i) {
                // Numbers are multiples of 7, so key1 cannot occur at any size and serves below as
                // the absent key.
                keys.push_back("key" + std::to_string(i * 7));
                d->setDouble(i, keys.back());
            }
            // Overwrites every third entry with its negated index: at size 5, entries 0 and 3
            // become 0 and -3 while 1, 2 and 4 stay. The key order must not change.
            for (int i = 0; i < size; i += 3) d->setDouble(-i, keys[static_cast<std::size_t>(i)]);
            ASSERT_EQ(d->allKeys(), keys);
            for (int i = 0; i < size; ++i) EXPECT_EQ(d->intForKey(keys[static_cast<std::size_t>(i)]), i % 3 ? i : -i);
            EXPECT_FALSE(d->hasKey("key1"));
            // Goes from the end in steps of two, so an erase shifts only positions already
            // visited. With five keys it removes 4, 2 and 0, leaving 1 and 3 in order.
            for (int i = size - 1; i >= 0; i -= 2) {
                d->removeObjectForKey(keys[static_cast<std::size_t>(i)]);
                keys.erase(keys.begin() + i);
            }
            ASSERT_EQ(d->allKeys(), keys);
            for (const auto& key : keys) EXPECT_TRUE(d->hasKey(key)) << key;
        }
    }
}

TEST(Json, ConvertsObjectsArraysAndDropsNull) {
    PoolDrain drain;
    // Nulls are dropped both as an object member and as a list element, so the four-element list
    // arrives with three and the elements after the null move up.
    const std::string text = R"({"z":1,"a":[true,"x",null,2.5],"n":null,"d":{"k":"v"},"t":1500000000123})";
    auto* root = dynamic_cast<Dictionary*>(json::parse(text.data(), text.size()));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->allKeys(), (std::vector<std::string>{"z", "a", "d", "t"}));
    auto* list = root->get<Array>("a");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3u);
    EXPECT_TRUE(readBool(list->objectAtIndex(0)));
    // Numbers arrive as Double even when written as integers. Printing must still give 1 and
    // 1500000000123, without a fraction or exponent.
    EXPECT_NE(dynamic_cast<Double*>(root->objectForKey("z")), nullptr);
    EXPECT_EQ(root->int64ForKey("t"), 1500000000123LL);
    EXPECT_EQ(json::print(root), R"({"z":1,"a":[true,"x",2.5],"d":{"k":"v"},"t":1500000000123})");
}

TEST(Json, LengthBoundedParseAndErrors) {
    PoolDrain drain;
    // Has no terminating zero and carries extra characters after the list, so the parser must stop
    // at the given length of 3. Reading on would make the text invalid.
    const char buffer[] = {'[', '1', ']', 'x', 'x'};
    auto* list = dynamic_cast<Array*>(json::parse(buffer, 3));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 1u);
    EXPECT_EQ(json::parse("{"), nullptr);
    EXPECT_EQ(json::parse(""), nullptr);
    // A bare number is accepted at the top level, so a caller that expects an object has to check
    // the type as well as null.
    EXPECT_NE(dynamic_cast<Double*>(json::parse("5")), nullptr);
}

TEST(Log, MasksSecretValuesInBodiesJsonAndHeaders) {
    // Input and expected output. Names match inside compound words such as newPassword and in any
    // case, as with Token, but monkey and keyboard are left alone although they contain key. An
    // escaped quote does not end a quoted value, so abc\"d is masked as a whole. Spacing, quotes
    // and separators stay as they were, which keeps masked JSON readable.
    const struct { const char* in; const char* out; } cases[] = {
        {"account=a@b.c&password=hunter2&x=1", "account=a@b.c&password=***&x=1"},
        {R"({"token":"abc\"d","id":3})", R"({"token":"***","id":3})"},
        {"Set-Cookie: x=1\nsign: 1234", "Set-Cookie: ***\nsign: ***"},
        {"keyboard=1&newPassword=p", "keyboard=1&newPassword=***"},
        {"monkey=banana", "monkey=banana"},
        {"password=", "password="},
        {"sign = \"a b\" , key: v2; Token=t3", "sign = \"***\" , key: ***; Token=***"},
        // A value inside a quoted text keeps the text's closing quote.
        {R"({"package": "Sign=WXPay", "id": 3})", R"({"package": "Sign=***", "id": 3})"},
        {"{\n\t\"token\":\t\"t-1\",\n\t\"id\":\t3\n}", "{\n\t\"token\":\t\"***\",\n\t\"id\":\t3\n}"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(maskSecrets(c.in), c.out) << c.in;
}

// Costly lines are made only for a sink that takes their level; whole texts are opt-in.
TEST(Log, DetailLinesReachOnlyASinkThatOptedIn) {
    ::unsetenv("SAGA_LOG_REPLIES");
    std::vector<std::string> lines;
    // Captures lines by reference, so the sink must be removed before the test returns; the
    // setLogSink(nullptr) calls further down do that.
    const auto capture = [&](const std::string& line) { lines.push_back(line); };
    setLogSink(capture);
    EXPECT_TRUE(logTakes(LogLevel::Info));
    EXPECT_FALSE(logTakes(LogLevel::Detail)) << "a sink takes one-line messages unless it asks for more";
    log("plain %d", 1);
    logAt(LogLevel::Detail, "dump %d", 2);
    logMasked(LogLevel::Detail, "reply:", "password=x");
    logMasked(LogLevel::Info, "request:", "password=x&a=1");
    // Of the four calls only the two at Info arrive. The masked one is still masked on its way to
    // the sink.
    EXPECT_EQ(lines, (std::vector<std::string>{"plain 1", "request:password=***&a=1"}));

    lines.clear();
    // Giving the level explicitly opts this sink in, so the whole reply now passes, still masked.
    setLogSink(capture, LogLevel::Detail);
    logMasked(LogLevel::Detail, "reply:", R"({"token":"t","res":0})");
    EXPECT_EQ(lines, (std::vector<std::string>{R"(reply:{"token":"***","res":0})"}));

    // The environment opts a run in; "0" does not.
    for (const auto& [value, takes] : {std::pair<const char*, bool>{"1", true}, {"0", false}, {"", false}}) {
        ::setenv("SAGA_LOG_REPLIES", value, 1);
        // Installed again without a level, so the environment decides and not the Detail level
        // given above.
        setLogSink(capture);
        EXPECT_EQ(logTakes(LogLevel::Detail), takes) << "SAGA_LOG_REPLIES=" << value;
    }
    ::unsetenv("SAGA_LOG_REPLIES");

    // With no sink, lines go to stderr, which has a level of its own. Installing a sink hides that
    // level and removing the sink brings it back, as the steps below check.
    setLogSink(nullptr);
    EXPECT_FALSE(logTakes(LogLevel::Detail)) << "stderr takes one-line messages";
    setStderrLogLevel(LogLevel::Detail);
    EXPECT_TRUE(logTakes(LogLevel::Detail));
    setLogSink(capture);
    EXPECT_FALSE(logTakes(LogLevel::Detail)) << "stderr's level is its own";
    setLogSink(nullptr);
    EXPECT_TRUE(logTakes(LogLevel::Detail));
    // The level is global and would otherwise stay raised for the tests that follow.
    setStderrLogLevel(LogLevel::Info);
}

TEST(Pool, DrainReleasesAutoreleasedObjects) {
    Array* a = Array::create();
    // The pool owns the reference from create, and this adds a second. After the drain only this
    // one is left, so the array survives until the release below.
    a->retain();
    EXPECT_TRUE(AutoreleasePool::instance().contains(a));
    AutoreleasePool::instance().drain();
    EXPECT_EQ(a->refCount(), 1u);
    a->release();
}

namespace {
// Derives from Object because a weak reference needs a counted target. The total lets the test see
// which calls arrived.
struct Counter : Object {
    int calls = 0;
    void hit(int n) { calls += n; }
};
}  // namespace

TEST(WeakRef, BoundCallbackSkipsDestroyedTarget) {
    auto* counter = new Counter();
    // The callback does not keep the counter alive: the single release below destroys it, which
    // the null weak reference confirms.
    auto callback = bindWeak(counter, &Counter::hit);
    callback(2);
    EXPECT_EQ(counter->calls, 2);
    WeakRef<Counter> weak(counter);
    counter->release();
    EXPECT_EQ(weak.get(), nullptr);
    callback(5);  // must not touch freed memory (checked by the sanitizer build)
}
