// A real JVM loads libsaga.so and calls the renderer's init entry twice: the launch runs once.
// The JVM's temporary folder (TMPDIR) is the test's own, so the engine's default writable
// folder, and the download folder in it, live there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "support/JavaRunner.h"
#include "support/TempDirs.h"

TEST(JvmInitEntry, SecondCallFromTheRendererChangesNothing) {
    testkit::TempDirs folders;
    // The device's writable folder always exists; the engine's default one is made here.
    const std::string writable = folders.base() + "saga-writable-" + std::to_string(::getuid());
    std::filesystem::create_directory(writable);
    testkit::JavaRun run = testkit::suiteJavaRun("org.larchfield.saga.SagaRenderer");
    run.environment = {{"TMPDIR", folders.base()}};
    const testkit::JavaResult result = testkit::runJava(run);
    const std::string& output = result.output;
    ASSERT_EQ(result.status, 0) << output;
    EXPECT_NE(output.find("SECOND_INIT_DONE"), std::string::npos) << output;
    // The launch logs the channel id once, before the first call returns.
    EXPECT_EQ(testkit::occurrences(output, "channel id = "), 1u) << output;
    EXPECT_LT(output.find("channel id = "), output.find("FIRST_INIT_DONE")) << output;
    EXPECT_TRUE(std::filesystem::is_directory(writable + "/Res")) << output;
    EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
}
