/*
 * Joins the reached achievements with the achievement table once, then plays them as a chain of
 * banners. The joined list stays fixed in bannerEntries, and bannerIndex tells which banner is
 * current. Each banner's action sequence ends in a callback that raises the index and starts the
 * next, so no timer drives the chain. A banner's index is also its child tag, by which the
 * following step finds the one to move away.
 */
#include "Player/AchievementBox.h"

#include <string>

#include "Frame/DataTable.h"
#include "Frame/DataTableLoader.h"
#include "Frame/GlobalHelpers.h"
#include "Player/AchievementRules.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Ease.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {
const char* const kBannerPicture = "InterfaceUI/TitlePic/achievementNew.png";
const eng::Size kBannerSize{480, 145};
constexpr float kHalfBanner = 240;
// The banner is 145 high, so resting 152 below the top edge leaves a 7 point gap above it.
constexpr float kShownBelowTop = 152;
// Where a banner drifts while the next one comes in.
constexpr float kLeavingFromCentre = -205, kLeavingBelowTop = 250;
constexpr float kNameSize = 29, kDetailsSize = 25;
constexpr float kNameNudge = 5, kNameBelowTop = 37;
constexpr float kDetailsNudge = 15, kDetailsLine = 64, kDetailsCorrection = 26;
const eng::Color3B kDetailsColour{209, 27, 77};
}  // namespace

// Null entries are no failure: the box is then made without banners and closes itself after
// kFadeSeconds. A box that fails to initialise is deleted here, before autorelease.
AchievementBox* AchievementBox::createAchievementList(eng::Array* entries) {
    AchievementBox* box = new AchievementBox();
    if (!box->initAchievement(entries)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

bool AchievementBox::initAchievement(eng::Array* entries) {
    if (!eng::Layer::init()) return false;
    bannerEntries.reset(eng::Array::create());
    eng::RefPtr<eng::Array> definitions(eng::Array::create());
    jiemi(DataTableFiles::kAchievements, definitions.get());
    if (entries) {
        for (const auto& object : *entries) {
            auto* entry = dynamic_cast<eng::Dictionary*>(object.get());
            if (!entry) {
                eng::log("成就横幅: 一项不是字典, 略过");
                continue;
            }
            const int taskId = entry->intForKey("taskId");
            std::string name, details;
            AchievementRules::describe(definitions.get(), taskId, name, details);
            // One text is enough for a banner; only an entry lacking both is dropped, so indexes
            // in bannerEntries need not match those of the caller's array.
            if (name.empty() && details.empty()) {
                // The server and the table are expected to agree; a banner without texts says nothing.
                eng::log("成就横幅: 成就 %d 不在成就表中, 略过", taskId);
                continue;
            }
            eng::Dictionary* copy = copyOtherDic(entry);
            if (!copy) continue;
            copy->setString(name, "name");
            copy->setString(details, "details");
            bannerEntries->addObject(copy);
        }
    }
    achievementAnimationAchieve(bannerIndex);
    return true;
}

// The end test and the search for the previous banner use bannerIndex, while index picks the entry
// and the new tag, so callers must pass the two equal. With two entries the calls come with 0, 1
// and 2: the first two show banners, the third finds 2 >= 2 and closes the box.
void AchievementBox::achievementAnimationAchieve(int index) {
    const eng::Size window = eng::Director::instance().winSize();
    const int count = static_cast<int>(bannerEntries->count());
    eng::Node* previous = bannerIndex > 0 ? getChildByTag(bannerIndex - 1) : nullptr;
    // Without a previous banner, as with an empty list, the box itself runs a plain delay of the
    // same length before closing.
    if (bannerIndex >= count) {
        // Every banner was shown: the last fades, then the box goes.
        eng::Node* fading = previous ? previous : this;
        if (previous) previous->stopAllActions();
        fading->runAction(eng::Sequence::create(
            previous ? static_cast<eng::FiniteTimeAction*>(eng::FadeOut::create(kFadeSeconds))
                     : static_cast<eng::FiniteTimeAction*>(eng::DelayTime::create(kFadeSeconds)),
            eng::CallFunc::create([weak = eng::WeakRef<AchievementBox>(this)] {
                if (AchievementBox* box = weak.get()) box->closeAchievementBox();
            })));
        return;
    }
    if (previous) {
        previous->stopAllActions();
        previous->runAction(eng::Sequence::create(
            eng::Spawn::create(eng::EaseSineInOut::create(eng::MoveTo::create(
                                   kSlideSeconds, eng::Point(window.width / 2 + kLeavingFromCentre, window.height - kLeavingBelowTop))),
                               eng::FadeOut::create(kFadeSeconds)),
            eng::CallFunc::create([weak = eng::WeakRef<AchievementBox>(this)] {
                if (AchievementBox* box = weak.get()) box->remoeObject();
            })));
    }
    const auto* entry = bannerEntries->at<eng::Dictionary>(static_cast<std::size_t>(index));
    eng::Layer* banner = eng::Layer::create();
    banner->setContentSize(kBannerSize);
    // Lets the banner's opacity reach its picture and labels; without the cascade FadeOut would
    // leave them visible.
    banner->setCascadeOpacityEnabled(true);
    banner->setOpacity(kBannerOpacity);
    banner->setPosition(eng::Point(window.width / 2 - kHalfBanner, window.height));
    addChild(banner, 0, index);
    eng::Sprite* picture = eng::Sprite::create(kBannerPicture);
    picture->setAnchorPoint(eng::Point(0, 0));
    picture->setPosition(eng::Point(0, 0));
    banner->addChild(picture);
    const eng::Size size = picture->getContentSize();
    eng::LabelTTF* name = eng::LabelTTF::create(entry ? entry->stringForKey("name") : std::string(), "Arial", kNameSize);
    name->setPosition(gffy(size.width / 2 + kNameNudge, size.height - kNameBelowTop, kNameSize));
    banner->addChild(name);
    eng::LabelTTF* details = eng::LabelTTF::create(entry ? entry->stringForKey("details") : std::string(), "Arial", kDetailsSize);
    details->setColor(kDetailsColour);
    details->setPosition(gffy(size.width / 2 + kDetailsNudge, kDetailsLine, kDetailsCorrection));
    banner->addChild(details);
    banner->runAction(eng::Sequence::create(
        eng::EaseSineOut::create(eng::MoveTo::create(kSlideSeconds, eng::Point(window.width / 2 - kHalfBanner, window.height - kShownBelowTop))),
        eng::DelayTime::create(kStaySeconds), eng::CallFunc::create([weak = eng::WeakRef<AchievementBox>(this)] {
            if (AchievementBox* box = weak.get()) box->cycleaAchievementAnimation();
        })));
}

void AchievementBox::cycleaAchievementAnimation() {
    ++bannerIndex;
    achievementAnimationAchieve(bannerIndex);
}

// Relies on bannerIndex not having moved on since the fade began. The leaving banner takes 2 s,
// the longer of slide and fade, while the new one raises the index after 0.5 + 2 = 2.5 s. With a
// longer fade, bannerIndex - 1 would name the wrong banner.
void AchievementBox::remoeObject() {
    if (eng::Node* leaving = getChildByTag(bannerIndex - 1)) removeChild(leaving, true);
}

// Removal can drop the last reference, so the box is kept alive until the method returns.
void AchievementBox::closeAchievementBox() {
    eng::KeepAlive alive(this);
    removeFromParent();
}
