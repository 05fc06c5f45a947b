// saga-host --window as a player starts it: the window opens at the scene's size and closing it
// ends the host with status 0; without a display it is refused.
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

    // The host as a player starts it, in this environment or in one without these variables.
    bool startHost(const std::vector<std::string>& withoutVariables = {}) {
        std::vector<char*> environment;
        for (char** variable = environ; *variable; ++variable) {
            const std::string entry = *variable;
            bool dropped = false;
            for (const std::string& name : withoutVariables) dropped = dropped || entry.rfind(name + "=", 0) == 0;
            if (!dropped) environment.push_back(*variable);
        }
        environment.push_back(nullptr);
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
        const bool started = posix_spawn(&host, SAGA_HOST, &actions, nullptr, argv.data(), environment.data()) == 0;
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

// Without a display the window cannot show: the host says so and ends with status 1 instead of
// playing on where nobody sees it.
TEST_F(HostProcessTest, WithoutADisplayTheWindowIsRefusedWithAClearErrorAndStatusOne) {
    ASSERT_TRUE(startHost({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}));
    ASSERT_TRUE(within([&] { return hostExited(); })) << testkit::readFile(output);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string errors = testkit::readFile(dirs.base() + "host.err");
    EXPECT_NE(errors.find("saga-host: cannot open a window: no display"), std::string::npos) << errors;
    EXPECT_EQ(testkit::readFile(output).find("window closed"), std::string::npos);
}

}  // namespace
