/*
 * Checks that plist text turns into dictionaries, arrays and strings, and that it survives being
 * written and read back. The first tests parse text directly, while the later ones go through
 * files, where FileUtils and its search paths decide which copy is read. Results are borrowed from
 * the autorelease pool, so a test must not use them once the pool has been drained. Failures show
 * as null, which is why pointers are checked before use.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlistReader.h"
#include "support/TempDirs.h"

using namespace eng;

namespace {
// Declared first in each test, so it is destroyed last: parsed objects stay usable for the whole
// test and are let go at its end, even when an ASSERT returns early.
struct PoolDrain {
    ~PoolDrain() { AutoreleasePool::instance().drain(); }
};

// Swallows log output while in scope and then clears the sink, so later tests do not keep the
// silent one.
struct QuietLog {
    QuietLog() { setLogSink([](const std::string&) {}); }
    ~QuietLog() { setLogSink(nullptr); }
};

std::string plistOf(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}
}  // namespace

TEST(PlistReader, ConvertsNestedContainersKeepingKeyOrder) {
    PoolDrain drain;
    Object* root = plist::parseText(plistOf(R"(
<dict>
  <key>zeta</key><dict>
    <key>server_url</key><string>http://127.0.0.1:8080/</string>
    <key>strong_port</key><string>9933</string>
  </dict>
  <key>alpha</key><array>
    <string>one</string>
    <array><string>inner</string></array>
    <dict/>
  </array>
  <key>mid</key><string>last</string>
</dict>)"));
    auto* dict = dynamic_cast<Dictionary*>(root);
    ASSERT_NE(dict, nullptr);
    // Neither sorted order nor its reverse would give zeta, alpha, mid, so this proves that the
    // order of the text is kept.
    EXPECT_EQ(dict->allKeys(), (std::vector<std::string>{"zeta", "alpha", "mid"}));
    auto* zeta = dict->get<Dictionary>("zeta");
    ASSERT_NE(zeta, nullptr);
    EXPECT_EQ(zeta->allKeys(), (std::vector<std::string>{"server_url", "strong_port"}));
    // The file holds this port as a string; the conversion to a number happens on reading the
    // value.
    EXPECT_EQ(zeta->intForKey("strong_port"), 9933);
    auto* alpha = dict->get<Array>("alpha");
    ASSERT_NE(alpha, nullptr);
    ASSERT_EQ(alpha->count(), 3u);
    EXPECT_EQ(readString(alpha->objectAtIndex(0)), "one");
    ASSERT_NE(alpha->at<Array>(1), nullptr);
    EXPECT_EQ(readString(alpha->at<Array>(1)->objectAtIndex(0)), "inner");
    // An empty element must become an empty dictionary in its place, not a gap or a null.
    ASSERT_NE(alpha->at<Dictionary>(2), nullptr);
    EXPECT_TRUE(alpha->at<Dictionary>(2)->empty());
}

TEST(PlistReader, EveryScalarBecomesAString) {
    PoolDrain drain;
    auto* dict = dynamic_cast<Dictionary*>(plist::parseText(plistOf(R"(
<dict>
  <key>text</key><string> spaced &amp; &lt;escaped&gt; 中文 </string>
  <key>empty</key><string></string>
  <key>selfClosed</key><string/>
  <key>integer</key><integer> 54 </integer>
  <key>negative</key><integer>-3</integer>
  <key>real</key><real>0.25</real>
  <key>yes</key><true/>
  <key>no</key><false/>
  <key>date</key><date>2013-05-01T10:00:00Z</date>
  <key>data</key><data>
    aGVsbG8=
  </data>
</dict>)")));
    ASSERT_NE(dict, nullptr);
    // The three expectations differ on purpose. Text in a string element keeps its outer spaces,
    // while integer and data lose theirs: " 54 " becomes "54". Reading as int takes the leading
    // digits, so the date gives 2013 and "0.25" gives 0. Reading as bool does not go through that
    // int: "0.25" is still true, and only "0" and the empty texts here are false.
    struct Case { const char* key; const char* text; int asInt; bool asBool; };
    const Case cases[] = {
        {"text", " spaced & <escaped> 中文 ", 0, true},
        {"empty", "", 0, false},
        {"selfClosed", "", 0, false},
        {"integer", "54", 54, true},
        {"negative", "-3", -3, true},
        {"real", "0.25", 0, true},
        {"yes", "1", 1, true},
        {"no", "0", 0, false},
        {"date", "2013-05-01T10:00:00Z", 2013, true},
        {"data", "aGVsbG8=", 0, true},
    };
    for (const auto& c : cases) {
        auto* value = dict->get<String>(c.key);
        ASSERT_NE(value, nullptr) << c.key << " is not a string object";
        EXPECT_EQ(value->str(), c.text) << c.key;
        EXPECT_EQ(readInt(value), c.asInt) << c.key;
        EXPECT_EQ(readBool(value), c.asBool) << c.key;
    }
    // The fraction is not lost by storing text: the same value that reads as int 0 gives 0.25 as a
    // double.
    EXPECT_DOUBLE_EQ(dict->doubleForKey("real"), 0.25);
}

TEST(PlistReader, BrokenTextGivesNull) {
    PoolDrain drain;
    // Some of these are well-formed XML that breaks plist rules. One bad entry rejects the whole
    // text, so a caller gets null rather than a partly filled container.
    const char* broken[] = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key><string>unclosed</dict></plist>",
        "<plist><dict><key>a</key></dict></plist>",                        // key without value
        "<plist><dict><string>a</string><string>b</string></dict></plist>",  // value without key
        "<plist><dict><key>a</key><unknown/></dict></plist>",
        "<plist><array><string>a</string><set/></array></plist>",
        "<plist><string>top level scalar</string></plist>",
        "<plist/>",
    };
    for (const char* text : broken) EXPECT_EQ(plist::parseText(text), nullptr) << text;
    // A bare container without the plist element still reads.
    EXPECT_NE(dynamic_cast<Array*>(plist::parseText("<array><string>x</string></array>")), nullptr);
}

TEST(PlistReader, ReadsFilesThroughTheSearchPaths) {
    PoolDrain drain;
    QuietLog quiet;
    testkit::TempDirs dirs;
    dirs.writeResource("configuration.plist", plistOf("<dict><key>where</key><string>package</string></dict>"));
    dirs.writeResource("list.plist", plistOf("<array><string>x</string></array>"));
    // The wrapper closes the plist while the dict is still open, which makes the file unparsable.
    dirs.writeResource("broken.plist", plistOf("<dict><key>a</key>"));
    // This copy shares its name with the packaged one but stays unseen until its folder is put in
    // front of the search paths below.
    dirs.writeWritable("Res/configuration.plist", plistOf("<dict><key>where</key><string>download</string></dict>"));

    ASSERT_NE(plist::readDictionary("configuration.plist"), nullptr);
    EXPECT_EQ(plist::readDictionary("configuration.plist")->stringForKey("where"), "package");
    FileUtils::instance().addSearchPath(dirs.writablePath() + "Res", true);
    // The same name now yields the downloaded copy, so the earlier result must not be reused.
    EXPECT_EQ(plist::readDictionary("configuration.plist")->stringForKey("where"), "download");

    EXPECT_NE(plist::readArray("list.plist"), nullptr);
    // The file itself parses; the typed readers return null when the top container is of the other
    // kind.
    EXPECT_EQ(plist::readDictionary("list.plist"), nullptr);  // wrong kind
    EXPECT_EQ(plist::readArray("configuration.plist"), nullptr);
    EXPECT_EQ(plist::readFile("broken.plist"), nullptr);
    EXPECT_EQ(plist::readFile("missing.plist"), nullptr);
}

TEST(PlistReader, WrittenPlistReadsBackTheSame) {
    PoolDrain drain;
    testkit::TempDirs dirs;
    Dictionary* dict = Dictionary::create();
    // The value comes first and the key second. Its markup characters must be escaped on writing,
    // or the file would not parse again.
    dict->setString("<a & b>", "z key");
    Array* list = Array::create();
    list->addObject(String::create(" x "));
    // The outer spaces check that writing and reading leave string content untrimmed.
    list->addObject(Integer::create(7));
    list->addObject(Double::create(1.5));
    dict->setObject(list, "list");
    dict->setObject(Dictionary::create(), "a empty");

    ASSERT_TRUE(plist::writeFile(dict, "fixture.plist"));
    // Written under a bare name but read by absolute path, which pins the file to the writable
    // folder and keeps search paths out of the result.
    auto* back = dynamic_cast<Dictionary*>(plist::readFile(dirs.writablePath() + "fixture.plist"));
    ASSERT_NE(back, nullptr);
    // Insertion order survives the round trip; sorted keys would put "a empty" first.
    EXPECT_EQ(back->allKeys(), (std::vector<std::string>{"z key", "list", "a empty"}));
    EXPECT_EQ(back->stringForKey("z key"), "<a & b>");
    auto* backList = back->get<Array>("list");
    ASSERT_NE(backList, nullptr);
    ASSERT_EQ(backList->count(), 3u);
    EXPECT_EQ(readString(backList->objectAtIndex(0)), " x ");
    // Numbers do not keep their type: Integer 7 and Double 1.5 come back as the strings "7" and
    // "1.5".
    EXPECT_EQ(readString(backList->objectAtIndex(1)), "7");
    EXPECT_EQ(readString(backList->objectAtIndex(2)), "1.5");
    EXPECT_NE(back->get<Dictionary>("a empty"), nullptr);
}
