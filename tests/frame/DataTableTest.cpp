/*
 * Checks the way of a data table from readable JSON to the game's containers. TableCipher shifts
 * the bytes, jiemi finds a file through the search paths, restores and parses it into the
 * container it is given, and DataTableLoader uses that to fill the global tables. The command line
 * tool is run as a separate process to show that its output and the game's reader agree. The tests
 * share process-wide state, namely the file utilities and the table globals, so each takes a new
 * FrameTestFolders and the loader test also clears the globals.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/FrameTestFolders.h"
#include "Frame/DataTable.h"
#include "Frame/DataTableLoader.h"
#include "Frame/Globals.h"
#include "Frame/TableCipher.h"
#include "engine/base/Json.h"
#include "engine/platform/FileUtils.h"

namespace {
// Holds each byte value once, at the index equal to its value, so a shifted byte can be predicted
// from its position.
std::string allBytes() {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    return bytes;
}

// The array tables are loaded only while their global is unset, so a value left by another test
// would keep the loader from reading this test's files. The rule dictionary is reset on its own
// because it is not an array like the others.
void forgetTableGlobals() {
    dataGlobal_dic.reset();
    for (auto* global : {&cardGlobal_array, &propsGlobal_array, &productGlobal_array, &mallGlobal_array,
                         &posGlobal_array, &skillGlobal_array})
        global->reset();
}
}  // namespace

TEST(TableCipher, RestoresEveryByteAndStoresNoReadableText) {
    // The cipher changes the string in place, so an untouched copy is kept to compare with.
    const std::string original = allBytes();
    std::string bytes = original;
    TableCipher().scramble(bytes);
    EXPECT_NE(bytes, original);
    EXPECT_EQ(bytes.find("{\"id\""), std::string::npos);
    TableCipher().restore(bytes);
    EXPECT_EQ(bytes, original);

    // Any offset is its own inverse pair, including the 8-bit wrap.
    for (const int offset : {1, 0x7F, 0xFF}) {
        std::string shifted = original;
        TableCipher(static_cast<std::uint8_t>(offset)).scramble(shifted);
        // Byte 0 shows the wrap, since scrambling subtracts the offset modulo 256: offset 1 turns
        // 0 into 255, 0x7F turns it into 129 and 0xFF into 1.
        EXPECT_EQ(static_cast<unsigned char>(shifted[0]), static_cast<unsigned char>(256 - offset));
        TableCipher(static_cast<std::uint8_t>(offset)).restore(shifted);
        EXPECT_EQ(shifted, original);
    }
}

// The caller makes the container and its kind must match the top level of the file: an array for
// the cards, a dictionary for the rules.
TEST(DataTable, ReadsScrambledArraysAndDictionariesIntoTheirContainers) {
    FrameTestFolders folders;
    folders.writeTable("WorldUI/cards.pvr.ccz", R"([{"id":101,"name":"青龙","attack":12.5},{"id":102,"name":"白虎"}])");
    folders.writeTable("WorldUI/rules.pvr.ccz", R"({"blood":{"basis":100,"level":20},"dianJiangTaiLevel":"8"})");

    eng::Array* cards = eng::Array::create();
    jiemi("WorldUI/cards.pvr.ccz", cards);
    ASSERT_EQ(cards->count(), 2u);
    auto* first = cards->at<eng::Dictionary>(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->stringForKey("name"), "青龙");
    EXPECT_DOUBLE_EQ(first->doubleForKey("attack"), 12.5);
    EXPECT_NE(first->get<eng::Double>("id"), nullptr);  // numbers arrive as doubles

    eng::Dictionary* rules = eng::Dictionary::create();
    jiemi("WorldUI/rules.pvr.ccz", rules);
    EXPECT_EQ(rules->allKeys(), (std::vector<std::string>{"blood", "dianJiangTaiLevel"}));
    // Nested objects become dictionaries too, and intForKey can read a number that was stored as a
    // double.
    EXPECT_EQ(rules->get<eng::Dictionary>("blood")->intForKey("level"), 20);
}

// Each file fails at a different step: not found, an array where a dictionary is wanted, JSON that
// breaks off, text that restoring turns into garbage, and no content at all.
TEST(DataTable, BadFilesLeaveTheContainerAsItWas) {
    FrameTestFolders folders;
    folders.writeTable("WorldUI/list.pvr.ccz", "[1,2,3]");
    folders.writeTable("WorldUI/broken.pvr.ccz", R"({"a":[1,2)");
    folders.writeResource("WorldUI/plain.pvr.ccz", R"({"a":1})");  // not scrambled
    folders.writeTable("WorldUI/empty.pvr.ccz", "");

    for (const char* name : {"WorldUI/missing.pvr.ccz", "WorldUI/list.pvr.ccz", "WorldUI/broken.pvr.ccz",
                             "WorldUI/plain.pvr.ccz", "WorldUI/empty.pvr.ccz"}) {
        eng::Dictionary* dictionary = eng::Dictionary::create();
        // The value comes first and the key second, so "kept" is the key looked for below. If a
        // failed read cleared the dictionary or added the "a" of the broken file, the key list
        // would differ.
        dictionary->setString("before", "kept");
        jiemi(name, dictionary);
        EXPECT_EQ(dictionary->allKeys(), std::vector<std::string>{"kept"})
            << name;
    }
    eng::Array* array = eng::Array::create();
    jiemi("WorldUI/broken.pvr.ccz", array);
    jiemi(std::string("WorldUI/missing.pvr.ccz"), array);
    EXPECT_TRUE(array->empty());
    // The cast says which kind of container is meant; a bare nullptr would fit an array and a
    // dictionary equally well.
    jiemi("WorldUI/list.pvr.ccz", static_cast<eng::Array*>(nullptr));  // no container: nothing happens
}

TEST(DataTable, DownloadFolderFirstInTheSearchPathsWins) {
    FrameTestFolders folders;
    folders.writeTable("WorldUI/MainUIPSJ.pvr.ccz", R"({"from":"package"})");
    folders.writeDownloadedTable("Res/WorldUI/MainUIPSJ.pvr.ccz", R"({"from":"download"})");
    eng::FileUtils::instance().addSearchPath(folders.writablePath() + "Res", true);

    eng::Dictionary* rules = eng::Dictionary::create();
    // Both copies lie under the name that kRules stands for, so the value of "from" tells which
    // folder was searched first.
    jiemi(DataTableFiles::kRules, rules);
    EXPECT_EQ(rules->stringForKey("from"), "download");
}

// The two loaders follow opposite rules: the rule table is read again on each call, whereas an
// array table that is already there is left alone.
TEST(DataTableLoader, RuleTableIsReloadedAndArrayTablesLoadOnlyOnce) {
    FrameTestFolders folders;
    forgetTableGlobals();
    folders.writeTable(DataTableFiles::kRules, R"({"vigor":{"basis":50,"level":5},"old":1})");
    folders.writeTable(DataTableFiles::kCards, R"([{"id":1}])");
    folders.writeTable(DataTableFiles::kProps, R"([{"id":10},{"id":20}])");
    folders.writeTable(DataTableFiles::kProducts, R"([{"id":3}])");
    folders.writeTable(DataTableFiles::kMall, R"([{"goods_id":4}])");
    folders.writeTable(DataTableFiles::kSquares, R"([{"id":101,"type":10}])");
    // no skill table: its global becomes an empty array

    DataTableLoader::loadRuleTable();
    // The raw pointer is kept to prove that the reload fills the same object, so a pointer taken
    // before a reload still sees the current rules.
    eng::Dictionary* const rules = dataGlobal_dic.get();
    ASSERT_NE(rules, nullptr);
    EXPECT_TRUE(rules->hasKey("old"));

    folders.writeTable(DataTableFiles::kRules, R"({"vigor":{"basis":60,"level":5}})");
    DataTableLoader::loadRuleTable();
    EXPECT_EQ(dataGlobal_dic.get(), rules);  // same container, emptied and filled again
    // The second file has no "old", so its absence shows that the container was emptied first and
    // not merged with the new rules.
    EXPECT_FALSE(rules->hasKey("old"));
    EXPECT_EQ(rules->get<eng::Dictionary>("vigor")->intForKey("basis"), 60);

    DataTableLoader::loadArrayTables();
    EXPECT_EQ(cardGlobal_array->count(), 1u);
    EXPECT_EQ(propsGlobal_array->count(), 2u);
    EXPECT_EQ(productGlobal_array->count(), 1u);
    EXPECT_EQ(mallGlobal_array->count(), 1u);
    EXPECT_EQ(posGlobal_array->at<eng::Dictionary>(0)->intForKey("type"), 10);
    // A missing file still leaves a usable empty array, so the global is set even though nothing
    // was read.
    ASSERT_TRUE(skillGlobal_array);
    EXPECT_TRUE(skillGlobal_array->empty());

    // The file now has two cards, but the global already exists, so the count stays at 1.
    folders.writeTable(DataTableFiles::kCards, R"([{"id":1},{"id":2}])");
    DataTableLoader::loadArrayTables();
    EXPECT_EQ(cardGlobal_array->count(), 1u);  // already loaded: kept
    // Lets go of the tables made from this test's files, so that a later test starts with nothing
    // loaded.
    forgetTableGlobals();
}

namespace {
// Gives the tool's exit code, or -1 if it did not end normally. The arguments pass through the
// shell as they are, so paths with spaces would be split; error output is dropped because refusals
// are expected here.
int runTool(const std::string& arguments) {
    const std::string command = std::string(SAGA_SCRAMBLE_TOOL) + " " + arguments + " 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST(ScrambleTool, WritesTablesTheGameReadsAndRestoresTheSourceExactly) {
    FrameTestFolders folders;
    // The spacing, line breaks and escaped quotes are deliberate: a tool that parsed the JSON and
    // wrote it out anew would not give back these exact bytes.
    const std::string source = R"([
  {"id": 101, "name": "青龙", "zero_skill": 30, "five_skill": 0, "ten_skill": 0},
  {"id": 102, "name": "白虎 \"虎\"", "attack": 7.25}
]
)";
    const std::string sourcePath = folders.writeResource("source.json", source);
    const std::string tablePath = folders.resourceRoot() + DataTableFiles::kCards;
    // The table's folder has to exist before the tool is asked to write into it.
    std::filesystem::create_directories(std::filesystem::path(tablePath).parent_path());

    ASSERT_EQ(runTool("scramble " + sourcePath + " " + tablePath), 0);
    EXPECT_EQ(testkit::readFile(tablePath).find("青龙"), std::string::npos);

    eng::Array* cards = eng::Array::create();
    // The tool's output is read by the game's own reader, which fails if the two sides use
    // different offsets.
    jiemi(DataTableFiles::kCards, cards);
    ASSERT_EQ(cards->count(), 2u);
    EXPECT_EQ(cards->at<eng::Dictionary>(1)->stringForKey("name"), "白虎 \"虎\"");
    EXPECT_EQ(cards->at<eng::Dictionary>(0)->intForKey("zero_skill"), 30);

    const std::string restoredPath = folders.base() + "restored.json";
    ASSERT_EQ(runTool("restore " + tablePath + " " + restoredPath), 0);
    EXPECT_EQ(testkit::readFile(restoredPath), source);
}

TEST(ScrambleTool, RefusesWhatTheGameCouldNotRead) {
    FrameTestFolders folders;
    const std::string notJson = folders.writeResource("bad.json", "{\"a\": ");
    // A lone number is valid JSON, but a table has to be an array or an object, so it is refused
    // as well.
    const std::string scalar = folders.writeResource("scalar.json", "42");
    const std::string plainTable = folders.writeResource("plain.pvr.ccz", "[1,2]");  // never scrambled
    const std::string out = folders.base() + "out";

    EXPECT_EQ(runTool("scramble " + notJson + " " + out), 1);
    EXPECT_EQ(runTool("scramble " + scalar + " " + out), 1);
    EXPECT_EQ(runTool("scramble " + folders.base() + "absent.json " + out), 1);
    // Restoring bytes that were never scrambled shifts them into something that is not JSON, and
    // the tool notices that instead of writing it.
    EXPECT_EQ(runTool("restore " + plainTable + " " + out), 1);
    // All four refusals were given the same output path, so one check shows that none of them left
    // a file behind.
    EXPECT_FALSE(std::filesystem::exists(out));
    // Exit code 2 stands for a wrong call, an unknown command or none, as opposed to 1 for input
    // that was refused.
    EXPECT_EQ(runTool("shuffle a b"), 2);
    EXPECT_EQ(runTool(""), 2);
}
