/*
 * Checks the two key-value stores against real files in a temporary writable folder: general
 * settings, and secrets kept in a file of their own. The usual path is to set values, flush them
 * to disk, then reload, so that the later reads come from the file and not from memory. Reloading
 * also discards whatever was set after the last flush. For the secrets the tests look at the
 * file's permission bits as well, both for a new file and for one that already existed.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SecureStore.h"
#include "engine/platform/UserDefault.h"
#include "support/TempDirs.h"

using namespace eng;

namespace {
// Keeps the nine permission bits and drops the file type: 0100600 becomes 0600. A file that cannot
// be examined gives 0, which fails the comparisons with 0600.
unsigned modeOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return st.st_mode & 0777;
}
}  // namespace

TEST(UserDefault, FlushedValuesSurviveAReload) {
    testkit::TempDirs dirs;
    UserDefault& store = UserDefault::instance();
    EXPECT_EQ(store.filePath(), dirs.writablePath() + "UserDefault.xml");

    // The value mixes non-ASCII text with characters that have a meaning in XML, so it survives
    // only if writing escapes them and reading undoes it.
    store.setStringForKey("serverName_key", "一区 <新> & \"旧\"");
    store.setStringForKey("res_version_number", "5400");
    store.setIntegerForKey("lastTimeSelectLoginMode", -2);
    // The reads below pass the opposite value as default, so a lost entry cannot pass for a stored
    // one.
    store.setBoolForKey("gameSoundSwitch_bool_key", false);
    store.setBoolForKey("gameMusicSwitch_bool_key", true);
    // 0.1 has no exact binary form. The exact comparisons after the reload hold only if the text
    // keeps enough digits: up to 9 significant ones for a float and 17 for a double.
    store.setFloatForKey("volume", 0.1f);
    store.setDoubleForKey("ratio", 0.1);
    ASSERT_TRUE(store.flush());
    store.setStringForKey("unflushed", "lost");

    store.reloadForTests();
    EXPECT_EQ(store.getStringForKey("serverName_key"), "一区 <新> & \"旧\"");
    EXPECT_EQ(store.getStringForKey("res_version_number"), "5400");
    // Stored as the string 5400 and read as a number, so a value is converted on reading and not
    // bound to the type it was set with.
    EXPECT_EQ(store.getIntegerForKey("res_version_number"), 5400);
    EXPECT_EQ(store.getIntegerForKey("lastTimeSelectLoginMode"), -2);
    EXPECT_FALSE(store.getBoolForKey("gameSoundSwitch_bool_key", true));
    EXPECT_TRUE(store.getBoolForKey("gameMusicSwitch_bool_key", false));
    EXPECT_EQ(store.getFloatForKey("volume"), 0.1f);
    EXPECT_EQ(store.getDoubleForKey("ratio"), 0.1);
    EXPECT_FALSE(store.hasKey("unflushed"));
}

TEST(UserDefault, AbsentKeysGiveTheDefaults) {
    testkit::TempDirs dirs;
    UserDefault& store = UserDefault::instance();
    EXPECT_EQ(store.getStringForKey("none"), "");
    EXPECT_EQ(store.getStringForKey("none", "dflt"), "dflt");
    EXPECT_EQ(store.getIntegerForKey("none", 7), 7);
    EXPECT_TRUE(store.getBoolForKey("gameSoundSwitch_bool_key", true));  // sound is on by default
    EXPECT_FALSE(store.getBoolForKey("none"));
    EXPECT_EQ(store.getFloatForKey("none", 1.5f), 1.5f);
    EXPECT_EQ(store.getDoubleForKey("none", 2.5), 2.5);
    EXPECT_EQ(store.getIntegerForKey("none"), 0);
}

TEST(UserDefault, BrokenFileStartsAnEmptyStore) {
    testkit::TempDirs dirs;
    setLogSink([](const std::string&) {});
    // The text breaks off after a key, with dict and plist still open. The key must count as
    // absent, and the next flush must be able to replace the file.
    dirs.writeWritable("UserDefault.xml", "<plist><dict><key>a</key>");
    UserDefault& store = UserDefault::instance();
    EXPECT_EQ(store.getStringForKey("a", "dflt"), "dflt");
    store.setStringForKey("a", "fresh");
    EXPECT_TRUE(store.flush());
    store.reloadForTests();
    EXPECT_EQ(store.getStringForKey("a"), "fresh");
    setLogSink(nullptr);
}

TEST(SecureStore, SecretsLiveInTheirOwnOwnerOnlyFile) {
    testkit::TempDirs dirs;
    // With a mask of 0 the system takes no bits away from a new file, so owner-only access has to
    // come from the store itself. The old mask returns once both files are written.
    const mode_t oldMask = ::umask(0);  // a permissive umask must not widen the file
    SecureStore& secrets = SecureStore::instance();
    UserDefault& settings = UserDefault::instance();

    settings.setStringForKey("email_string_key", "player@example.org");
    secrets.setString("password", "s3cret-pass");
    ASSERT_TRUE(settings.flush());
    ASSERT_TRUE(secrets.flush());
    ::umask(oldMask);

    EXPECT_NE(secrets.filePath(), settings.filePath());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // for the writable folder.
    EXPECT_EQ(secrets.filePath().rfind(dirs.writablePath(), 0), 0u);
    EXPECT_EQ(modeOf(secrets.filePath()), 0600u);
    // Searches the raw file and not just the keys, so the password would be found wherever it had
    // ended up.
    EXPECT_EQ(FileUtils::instance().getFileData(settings.filePath()).find("s3cret-pass"), std::string::npos);
    EXPECT_FALSE(settings.hasKey("password"));

    secrets.reloadForTests();
    settings.reloadForTests();
    EXPECT_EQ(secrets.getString("password"), "s3cret-pass");
    EXPECT_FALSE(secrets.hasKey("email_string_key"));

    secrets.remove("password");
    ASSERT_TRUE(secrets.flush());
    secrets.reloadForTests();
    EXPECT_EQ(secrets.getString("password", "none"), "none");
    // The second write runs under the normal mask and replaces an existing file, and the mode must
    // still be 0600.
    EXPECT_EQ(modeOf(secrets.filePath()), 0600u);
}

TEST(SecureStore, RewriteTightensAFileLeftWithWiderMode) {
    testkit::TempDirs dirs;
    const std::string path = dirs.writeWritable("SecureStore.plist",
                                                "<plist><dict><key>token</key><string>old</string></dict></plist>");
    // The mode passed when opening a file applies only if the file is created. One left at 0644
    // would stay readable by others unless the store changes the mode or replaces the file.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    SecureStore& secrets = SecureStore::instance();
    EXPECT_EQ(secrets.getString("token"), "old");
    secrets.setString("token", "new");
    ASSERT_TRUE(secrets.flush());
    EXPECT_EQ(modeOf(path), 0600u);
}
