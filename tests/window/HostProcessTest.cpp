// saga-host --window as a player starts it: the window opens at the scene's size and closing it
// ends the host with status 0.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "VirtualDisplay.h"
#include "support/TempDirs.h"

extern char** environ;

namespace {

constexpr auto kLimit = std::chrono::seconds(20);

class HostProcessTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (host > 0 && !exited) {
            kill(host, SIGKILL);
            waitpid(host, nullptr, 0);
        }
    }

    bool startHost() {
        std::vector<std::string> words = {SAGA_HOST, "--window", "--writable", dirs.writablePath()};
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        output = dirs.base() + "host.out";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (dirs.base() + "host.err").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const bool started = posix_spawn(&host, SAGA_HOST, &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        return started;
    }

    // Polls in real time until the condition holds or the limit passes.
    static bool within(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + kLimit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    bool hostExited() {
        if (exited) return true;
        if (waitpid(host, &status, WNOHANG) != host) return false;
        exited = true;
        return true;
    }

    VirtualDisplay display{1280, 1024};
    testkit::TempDirs dirs;
    pid_t host = -1;
    int status = 0;
    bool exited = false;
    std::string output;
};

TEST_F(HostProcessTest, TheWindowOpensAtTheScenesSizeAndClosingItEndsTheHostWithStatusZero) {
    ASSERT_TRUE(display.ready()) << display.error();
    ASSERT_TRUE(startHost());
    unsigned long window = 0;
    ASSERT_TRUE(within([&] { return (window = display.findWindow("Saga")) != 0 || hostExited(); }));
    ASSERT_NE(window, 0u) << "the host ended first: " << testkit::readFile(dirs.base() + "host.err");
    const VirtualDisplay::Area area = display.areaOf(window);
    EXPECT_EQ(area.width, 640);
    EXPECT_EQ(area.height, 960);

    display.askToClose(window);
    ASSERT_TRUE(within([&] { return hostExited(); })) << testkit::readFile(output);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(testkit::readFile(output).find("window closed"), std::string::npos);
}

}  // namespace
