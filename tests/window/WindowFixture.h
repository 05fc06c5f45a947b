#pragma once
// The login scene (as the login suite runs it, against loopback servers) shown in the desktop
// host's window on a private X server of the given screen size, with the app object the back
// key reaches. Input goes through the X server as a player's would.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <functional>

#include "App/AppDelegate.h"
#include "HostWindow.h"
#include "VirtualDisplay.h"
#include "engine/platform/FileUtils.h"
#include "login/LoginFixture.h"

class WindowFixture : public LoginFixture {
protected:
    WindowFixture(int screenWidth, int screenHeight) : display(screenWidth, screenHeight) {}

    void SetUp() override {
        ASSERT_TRUE(display.ready()) << display.error();
        LoginFixture::SetUp();
        // The app package's own pictures, so the window shows the scene as a player sees it.
        eng::FileUtils::instance().setResourceRoot(SAGA_CONTENT_BUILD_DIR "/Resources");
        isClose_bool = false;
        std::string error;
        ASSERT_TRUE(window.open("Saga", &error)) << error;
        handle = window.nativeHandle();
        ASSERT_NE(handle, 0u);
        ASSERT_TRUE(pumpUntil([&] { return display.isViewable(handle); }));
        // As the host does before a player can click: the first picture is on screen.
        window.present();
    }

    void TearDown() override {
        isClose_bool = false;
        LoginFixture::TearDown();
    }

    // Handles the window's events and the main loop's queue until the condition holds.
    bool pumpUntil(const std::function<bool()>& done) {
        return testkit::waitUntil([&] {
            window.handleEvents();
            return done();
        });
    }

    // The window pixel at the centre of a node.
    static void windowPointOf(const HostWindow& window, const eng::Node* node, int* x, int* y) {
        const eng::Point centre = testkit::worldCentre(node);
        const eng::Size design = eng::Director::instance().winSize();
        *x = static_cast<int>(centre.x * window.scale());
        *y = static_cast<int>((design.height - centre.y) * window.scale());
    }

    // Closes the bulletin-free login scene's way in: the enter button, clicked in the window.
    void clickEnterGame() {
        eng::MenuItem* enter = buttonWithPicture(running(), "InterfaceUI/LogPic/EnterGame0.png");
        ASSERT_NE(enter, nullptr);
        int x = 0, y = 0;
        windowPointOf(window, enter, &x, &y);
        display.click(handle, x, y);
    }

    VirtualDisplay display;
    AppDelegate app;
    HostWindow window;
    unsigned long handle = 0;
};
