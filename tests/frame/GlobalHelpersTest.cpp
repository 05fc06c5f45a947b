/*
 * Pins down the starting values of the game's shared globals and the results of helpers for
 * copying, number text, language and config lookup, server configuration, label placement and
 * reward icons. Much of this runs on process-wide state: the globals, the engine's autorelease
 * pool and the log sink. A test sets the globals its helper reads, calls the helper, then puts the
 * values back, because the checks on starting values and on a missing configuration file depend on
 * globals left unchanged. Sinks that capture local variables are removed before those variables go
 * out of scope.
 */
#include <gtest/gtest.h>

#include "support/FrameTestFolders.h"
#include "Frame/Configuration.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/Globals.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace {
// Drains the pool from a destructor, so the parsed objects are let go even when a failed ASSERT
// leaves the test early. Pointers obtained from parse must not be used after the guard's scope
// ends.
struct PoolDrain {
    ~PoolDrain() { eng::AutoreleasePool::instance().drain(); }
};

eng::Object* parse(const char* json) { return eng::json::parse(json); }
}  // namespace

// Holds only while no test run earlier in the same process has left one of these globals changed,
// whatever order the tests run in.
TEST(Globals, StartWithTheirInitialValues) {
    EXPECT_EQ(currentScene_int, 0);
    EXPECT_FALSE(enemyInfoGlobal_dic);
    EXPECT_FALSE(battleBoutInfo_dic);
    EXPECT_FALSE(cardGlobal_array);
    EXPECT_FALSE(versionUpdateUrl_str);
    EXPECT_EQ(selectDice_int, 1);
    EXPECT_EQ(mallTime_int, 300);
    EXPECT_TRUE(isBuShu_bool);
    EXPECT_TRUE(isEventFired);
    EXPECT_TRUE(isGet_SBX_QL_bool);
    EXPECT_EQ(show_week_copper_int, 1);
    EXPECT_EQ(need_email_valid_int, 1);
    EXPECT_EQ(able_gift_code_int, 1);
    EXPECT_EQ(manBuXueStatus_int, 1);
    EXPECT_EQ(zxzSelectItem_int, -1);
    EXPECT_EQ(infoDevice_string, "unknown");
    EXPECT_EQ(GLOBAL_VERSION_NUMBER, 0);
    EXPECT_TRUE(GLOBAL_SERVERURL_URL.empty());
}

TEST(Globals, LogoutResetPutsBackThePlayersSix) {
    isAction_bool = true;
    currentScene_int = 7;
    useingPropId_int = 130;
    isCityInto_bool = true;
    selectDice_int = 3;
    battleStatus_int = 2;
    newbieLayoutId_int = 12;
    resetPlayerGlobals();
    EXPECT_FALSE(isAction_bool);
    EXPECT_EQ(currentScene_int, 0);
    EXPECT_EQ(useingPropId_int, 0);
    EXPECT_FALSE(isCityInto_bool);
    // The dice selection goes back to 1, its starting value, and not to 0 like the other numbers.
    EXPECT_EQ(selectDice_int, 1);
    EXPECT_EQ(battleStatus_int, 0);
    EXPECT_EQ(newbieLayoutId_int, 12);  // not the logout's to reset
    // The reset leaves this value alone, so the test has to clear it by hand.
    newbieLayoutId_int = 0;
}

TEST(GlobalHelpers, IsKey) {
    PoolDrain drain;
    auto* dict = static_cast<eng::Dictionary*>(parse(R"({"res":1,"":2})"));
    EXPECT_TRUE(isKey(dict, "res"));
    EXPECT_TRUE(isKey(dict, ""));
    // A prefix of an existing key is no match; the key must be equal as a whole.
    EXPECT_FALSE(isKey(dict, "re"));
    EXPECT_FALSE(isKey(eng::Dictionary::create(), "res"));
    EXPECT_FALSE(isKey(nullptr, "res"));
}

TEST(GlobalHelpers, DeepCopiesKeepScalarsAndConvertNesting) {
    PoolDrain drain;
    // Numbers directly in an array lose their fraction towards zero, so 1.7 becomes 1 and -3.5
    // becomes -3. Inside a dictionary they keep it, as x does with 1.5. The dictionary y sits one
    // level too deep and is dropped, and the empty dictionary leaves no element behind.
    auto* array = static_cast<eng::Array*>(parse(R"([1.7, "a", [2.9, -3.5], {"x": 1.5, "y": {"z": 1}}, {}])"));
    eng::Array* copied = copyOtherArray(array);
    EXPECT_EQ(eng::json::print(copied), R"([1,"a",[2,-3],{"x":1.5}])");
    EXPECT_NE(copied->objectAtIndex(1), array->objectAtIndex(1));  // a copy, not the same object

    // The one-argument form returns a new dictionary of the scalars, dropping b and d because they
    // are containers. An empty or null source gives null and not an empty dictionary, so callers
    // must check the result.
    auto* dict = static_cast<eng::Dictionary*>(parse(R"({"a": 1.7, "b": {"c": 1}, "d": [1], "e": "t", "f": true})"));
    EXPECT_EQ(eng::json::print(copyOtherDic(dict)), R"({"a":1.7,"e":"t","f":true})");
    EXPECT_EQ(copyOtherDic(eng::Dictionary::create()), nullptr);
    EXPECT_EQ(copyOtherDic(nullptr), nullptr);

    eng::Dictionary* target = eng::Dictionary::create();
    // The value comes first and the key second: this stores "old" under "keep".
    target->setString("old", "keep");
    auto* source = static_cast<eng::Dictionary*>(
        parse(R"({"n": 2.5, "nested": {"s": "v", "deep": {"q": 1}}, "list": [4.9, {"k": 0.5}], "none": {}})"));
    // The two-argument form merges into a target that already has entries and does carry
    // containers over, but one level down: nested keeps s and loses deep. In the list 4.9 is cut
    // to 4 while the dictionary beside it keeps 0.5, and the empty dictionary "none" is skipped.
    copyOtherDic(source, target);
    EXPECT_EQ(eng::json::print(target),
              R"({"keep":"old","n":2.5,"nested":{"s":"v"},"list":[4,{"k":0.5}]})");
    copyOtherDic(eng::Dictionary::create(), target);
    // The count covers keep, n, nested and list; an empty source adds and removes nothing.
    EXPECT_EQ(target->count(), 4u);

    eng::Array* appended = eng::Array::create();
    appended->addObject(eng::String::create("first"));
    copyOtherArray(static_cast<eng::Array*>(parse("[9.99]")), appended);
    EXPECT_EQ(eng::json::print(appended), R"(["first",9])");
}

// Below 10000 the number is printed as it is. Above that the unit is picked first and the quotient
// is then rounded to about three digits: two decimals below 10, one below 100, none from 100 up.
// So 10049 is 1.0049 and shows as 1万, while 10050 rounds up to 1.01万. Because the unit is already
// fixed, 99999999 rounds to 10000万 and does not move up to 1亿.
TEST(GlobalHelpers, NumConverAtTheUnitBoundaries) {
    struct Case { long long n; const char* text; };
    const Case cases[] = {
        {0, "0"},           {-5, "-5"},          {9999, "9999"},      {10000, "1万"},
        {10049, "1万"},     {10050, "1.01万"},   {19999, "2万"},      {23456, "2.35万"},
        {99999, "10万"},    {100000, "10万"},    {199999, "20万"},    {234567, "23.5万"},
        {999999, "100万"},  {1000000, "100万"},  {2344999, "234万"},  {2345678, "235万"},
        {99999999, "10000万"}, {100000000, "1亿"}, {250000000, "2.50亿"}, {1999999999, "20亿"},
    };
    for (const auto& c : cases) EXPECT_EQ(numConver(c.n), c.text) << c.n;
    // The second argument is the remainder in ten-thousandths of the unit. With 12 in front one
    // decimal is kept: 400 is 0.04 and vanishes, 9499 is 0.9499 and shows as .9.
    EXPECT_EQ(show_short(5, 0, "万"), "5万");
    EXPECT_EQ(show_short(12, 400, "亿"), "12亿");
    EXPECT_EQ(show_short(12, 9499, "亿"), "12.9亿");
}

namespace {
// Starts each test with both lookup tables unloaded, so that the first lookup reads the files the
// test has written into its folders. Log lines are collected for tests that check the reporting.
class LanguageAndConfig : public ::testing::Test {
protected:
    void SetUp() override {
        languageGlobal_dic.reset();
        gameConfigGlobal_dic.reset();
        eng::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture and must be gone before the fixture is
        // destroyed.
        eng::setLogSink(nullptr);
        languageGlobal_dic.reset();
        gameConfigGlobal_dic.reset();
    }
    FrameTestFolders folders;
    std::vector<std::string> logLines;
};
}  // namespace

// The text of an entry is used as a format only if its placeholders fit the arguments in number
// and kind. Otherwise the key itself is returned, so a bad language file shows up as a key on
// screen and cannot make the formatter read arguments that were not passed.
TEST_F(LanguageAndConfig, LangFormatsKnownEntriesAndFallsBackToTheKey) {
    folders.writePlist("OtherPic/kqLanguage.plist", R"(<dict>
  <key>plain</key><string>你好</string>
  <key>gold</key><string>获得%d金币，%s</string>
  <key>padded</key><string>%02d:%02d</string>
  <key>rate</key><string>概率%.1f%%</string>
  <key>hostile</key><string>%s%s%s%n%x</string>
  <key>wrongKind</key><string>%d个</string>
  <key>dangling</key><string>满100%</string>
  <key>wide</key><string>%0999d</string>
</dict>)");
    EXPECT_EQ(lang("plain"), "你好");
    EXPECT_EQ(lang("gold", 20, std::string("恭喜")), "获得20金币，恭喜");
    EXPECT_EQ(lang("padded", 5, 7L), "05:07");
    // 12.25 is exact in binary, so the tie goes to the even digit and prints 12.2, not 12.3. The
    // doubled percent sign prints one.
    EXPECT_EQ(lang("rate", 12.25), "概率12.2%");
    EXPECT_EQ(lang("missing %s key", 3), "missing %s key");

    // Three strings satisfy the three %s, but %n and %x remain, so the entry is refused as a whole
    // and not filled in part.
    EXPECT_EQ(lang("hostile", "a", "b", "c"), "hostile");
    EXPECT_EQ(lang("hostile"), "hostile");
    EXPECT_EQ(lang("wrongKind", "三"), "wrongKind");
    EXPECT_EQ(lang("wrongKind", 3.0), "wrongKind");
    EXPECT_EQ(lang("wrongKind"), "wrongKind");
    // One argument too many is refused just like one too few.
    EXPECT_EQ(lang("wrongKind", 3, 4), "wrongKind");
    EXPECT_EQ(lang("dangling"), "dangling");
    // The placeholder fits the argument here; it is the width of 999 that gets the entry refused.
    EXPECT_EQ(lang("wide", 1), "wide");
    bool reported = false;
    for (const auto& line : logLines) reported = reported || line.find("hostile") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST_F(LanguageAndConfig, LangCutsVeryLongResults) {
    folders.writePlist("OtherPic/kqLanguage.plist", "<dict><key>echo</key><string>[%s]</string></dict>");
    const std::string result = lang("echo", std::string(20000, 'x'));
    // Uncut, the text would be 20002 characters with its brackets. The limit applies to the
    // finished result, and the cut is taken from the end.
    EXPECT_EQ(result.size(), CheckedFormat::kMaxLength);
    EXPECT_EQ(result.front(), '[');
}

TEST_F(LanguageAndConfig, TablesLoadOnFirstUseOnly) {
    EXPECT_EQ(lang("key"), "key");  // no file: every key shows itself
    // A missing file still leaves a table behind, and that is what stops a second read: the file
    // written next goes unnoticed until the table is reset.
    ASSERT_TRUE(languageGlobal_dic);
    folders.writePlist("OtherPic/kqLanguage.plist", "<dict><key>key</key><string>值</string></dict>");
    EXPECT_EQ(lang("key"), "key");  // loaded once, kept
    languageGlobal_dic.reset();
    EXPECT_EQ(lang("key"), "值");

    folders.writePlist("OtherPic/gameConfig.plist",
                       "<dict><key>cardBetLevel</key><string>15</string><key>n</key><integer>3</integer></dict>");
    EXPECT_EQ(global_getConfByKey("cardBetLevel")->str(), "15");
    EXPECT_EQ(global_getConfByKey("n")->intValue(), 3);
    // An absent config key yields the string "-1", not null, so the result can be used without a
    // null check.
    EXPECT_EQ(global_getConfByKey("absent")->str(), "-1");
    eng::AutoreleasePool::instance().drain();
}

// Channel and version must occur together as one entry, here 000003v54. With version 53 the check
// fails although 000800v53 is listed, because that version belongs to another channel.
TEST(GlobalHelpers, IsCheckGlobalLooksForChannelAndVersion) {
    GLOBAL_CHANNEL_MARK = "000003";
    GLOBAL_VERSION_NUMBER = 54;
    plat_versions_string = "000001v54,000003v54,000800v53";
    EXPECT_TRUE(isCheck_global());
    GLOBAL_VERSION_NUMBER = 53;
    EXPECT_FALSE(isCheck_global());
    plat_versions_string.clear();
    EXPECT_FALSE(isCheck_global());
    GLOBAL_CHANNEL_MARK.clear();
    GLOBAL_VERSION_NUMBER = 0;
}

// The value of serverreType names the section to read. The release section is there with a
// different address, so picking the wrong section would be noticed. Numbers are stored as strings
// in the file and arrive in integer globals.
TEST(Configuration, ReadsTheChosenServerSectionAndTheUrgentServer) {
    FrameTestFolders folders;
    folders.writePlist("configuration.plist", R"(<dict>
  <key>publishParametersModify_APP</key>
  <dict>
    <key>serverreType</key><string>serverrequest_test</string>
    <key>version_number</key><string>54</string>
    <key>login_mode</key><string>1</string>
    <key>pay_mode</key><string>0</string>
  </dict>
  <key>serverrequest_release</key>
  <dict><key>server_url</key><string>http://release.invalid/</string></dict>
  <key>serverrequest_test</key>
  <dict>
    <key>server_url</key><string>http://127.0.0.1:8080/saga/</string>
    <key>strong_url</key><string>127.0.0.1</string>
    <key>strong_port</key><string>9933</string>
    <key>server_group</key><string>android</string>
  </dict>
  <key>serverrequest_urgent</key>
  <dict><key>server_url</key><string>http://127.0.0.1:8081/urgent/</string></dict>
</dict>)");
    std::vector<std::string> lines;
    eng::setLogSink([&](const std::string& line) { lines.push_back(line); });
    Configuration* configuration = Configuration::shareSingleton();
    EXPECT_EQ(configuration, Configuration::shareSingleton());
    configuration->initConfigurationParameter();
    eng::setLogSink(nullptr);

    EXPECT_EQ(GLOBAL_VERSION_NUMBER, 54);
    EXPECT_EQ(GLOBAL_LOGIN_MODE, 1);
    EXPECT_EQ(GLOBAL_PAY_MODE, 0);
    EXPECT_EQ(GLOBAL_SERVERURL_URL, "http://127.0.0.1:8080/saga/");
    EXPECT_EQ(GLOBAL_STRONG_URL, "127.0.0.1");
    EXPECT_EQ(GLOBAL_STRONG_PORT, 9933);
    EXPECT_EQ(GLOBAL_SERVER_STATS_MARK, "android");
    // Must be an ASSERT, since lines[0] is read next.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "-----------------------配置文件信息-----------------------");

    // The urgent section holds just an address, so the address is replaced and the port from the
    // first section stays.
    configuration->urgentServerConfiguration();
    EXPECT_EQ(GLOBAL_SERVERURL_URL, "http://127.0.0.1:8081/urgent/");
    EXPECT_EQ(GLOBAL_STRONG_PORT, 9933);

    // Put back by hand because the test of a missing file expects zeros and empty strings in these
    // same globals.
    GLOBAL_VERSION_NUMBER = GLOBAL_LOGIN_MODE = GLOBAL_PAY_MODE = GLOBAL_STRONG_PORT = 0;
    GLOBAL_SERVERURL_URL.clear();
    GLOBAL_STRONG_URL.clear();
    GLOBAL_SERVER_STATS_MARK.clear();
    eng::AutoreleasePool::instance().drain();
}

TEST(Configuration, AMissingFileLeavesTheGlobalsEmptyInsteadOfCrashing) {
    FrameTestFolders folders;
    eng::setLogSink([](const std::string&) {});
    Configuration::shareSingleton()->initConfigurationParameter();
    eng::setLogSink(nullptr);
    EXPECT_EQ(GLOBAL_VERSION_NUMBER, 0);
    EXPECT_TRUE(GLOBAL_SERVERURL_URL.empty());
}

TEST(GlobalHelpers, LabelPlacementByFontSize) {
    std::vector<std::string> lines;
    eng::setLogSink([&](const std::string& line) { lines.push_back(line); });
    // Only y moves, by an amount that depends on the font size: at size 30 gffy goes from 100 to
    // 96. A size of zero or less returns the point unmoved.
    EXPECT_EQ(gffy(10, 100, 30), eng::Point(10, 96));
    EXPECT_EQ(gffy(eng::Point(10, 100), 30), eng::Point(10, 96));
    EXPECT_EQ(ZCPP(10, 100, 30, "任意"), eng::Point(10, 95));
    EXPECT_EQ(ZCPP(eng::Point(10, 100), 30, ""), eng::Point(10, 88));
    EXPECT_EQ(gffy(10, 100, 0), eng::Point(10, 100));
    EXPECT_EQ(gffy(10, 100, -3), eng::Point(10, 100));
    EXPECT_EQ(ZCPP(eng::Point(1, 2), -1, "x"), eng::Point(1, 2));
    eng::setLogSink(nullptr);
    // Three calls above pass a size of zero or less but two lines are expected, so one of those
    // calls returns its point without logging.
    EXPECT_EQ(lines, (std::vector<std::string>{"font size must more than zero", "font size must more than zero"}));
}

TEST(GlobalHelpers, RewardIcons) {
    cardGlobal_array = static_cast<eng::Array*>(eng::json::parse(R"([{"id":101},{"id":205}])"));
    struct Case { int type, quantity, realId; const char* icon; };
    // A realId of 0 asks for a general picture, and for types 40 and 60 the quantity then picks
    // it: 40 with 3 gives Card3. A nonzero id picks the picture of that very item. Card ids must
    // be in the card table, so 205 is found and 999 gives an empty path, as does the unknown
    // element 60. Type 20 ignores the id.
    const Case cases[] = {
        {10, 5, 0, "InterfaceUI/SettingPic/MailPic/RewardGold.png"},
        {20, 5, 9, "InterfaceUI/SettingPic/MailPic/RewardCoins.png"},
        {30, 1, 0, "InterfaceUI/SettingPic/MailPic/RewardAction.png"},
        {40, 3, 0, "InterfaceUI/SettingPic/MailPic/Card3.png"},
        {40, 1, 205, "OtherPic/CardsHeadPic/h205.pvr.ccz"},
        {40, 1, 999, ""},
        {50, 2, 0, "InterfaceUI/SettingPic/MailPic/Element5.png"},
        {50, 2, 30, "InterfaceUI/ControlPic/WaterIcon.png"},
        {50, 2, 50, "InterfaceUI/ControlPic/EarthIcon.png"},
        {50, 2, 60, ""},
        {60, 4, 0, "InterfaceUI/SettingPic/MailPic/MagicWeapon4.png"},
        {60, 1, 130, "OtherPic/PropPic/Prop130.png"},
        {70, 1, 12, "OtherPic/SpecialtyPic/Specialty12a.png"},
        {70, 1, 0, "InterfaceUI/SettingPic/MailPic/Specialty.png"},
        {80, 1, 7, "InterfaceUI/SettingPic/MailPic/Specialty.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(global_picAddress(c.type, c.quantity, c.realId), c.icon) << c.type << "/" << c.realId;
    // With the table gone the same card 205 that was found above must give an empty path and not a
    // crash.
    cardGlobal_array.reset();
    EXPECT_EQ(global_picAddress(40, 1, 205), "");  // no card table loaded
    eng::AutoreleasePool::instance().drain();
}
