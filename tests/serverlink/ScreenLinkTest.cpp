// The links to screens built elsewhere: an unset link does nothing, answers its result's
// default and logs once; a set link forwards; resetting the bag forgets both.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Frame/ScreenLinks.h"
#include "engine/base/Log.h"

namespace {

class ScreenLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture and writes into `lines`, so TearDown has to take it out
        // before the fixture is destroyed.
        eng::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override { eng::setLogSink({}); }
    int logged(const std::string& part) const {
        int n = 0;
        // Each comparison adds 0 or 1, so a line that holds the text twice still counts once.
        for (const auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;
};

TEST_F(ScreenLinkTest, UnsetLinksDoNothingAndLogTheirFirstUseOnly) {
    ScreenLinks links;
    EXPECT_EQ(links.gainBox(3, nullptr, "x", nullptr), nullptr);
    EXPECT_EQ(links.gainBox(3, nullptr, "y", nullptr), nullptr);
    // Testing a link as a bool is a use too: loginScene is never called here and still gets its
    // log line.
    EXPECT_FALSE(static_cast<bool>(links.loginScene));
    links.settingVigour(nullptr, 2);
    const HudGauges gauges = links.hudGauges(nullptr);
    EXPECT_EQ(gauges.levelLabel, nullptr);
    EXPECT_EQ(links.chatPage(nullptr), 0);

    EXPECT_EQ(logged("screen link gainBox is not installed"), 1);
    EXPECT_EQ(logged("screen link loginScene is not installed"), 1);
    EXPECT_EQ(logged("screen link settingVigour"), 1);
    EXPECT_EQ(logged("screen link hudGauges"), 1);
    EXPECT_EQ(logged("screen link chatPage"), 1);
    // Six uses, two of them of gainBox, leave five lines.
    EXPECT_EQ(lines.size(), 5u);
}

TEST_F(ScreenLinkTest, SetLinksForwardAndAFreshBagForgetsThem) {
    ScreenLinks links;
    int dice = 0;
    links.settingVigour = [&dice](MainInterface*, int n) { dice = n; };
    links.chatPage = [](UserChat*) { return 999; };
    ASSERT_TRUE(static_cast<bool>(links.settingVigour));
    links.settingVigour(nullptr, 4);
    EXPECT_EQ(dice, 4);
    EXPECT_EQ(links.chatPage(nullptr), 999);
    EXPECT_TRUE(lines.empty());

    // Assigning null makes a link unset again, so the next call answers 0 and logs.
    links.chatPage = nullptr;
    EXPECT_EQ(links.chatPage(nullptr), 0);
    // The fresh bag has dropped the lambda, so the 6 passed next never reaches `dice`, which stays
    // at 4.
    links = ScreenLinks();
    links.settingVigour(nullptr, 6);
    EXPECT_EQ(dice, 4);
    EXPECT_EQ(logged("screen link chatPage"), 1);
    EXPECT_EQ(logged("screen link settingVigour"), 1);
}

}  // namespace
