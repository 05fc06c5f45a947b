#pragma once
// The player's own screens on the board's HUD fixture: a card table of a chosen size, the
// profile opened over the running scene, the dialogs found on it, and the sound stand-in reset.
#include <string>

#include "Frame/Globals.h"
#include "Player/UserInfoLayer.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/SoundEngine.h"
#include "tests/social/SocialFixture.h"

namespace profiletest {

class ProfileFixture : public socialtest::SocialFixture {
protected:
    void SetUp() override {
        SocialFixture::SetUp();
        eng::SoundEngine::instance().reset();
        player()->nickname = eng::String::create("姜子牙");
        player()->head = 1;
        answer(UserInfoLayer::kStatisticsTag,
               R"({"res": 0, "tyfFillCount": 4, "weekCopperRank": 12, "satisfaction": 88, "pvpRank": 31})");
    }
    void TearDown() override {
        eng::SoundEngine::instance().reset();
        SocialFixture::TearDown();
    }

    // A card table of `n` types with ids 101, 102, ...
    static void cardTypes(int n) {
        eng::Array* table = eng::Array::create();
        for (int i = 0; i < n; ++i) {
            eng::Dictionary* row = eng::Dictionary::create();
            row->setDouble(101 + i, "id");
            row->setDouble(1 + i % 3, "star");
            table->addObject(row);
        }
        cardGlobal_array.reset(table);
    }
    void ownCard(int baseId) {
        if (!player()->cards) player()->cards.reset(eng::Array::create());
        eng::Dictionary* card = eng::Dictionary::create();
        card->setDouble(baseId, "baseId");
        player()->cards->addObject(card);
    }

    // The profile over the running scene, its statistics answered.
    UserInfoLayer* openProfile() {
        const unsigned long before = listener()->routedCount();
        UserInfoLayer* profile = UserInfoLayer::create();
        testkit::runningScene()->addChild(profile);
        testkit::advanceFrames(1);
        waitForRoute(UserInfoLayer::kStatisticsTag, before);
        return profile;
    }
    template <class Dialog>
    Dialog* dialogOn(UserInfoLayer* profile) const {
        const std::vector<Dialog*> found = testkit::findOfType<Dialog>(profile);
        return found.size() == 1 ? found.front() : nullptr;
    }
    static void storeSwitches(bool music, bool sound) {
        eng::UserDefault::instance().setBoolForKey(UserInfoLayer::kMusicKey, music);
        eng::UserDefault::instance().setBoolForKey(UserInfoLayer::kSoundKey, sound);
    }
};

}  // namespace profiletest
