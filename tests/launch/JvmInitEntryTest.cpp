// A real JVM loads libsaga.so and calls the renderer's init entry twice: the launch runs once.
// The JVM's temporary folder (TMPDIR) is the test's own, so the engine's default writable
// folder, and the download folder in it, live there.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <string>

#include "support/TempDirs.h"

namespace {

std::string run(const std::string& command, int* status) {
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    *status = pclose(pipe);
    return output;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

}  // namespace

TEST(JvmInitEntry, SecondCallFromTheRendererChangesNothing) {
    testkit::TempDirs folders;
    // The device's writable folder always exists; the engine's default one is made here.
    const std::string writable = folders.base() + "saga-writable-" + std::to_string(::getuid());
    std::filesystem::create_directory(writable);
    std::string command = "TMPDIR=" + folders.base() + " ";
    const std::string preload = RENDERER_PRELOAD;
    if (!preload.empty())
        command += "LD_PRELOAD=" + preload + " ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1 ";
    command += std::string(RENDERER_JAVA) + " -Xcheck:jni -cp " + RENDERER_CLASSES +
               " org.larchfield.saga.SagaRenderer " + RENDERER_LIBRARY;

    int status = -1;
    const std::string output = run(command, &status);
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find("SECOND_INIT_DONE"), std::string::npos) << output;
    // The launch logs the channel id once, before the first call returns.
    EXPECT_EQ(occurrences(output, "channel id = "), 1u) << output;
    EXPECT_LT(output.find("channel id = "), output.find("FIRST_INIT_DONE")) << output;
    EXPECT_TRUE(std::filesystem::is_directory(writable + "/Res")) << output;
    EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
}
