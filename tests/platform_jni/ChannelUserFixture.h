#pragma once
// Shared start of the platform tests: a fresh director (SceneFixture), temporary stores, the
// recording Java bridge standing for Java, and the channel aggregator with a user plug-in
// whose init reports failure (-1), so that no login starts by itself.
#include <memory>
#include <string>

#include "engine/services/ChannelSdk.h"
#include "engine/services/RecordingJavaBridge.h"
#include "support/SceneFixture.h"
#include "support/TempDirs.h"

namespace platformtest {

class ChannelUserFixture : public testkit::SceneFixture {
protected:
    void startWithChannelUser(const std::string& userId, const std::string& channelId = "") {
        SceneFixture::SetUp();
        recording = std::make_shared<eng::RecordingJavaBridge>();
        eng::JavaBridge::setCurrent(recording);
        eng::ChannelSdk& sdk = eng::ChannelSdk::instance();
        sdk.reset();
        sdk.setInitReply(-1);
        sdk.setUserPluginPresent(true);
        sdk.setChannelId(channelId);
        sdk.userPluginForScripting()->setUserId(userId);
        sdk.loadPlugins();
    }
    void TearDown() override {
        eng::JavaBridge::setCurrent(nullptr);
        eng::ChannelSdk::instance().reset();
        SceneFixture::TearDown();
    }

    testkit::TempDirs dirs;
    std::shared_ptr<eng::RecordingJavaBridge> recording;
};

}  // namespace platformtest
