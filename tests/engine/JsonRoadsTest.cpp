// The JSON converter's two roads held equal: simdjson with its fall-back to cJSON must give
// what cJSON alone gives, value for value (numbers bit for bit, keys in order), over the
// server fixtures, the sample tables, the fuzz corpus when there is one, mutations of them all
// and a table of the shapes where the two parsers differ.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Object.h"

namespace {

namespace fs = std::filesystem;
using eng::json::Road;

// Empty when equal, else where and how the two values part.
std::string difference(const eng::Object* a, const eng::Object* b, const std::string& at = "$") {
    // Two nulls count as equal, so roads that both answer no value agree. Past this line both
    // pointers are set, and a failed cast below can only mean another kind.
    if (!a || !b) return (a || b) ? at + ": one side is null" : "";
    if (auto* da = dynamic_cast<const eng::Dictionary*>(a)) {
        auto* db = dynamic_cast<const eng::Dictionary*>(b);
        if (!db) return at + ": dictionary against another kind";
        if (da->count() != db->count()) return at + ": dictionary sizes differ";
        auto ib = db->begin();
        // Both iterators move in step, which the equal counts make possible without running off
        // the end. Pairing by position makes key order part of equality: z, a against a, z fails
        // at the first key although the sizes match.
        for (auto ia = da->begin(); ia != da->end(); ++ia, ++ib) {
            if (ia->first != ib->first) return at + ": key '" + ia->first + "' against '" + ib->first + "'";
            const std::string inner = difference(ia->second.get(), ib->second.get(), at + "." + ia->first);
            if (!inner.empty()) return inner;
        }
        return "";
    }
    if (auto* aa = dynamic_cast<const eng::Array*>(a)) {
        auto* ab = dynamic_cast<const eng::Array*>(b);
        if (!ab) return at + ": array against another kind";
        if (aa->count() != ab->count()) return at + ": array sizes differ";
        for (std::size_t i = 0; i < aa->count(); ++i) {
            const std::string inner = difference(aa->objectAtIndex(i), ab->objectAtIndex(i), at + "[" + std::to_string(i) + "]");
            if (!inner.empty()) return inner;
        }
        return "";
    }
    if (auto* sa = dynamic_cast<const eng::String*>(a)) {
        auto* sb = dynamic_cast<const eng::String*>(b);
        if (!sb) return at + ": string against another kind";
        return sa->str() == sb->str() ? "" : at + ": '" + sa->str() + "' against '" + sb->str() + "'";
    }
    if (auto* na = dynamic_cast<const eng::Double*>(a)) {
        auto* nb = dynamic_cast<const eng::Double*>(b);
        if (!nb) return at + ": number against another kind";
        const double x = na->value(), y = nb->value();
        // Compares the bits and not the values, because == would let -0.0 pass for 0.0.
        if (std::memcmp(&x, &y, sizeof x) == 0) return "";
        std::ostringstream text;
        // Seventeen significant digits tell any two different doubles apart. With the default six,
        // a mismatch in the last bit would print the same number twice.
        text.precision(17);
        text << at << ": " << x << " against " << y;
        return text.str();
    }
    if (auto* ba = dynamic_cast<const eng::Bool*>(a)) {
        auto* bb = dynamic_cast<const eng::Bool*>(b);
        if (!bb) return at + ": bool against another kind";
        return ba->value() == bb->value() ? "" : at + ": bools differ";
    }
    // An object of a kind not handled above is reported as a difference, even when both sides have
    // it, so it can't slip through unchecked.
    return at + ": unexpected kind";
}

// The two flags say what each parser did alone. A text that simdjson refuses is no failure in
// itself, so only a non-empty difference means that the roads disagree.
struct Outcome {
    bool cjsonAccepts = false;
    bool simdjsonAccepts = false;
    std::string difference;  // between cJSON's value and what parse answers
};

// Parses the text four times: through each road alone, then through parse from a pointer and a
// length, and from a string with spare room. cJSON's value is the reference for the other three.
// Only flags and text are returned, since the parsed objects don't outlive the call.
Outcome compareRoads(const std::string& text) {
    Outcome outcome;
    eng::Object* byCjson = nullptr;
    eng::Object* bySimdjson = nullptr;
    outcome.cjsonAccepts = eng::json::parseThrough(Road::Cjson, text.data(), text.size(), byCjson);
    outcome.simdjsonAccepts = eng::json::parseThrough(Road::Simdjson, text.data(), text.size(), bySimdjson);
    eng::Object* parsed = eng::json::parse(text.data(), text.size());
    // With room for the parser's padding the text is parsed where it lies.
    std::string padded;
    // The reserve has to come before the assign: the text then fits into a buffer that is already
    // large enough, leaving at least kPadding spare bytes behind it. The earlier call passes only
    // a pointer and a length, which say nothing about spare room.
    padded.reserve(text.size() + eng::json::kPadding);
    padded.assign(text);
    eng::Object* parsedInPlace = eng::json::parse(padded);
    if (outcome.cjsonAccepts) {
        // The first difference found is kept and the later comparisons are skipped. The simdjson
        // value is compared only when that road accepted the text, as a refusal there just means
        // the fall-back was needed.
        outcome.difference = difference(byCjson, parsed);
        if (outcome.difference.empty()) outcome.difference = difference(byCjson, parsedInPlace);
        if (outcome.difference.empty() && outcome.simdjsonAccepts) outcome.difference = difference(byCjson, bySimdjson);
    } else if (parsed || parsedInPlace) {
        outcome.difference = "parse answers a value for text cJSON refuses";
    }
    // Must follow the comparisons, which read the pooled objects. Draining for each text also
    // keeps the values of thousands of mutations from piling up.
    eng::AutoreleasePool::instance().drain();
    return outcome;
}

std::string readWhole(const fs::path& path) {
    // Binary mode keeps line ends and odd bytes as they are on disk. A file that can't be opened
    // gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

// Every regular file below the folder (none when it does not exist).
void collect(const fs::path& folder, std::vector<fs::path>& files) {
    // With an error code these calls report a missing folder quietly instead of throwing, so an
    // absent corpus adds no files.
    std::error_code error;
    if (!fs::is_directory(folder, error)) return;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file()) files.push_back(entry.path());
}

// One text to compare, named by its path below the source root so that a failure points to the
// file.
struct Sample {
    std::string name;
    std::string text;
    bool content = false;  // a server fixture or a sample table, not a fuzz input
};

// Reads the folders below SAGA_SOURCE_DIR, or below the working directory when that is not set.
// The files come in whatever order the file system lists them, so nothing may depend on a sample's
// position.
std::vector<Sample> corpus() {
    const char* source = std::getenv("SAGA_SOURCE_DIR");
    const fs::path root = source ? source : ".";
    std::vector<Sample> samples;
    const auto add = [&](const fs::path& folder, bool content) {
        std::vector<fs::path> files;
        collect(root / folder, files);
        for (const auto& file : files) {
            const std::string ext = file.extension().string();
            if (content ? ext != ".json" : ext.empty() == false) continue;  // fuzz inputs carry no extension
            std::string text = readWhole(file);
            // The server stand-in writes its port into the fixtures before it sends them.
            for (std::size_t at; (at = text.find("@PORT@")) != std::string::npos;) text.replace(at, 6, "5400");
            samples.push_back({file.lexically_relative(root).string(), std::move(text), content});
        }
    };
    add("tools/server/fixtures", true);
    add("Resources-src/tables", true);
    add("tests/fuzz", false);  // the fuzz targets' seeds and regressions, when there are some
    return samples;
}

// Cut-off texts and single-byte changes: the two parsers meet their error paths there.
std::vector<std::string> mutations(const std::string& text) {
    // An array of single chars and not a string literal, so the NUL is an ordinary entry, no
    // terminator is added, and sizeof gives the number of entries.
    static const char kBytes[] = {'\0', '"', '\\', ',', '}', ']', '-', 'e', '\xff', '\x01', ' '};
    std::vector<std::string> out;
    // Spreads the changes over the text: 4000 bytes give a step of 100 and so 40 positions, each
    // with two mutations. The floor of 1 matters below 40 bytes, where a step of 0 would divide by
    // zero further down. An empty text gives no mutations.
    const std::size_t step = std::max<std::size_t>(1, text.size() / 40);
    for (std::size_t at = 0; at < text.size(); at += step) {
        // The first round cuts at 0, so the empty input is tried for every sample that has any
        // text.
        out.push_back(text.substr(0, at));
        std::string changed = text;
        // at / step is the number of the round, so the bytes are taken in turn and start again
        // after the last one.
        changed[at] = kBytes[(at / step) % sizeof kBytes];
        out.push_back(changed);
    }
    return out;
}

TEST(JsonRoadsTest, FixturesTablesAndTheirMutationsGiveEqualValues) {
    const std::vector<Sample> samples = corpus();
    // Without this floor a wrong folder would give an empty corpus, and the loop below would pass
    // having compared nothing.
    ASSERT_GE(samples.size(), 10u) << "the fixtures and tables are found through SAGA_SOURCE_DIR";
    for (const Sample& sample : samples) {
        const Outcome outcome = compareRoads(sample.text);
        EXPECT_TRUE(outcome.difference.empty()) << outcome.difference << "\nin: " << sample.name;
        // The game's own replies and tables take the fast road.
        if (sample.content) {
            // Equal values alone would hide a fall-back, since parse answers the same either way.
            // Fuzz inputs and mutations are exempt because many of them are broken on purpose.
            EXPECT_TRUE(outcome.simdjsonAccepts) << sample.name;
        }
        for (const std::string& input : mutations(sample.text)) {
            const Outcome mutated = compareRoads(input);
            EXPECT_TRUE(mutated.difference.empty()) << mutated.difference << "\nin: " << sample.name << ": "
                                                    << input.substr(0, 200);
        }
    }
}

TEST(JsonRoadsTest, WhereTheParsersDifferCjsonDecides) {
    // True in cjsonAccepts is a promise that gets checked. False claims nothing about acceptance,
    // and such a row only asks that the roads agree.
    struct Case {
        const char* name;
        std::string text;
        bool cjsonAccepts;
    };
    // The two depths lie on either side of 1000, cJSON's default nesting limit.
    const std::string deep600 = std::string(600, '[') + std::string(600, ']');
    const std::string deep1200 = std::string(1200, '[') + std::string(1200, ']');
    // Some rows rest on rounding: 9007199254740993 is 2^53 + 1, which no double can hold, so it
    // becomes 9007199254740992, and both roads must land on those same bits.
    const Case cases[] = {
        {"integers become doubles", R"({"a":1,"b":-7,"c":1767283190000})", true},
        {"beyond 2^53", R"([9007199254740993, 18446744073709551615, 18446744073709551616])", true},
        {"fractions and exponents", R"([0.1, 2.5e-3, 1e308, 4.9e-324, 1e-400, -0.0])", true},
        {"negative zero", "[-0]", true},
        {"out of range", "[1e400, -1e400]", true},
        {"a long integer", "[123456789012345678901234567890]", true},
        {"a number of 80 digits", "[0." + std::string(78, '1') + "]", false},
        {"key order", R"({"z":1,"a":2,"m":3})", true},
        {"a repeated key keeps its place and its last value", R"({"a":1,"b":2,"a":3})", true},
        {"a repeated key whose last value is null", R"({"a":1,"a":null,"b":2})", true},
        {"nulls are dropped", R"({"a":null,"b":[null,1,null]})", true},
        {"invalid UTF-8", "{\"name\":\"\xff\xfe bad\"}", true},
        {"NUL escapes cut the string", R"({"a\u0000b":"c\u0000d"})", true},
        {"escapes and surrogate pairs", R"(["\n\t\"\\\/", "\u00e9\u4e2d", "\ud83d\ude00"])", true},
        {"a lone surrogate", R"(["\ud800"])", false},
        {"trailing text", R"({"a":1} tail)", true},
        {"a byte-order mark", "\xef\xbb\xbf{\"a\":1}", true},
        {"a control character as white space", "{\x01\"a\":1}", true},
        {"a raw tab inside a string", "[\"a\tb\"]", true},
        {"lax numbers", "[01]", false},
        {"a number without digits after the point", "[1.]", false},
        {"nesting within both limits", deep600, true},
        {"nesting beyond cJSON's limit", deep1200, false},
        {"top-level scalars", "\"text\"", true},
        {"top-level null", "null", true},
        {"empty containers", R"({"a":{},"b":[]})", true},
        {"unterminated", R"({"a":)", false},
    };
    for (const auto& c : cases) {
        // The rows share the same check lines, so the trace is what names the failing one.
        SCOPED_TRACE(c.name);
        const Outcome outcome = compareRoads(c.text);
        EXPECT_TRUE(outcome.difference.empty()) << outcome.difference;
        if (c.cjsonAccepts) {
            EXPECT_TRUE(outcome.cjsonAccepts);
        }
    }
}

// The comparisons above would still pass if both roads were wrong in the same way, so this test
// fixes the answer itself: a comes before b, as first seen, and holds the last value, 3.
TEST(JsonRoadsTest, ARepeatedKeyKeepsItsFirstPlace) {
    auto* value = dynamic_cast<eng::Dictionary*>(eng::json::parse(R"({"a":1,"b":2,"a":3})"));
    ASSERT_NE(value, nullptr);
    ASSERT_EQ(value->allKeys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(value->intForKey("a"), 3);
    // The dictionary belongs to the pool, so this has to come after the last use of value.
    eng::AutoreleasePool::instance().drain();
}

}  // namespace
