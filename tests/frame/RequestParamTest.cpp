/*
 * Checks how request parameters become a form body or JSON, the URL encoders and decoder beneath
 * them, and the reversible scrambling of result text. RequestParam keeps its pairs sorted by key
 * and escapes values on output, so much of the proof is a round trip: encode, decode, compare. The
 * body is taken apart by a small decoder defined here that splits before it decodes, as a receiver
 * would. Random inputs use fixed seeds, so the generators repeat the same sequence on each run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "Frame/BuildSettings.h"
#include "Frame/RequestParam.h"
#include "Frame/ResultScrambler.h"
#include "Frame/UrlCodec.h"
#include "engine/base/Json.h"

namespace {
// Zero is left out, so the decoding tests cover the byte values 1 to 255.
std::string allBytesButZero() {
    std::string bytes;
    for (int i = 1; i < 256; ++i) bytes += static_cast<char>(i);
    return bytes;
}

// What a standard form decoder makes of a body: pairs split on "&" and "=", then %XX undone.
std::vector<std::pair<std::string, std::string>> decodeForm(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> pairs;
    std::size_t start = 0;
    // The comparison includes the end of the body, so a trailing "&" would produce one more, empty
    // pair and be noticed in the count. After the last piece start is size + 1, which ends the
    // loop.
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        const std::size_t eq = pair.find('=');
        // Splitting comes before decoding, so an escaped "&" or "=" inside a value cannot split
        // it. Only the first "=" divides; a piece without one is a name with an empty value.
        pairs.emplace_back(UrlDecode(pair.substr(0, eq)), eq == std::string::npos ? "" : UrlDecode(pair.substr(eq + 1)));
        start = end + 1;
    }
    return pairs;
}
}  // namespace

TEST(RequestParam, FormBodyInByteOrderWithoutATrailingSeparator) {
    EXPECT_EQ(RequestParam().toString("&"), "");
    EXPECT_EQ(RequestParam().addParam("id", "7").toString("&"), "id=7");

    RequestParam param;
    param.addParam("type", "newCard").addParam("id", "7");
    EXPECT_EQ(param.toString("&"), "id=7&type=newCard");

    RequestParam order;
    // Keys compare as unsigned bytes: Z is 0x5A, _ is 0x5F, a is 0x61, and the UTF-8 key starts
    // with 0xE5. Compared as signed characters, that last key would come first.
    order.addParam("a", "1").addParam("Z", "2").addParam("\xE5\x90\x8D", "3").addParam("_", "4").addParam("ab", "5");
    EXPECT_EQ(order.toString("&"), "Z=2&_=4&a=1&ab=5&\xE5\x90\x8D=3");  // bytes of 128 and above last

    RequestParam twice;
    twice.addParam("k", "first").addParam("k", "second");
    twice.setValue("m", "x");
    twice.setValue("m", "y");
    // A repeated key replaces the earlier value, through addParam and setValue alike.
    EXPECT_EQ(twice.toString("&"), "k=second&m=y");
    EXPECT_EQ(twice.toString(""), "k=secondm=y");
    EXPECT_EQ(twice.toString(", "), "k=second, m=y");

    twice.removeParam("absent");
    twice.removeParam("k");
    EXPECT_EQ(twice.toString("&"), "m=y");

    RequestParam copy = twice;
    // The copy owns its pairs, so a later change to the source must not reach it.
    twice.addParam("n", "1");
    EXPECT_EQ(copy.toString("&"), "m=y");
}

TEST(RequestParam, TypedTextCannotAddOrCutParameters) {
    RequestParam param;
    param.addParam("password", "a&b=c+d%e\r\n");
    param.addParam("name", "张三 ,;#?/");
    param.addParam("x&y", "1");
    // The separators, plus, percent, CR and LF are escaped, in keys as well as in values. Spaces,
    // commas and UTF-8 text go out as typed.
    EXPECT_EQ(param.toString("&"), "name=张三 ,;#?/&password=a%26b%3Dc%2Bd%25e%0D%0A&x%26y=1");

    const auto pairs = decodeForm(param.toString("&"));
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[1], (std::pair<std::string, std::string>{"password", "a&b=c+d%e\r\n"}));
    EXPECT_EQ(pairs[2], (std::pair<std::string, std::string>{"x&y", "1"}));

    // Every byte but the meaningful ones goes on the wire unchanged, and comes back decoded.
    RequestParam every;
    every.addParam("v", allBytesButZero());
    EXPECT_EQ(decodeForm(every.toString("&")).at(0).second, allBytesButZero());
}

TEST(RequestParam, RawValuesAreNotEncodedTwice) {
    const std::string encoded = UrlEncode("1,2;3&x=4");
    RequestParam param;
    param.addRawParam("result", encoded).addParam("fight", "20");
    // Encoding the value a second time would turn each percent sign into %25, and the receiver
    // would get escaped text instead of the original.
    EXPECT_EQ(param.toString("&"), "fight=20&result=" + encoded);
    // The raw mark belongs to the value and not to the key, so it goes away when a plain value
    // replaces it.
    param.addParam("result", "a&b");  // a later plain value is encoded again
    EXPECT_EQ(param.toString("&"), "fight=20&result=a%26b");
}

TEST(RequestParam, JsonFormsEscapeAsJson) {
    RequestParam param;
    param.addParam("name", "say \"hi\"\\\n\x01").addParam("id", "7");
    const std::string json = param.toJsonStringUTF8(",");
    EXPECT_EQ(json, R"({"id":"7","name":"say \"hi\"\\\n\u0001"})");
    auto* parsed = dynamic_cast<eng::Dictionary*>(eng::json::parse(json));
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(parsed->stringForKey("name"), "say \"hi\"\\\n\x01");
    EXPECT_EQ(RequestParam().toJsonStringUTF8(","), "{}");
    // toJsonString is the same JSON passed through URLEncode, so one UrlDecode brings it back.
    EXPECT_EQ(param.toJsonString(","), URLEncode(json));
    EXPECT_EQ(UrlDecode(param.toJsonString(",")), json);
    eng::AutoreleasePool::instance().drain();
}

TEST(UrlCodec, HexDigits) {
    const char* const digits = "0123456789ABCDEF";
    for (unsigned char n = 0; n < 16; ++n) {
        EXPECT_EQ(ToHex(n), digits[n]);
        EXPECT_EQ(FromHex(static_cast<unsigned char>(digits[n])), n);
    }
    EXPECT_EQ(FromHex('a'), 10);
    EXPECT_EQ(FromHex('f'), 15);
    // Letters are not checked for being hex digits: Z is 25 places after A and gives 10 + 25 = 35,
    // while a percent sign gives 0. Callers must test the character first, since the returned
    // number alone does not tell a digit from other input.
    EXPECT_EQ(FromHex('Z'), 35);
    EXPECT_EQ(FromHex('%'), 0);
}

// The two encoders differ. UrlEncode keeps - . _ ~ and writes a tab as %09; URLEncode escapes
// those four marks and turns a tab, line break or other white space into "+". Text with tabs or
// line breaks therefore survives a round trip through UrlEncode but not through URLEncode.
TEST(UrlCodec, EncoderExamples) {
    EXPECT_EQ(UrlEncode("a b~c/"), "a+b~c%2F");
    EXPECT_EQ(URLEncode("a b~c/"), "a+b%7Ec%2F");
    EXPECT_EQ(UrlEncode("-._~\t\xE4\xB8\xAD"), "-._~%09%E4%B8%AD");
    EXPECT_EQ(URLEncode("-._\t\n\r\v\f"), "%2D%2E%5F+++++");
    // The length has to be given, since a plain literal would end at the zero byte and be empty.
    EXPECT_EQ(URLEncode(std::string("\0", 1)), "%00");
}

TEST(UrlCodec, DecodeUndoesEncodeAndCopiesAStrayPercent) {
    const std::string every = allBytesButZero();
    EXPECT_EQ(UrlDecode(UrlEncode(every)), every);
    EXPECT_EQ(UrlDecode(UrlEncode("")), "");
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::string text(random() % 40, ' ');
        // Yields 1 to 255, so no zero byte gets into the text; the lengths run from 0 to 39.
        for (char& c : text) c = static_cast<char>(1 + random() % 255);
        EXPECT_EQ(UrlDecode(UrlEncode(text)), text);
    }

    struct Case { const char* in; const char* out; };
    // A percent sign counts as an escape only with two hex digits of either case after it;
    // otherwise it is copied and reading goes on at the next character. In "%%41" the first sign
    // is copied and %41 then gives A.
    const Case cases[] = {
        {"%41%62+c", "Ab c"}, {"100%", "100%"}, {"%4", "%4"}, {"%zz1", "%zz1"},
        {"%%41", "%A"},       {"a%2", "a%2"},   {"%4g", "%4g"}, {"%e4%B8%ad", "\xE4\xB8\xAD"},
    };
    for (const auto& c : cases) EXPECT_EQ(UrlDecode(c.in), c.out) << c.in;
}

TEST(ResultScrambler, DecodeUndoesEncryptForPrintableTextAndKeysInRange) {
    std::string printable;
    // The range is open at the bottom and closed at the top, hence the + 1 and the <=. Scrambled
    // text must stay within the same range, or it could not be decoded.
    for (int c = BuildSettings::kResultRangeBottom + 1; c <= BuildSettings::kResultRangeTop; ++c)
        printable += static_cast<char>(c);
    std::mt19937 random(11);
    std::uniform_int_distribution<int> keyValue(BuildSettings::kResultKeyMin, BuildSettings::kResultKeyMax);
    for (int round = 0; round < 300; ++round) {
        ResultScramblerKey key;
        for (int& k : key) k = keyValue(random);
        // The first two rounds hold all key entries at one limit, which random picks would hardly
        // hit. They are exempt from the check that the text changes.
        if (round == 0) key.fill(BuildSettings::kResultKeyMax);
        if (round == 1) key.fill(BuildSettings::kResultKeyMin);
        std::string text = printable;
        encryptionStr(text, key);
        for (char c : text) {
            EXPECT_GT(static_cast<unsigned char>(c), BuildSettings::kResultRangeBottom);
            EXPECT_LE(static_cast<unsigned char>(c), BuildSettings::kResultRangeTop);
        }
        if (round > 1) {
            EXPECT_NE(text, printable);
        }
        decodeStr(text, key);
        ASSERT_EQ(text, printable) << "round " << round;
    }
}

TEST(ResultScrambler, StopsAtTheFirstZeroByteAndCyclesTheKey) {
    const ResultScramblerKey key = {1, 2, 3, 4, 5, 6, 7};
    std::string text = std::string("AAAAAAAAA\0AA", 12);
    encryptionStr(text, key);
    // The seven key entries are added in turn: A + 1 is B up to A + 7, H, then the key starts
    // again with B and C. The two letters after the zero byte stay as they are in both directions.
    EXPECT_EQ(text, std::string("BCDEFGHBC\0AA", 12));
    decodeStr(text, key);
    EXPECT_EQ(text, std::string("AAAAAAAAA\0AA", 12));

    std::string top = "~";  // the top of the range wraps back by the span
    encryptionStr(top, key);
    // The first key entry is 1, so the character lands one past the top and the span is taken off
    // once.
    EXPECT_EQ(static_cast<unsigned char>(top[0]), BuildSettings::kResultRangeTop + 1 - BuildSettings::kResultSpan);
}
