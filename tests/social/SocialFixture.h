#pragma once
// The friends and mail screens on the board's HUD fixture (every link of the build, a loopback
// server), with the word filter loaded from a list of its own, helpers to run a screen as the
// running scene, to answer a tag and wait for its reply, to read a recorded form body as the
// server decodes it, and to read the message boxes shown.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Frame/SensitiveCharacter.h"
#include "Frame/UrlCodec.h"
#include "Other/PopBox.h"
#include "Other/WarnBox.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "tests/map/HudFixture.h"

namespace socialtest {

class SocialFixture : public maptest::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        SensitiveCharacter::destroyInstance();
        dirs.writeResource("UnlegalCharacter.txt", "词库,傻瓜,笨蛋,fuck");
        SensitiveCharacter::createInstance("UnlegalCharacter.txt");
        player()->unReadNum = 0;
        player()->friendsRequestNum = 0;
    }
    void TearDown() override {
        SensitiveCharacter::destroyInstance();
        player()->returnToMap = 0;
        HudFixture::TearDown();
    }

    // Runs the scene and answers its one screen of this class once the screen's first
    // request has been answered.
    template <class Screen>
    Screen* run(eng::Scene* next, const std::string& firstTag) {
        const unsigned long before = listener()->routedCount();
        eng::Director::instance().replaceScene(next);
        testkit::advanceFrames(2);
        const std::vector<Screen*> found = testkit::findOfType<Screen>(testkit::runningScene());
        if (found.size() != 1) return nullptr;
        if (!firstTag.empty()) waitForRoute(firstTag, before);
        return found.front();
    }
    template <class Send>
    void sendAndWait(const std::string& tag, Send send) {
        const unsigned long before = listener()->routedCount();
        send();
        waitForRoute(tag, before);
    }
    void answer(const std::string& tag, const std::string& json) { server.reply(tag, testkit::Reply::json(json)); }

    // The form body as the server reads it: split at "&" and "=", each part decoded.
    static std::map<std::string, std::string> decodedForm(const std::string& body) {
        std::map<std::string, std::string> form;
        std::istringstream pairs(body);
        std::string pair;
        while (std::getline(pairs, pair, '&')) {
            const std::size_t equals = pair.find('=');
            form[UrlDecode(pair.substr(0, equals))] = equals == std::string::npos ? "" : UrlDecode(pair.substr(equals + 1));
        }
        return form;
    }

    template <class T>
    std::vector<T*> shownOf() const {
        return testkit::findOfType<T>(testkit::runningScene());
    }
    std::string popText() const {
        std::string out;
        for (PopBox* box : shownOf<PopBox>()) out += (out.empty() ? "" : "|") + box->getLabel()->getString();
        return out.empty() ? "(none)" : out;
    }
    void closeBoxes() {
        for (WarnBox* box : shownOf<WarnBox>()) box->removeFromParent();
        for (PopBox* box : shownOf<PopBox>()) box->removeFromParent();
    }
    bool confirm() {
        const std::vector<WarnBox*> boxes = shownOf<WarnBox>();
        if (boxes.size() != 1) return false;
        testkit::advanceSeconds(0.3);
        testkit::tapNode(boxes.front()->getConfirmItem());
        return true;
    }
    // The scene now running holds a screen of this class (after the 0.2 s cross-fade).
    template <class Screen>
    bool nowShowing() {
        testkit::advanceSeconds(0.3);
        return !testkit::findOfType<Screen>(testkit::runningScene()).empty();
    }
};

}  // namespace socialtest
