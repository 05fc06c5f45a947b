// The presentation queue after a reward popup closes: new card, level-up and unlock shown one
// after another, each closing into the next, the last into the popup's final callback.
#include <string>
#include <vector>

#include "Frame/PresentationQueue.h"
#include "GainsFixture.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"

using gainstest::GainsFixture;
using gainstest::parseObject;

namespace {

// Stands for the final callback's target (the screen that opened the reward popup).
class Opener : public eng::Object {
public:
    void done(eng::Object*) { ++calls; }
    int calls = 0;
};

class PresentationQueueTest : public GainsFixture {
protected:
    void SetUp() override {
        GainsFixture::SetUp();
        ScreenLinks& links = listener()->links;
        links.newCardPresentation = presenter("card");
        links.levelUpPresentation = presenter("levelUp");
        links.unlockPresentation = presenter("unlock");
    }

    // A popup with its close button in a menu, as the presentations are built.
    ScreenLinks::Presentation presenter(const std::string& kind) {
        return [this, kind](eng::Dictionary*, eng::MenuItem::Callback onClose) -> eng::Node* {
            shown.push_back(kind);
            eng::Layer* popup = eng::Layer::create();
            eng::MenuItem* close = eng::MenuItem::create(std::move(onClose));
            eng::Menu* menu = eng::Menu::create();
            menu->addChild(close);
            popup->addChild(menu);
            popup->setUserObject(close);
            return popup;
        };
    }
    // Presses the close button of the popup shown last.
    void closeShown() {
        eng::Node* top = nullptr;
        for (eng::Node* child : scene->getChildren()) {
            if (child->getUserObject()) top = child;
        }
        ASSERT_NE(top, nullptr);
        static_cast<eng::MenuItem*>(top->getUserObject())->activate();
    }
    std::size_t popupsOnScene() const {
        std::size_t n = 0;
        for (eng::Node* child : scene->getChildren()) n += child->getUserObject() ? 1 : 0;
        return n;
    }
    void fillQueue() {
        PresentationQueue& queue = listener()->presentationQueue();
        queue.clear();
        queue.push(parseObject(R"({"id": 7, "lv": 1})"));
        queue.push(parseObject(R"({"oldlv": "9", "lv": "11"})"));
        queue.push(parseObject(R"({"unlockFunction": 10})"));
    }

    std::vector<std::string> shown;
};

TEST_F(PresentationQueueTest, PlaysNewCardLevelUpAndUnlockInOrderThenTheFinalCallback) {
    eng::RefPtr<Opener> opener(new Opener());
    opener->release();
    fillQueue();
    listener()->presentationQueue().setFinalCallback(eng::bindWeak(opener.get(), &Opener::done));

    listener()->upLvAndNewCardAction(nullptr);  // the reward popup has closed
    ASSERT_EQ(shown, std::vector<std::string>({"card"}));
    EXPECT_EQ(scene->getChildren().back()->getZOrder(), MyListener::kNewCardZOrder);
    closeShown();
    EXPECT_EQ(shown, std::vector<std::string>({"card", "levelUp"}));
    EXPECT_EQ(popupsOnScene(), 1u);  // the card popup went with its button
    closeShown();
    EXPECT_EQ(shown, std::vector<std::string>({"card", "levelUp", "unlock"}));
    EXPECT_TRUE(listener()->presentationQueue().empty());
    EXPECT_EQ(opener->calls, 0);
    closeShown();  // the last one closes into the final callback
    EXPECT_EQ(opener->calls, 1);
    EXPECT_EQ(shown.size(), 3u);
}

TEST_F(PresentationQueueTest, TheLastLevelUpAfterAMapEventBattleIsTagged) {
    currentScene_int = 12;
    PresentationQueue& queue = listener()->presentationQueue();
    queue.clear();
    queue.push(parseObject(R"({"oldlv": "1", "lv": "2"})"));
    listener()->upLvAndNewCardAction(nullptr);
    ASSERT_NE(scene->getChildByTag(MyListener::kLastLevelUpInBattleTag), nullptr);
}

TEST_F(PresentationQueueTest, AnEmptyQueueCallsTheFinalCallbackAndStops) {
    eng::RefPtr<Opener> opener(new Opener());
    opener->release();
    listener()->presentationQueue().setFinalCallback(eng::bindWeak(opener.get(), &Opener::done));
    listener()->upLvAndNewCardAction(nullptr);
    EXPECT_EQ(opener->calls, 1);
    EXPECT_TRUE(shown.empty());
}

TEST_F(PresentationQueueTest, AFinalTargetThatHasGoneIsNotReached) {
    fillQueue();
    {
        eng::RefPtr<Opener> opener(new Opener());
        opener->release();
        listener()->presentationQueue().setFinalCallback(eng::bindWeak(opener.get(), &Opener::done));
    }
    listener()->upLvAndNewCardAction(nullptr);
    closeShown();
    closeShown();
    closeShown();  // would crash or reach freed memory if the target were called
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_EQ(popupsOnScene(), 0u);
}

TEST_F(PresentationQueueTest, APresentationThatCannotBeShownDoesNotStallTheChain) {
    fillQueue();
    listener()->links.levelUpPresentation = nullptr;
    eng::RefPtr<Opener> opener(new Opener());
    opener->release();
    listener()->presentationQueue().setFinalCallback(eng::bindWeak(opener.get(), &Opener::done));
    listener()->upLvAndNewCardAction(nullptr);
    closeShown();  // the level-up is skipped, the unlock follows
    EXPECT_EQ(shown, std::vector<std::string>({"card", "unlock"}));
    closeShown();
    EXPECT_EQ(opener->calls, 1);
}

TEST(PresentationQueueKindTest, RecordsAreRecognisedByTheirKeys) {
    eng::RefPtr<eng::Dictionary> card(parseObject(R"({"id": 3, "lv": 0})"));
    eng::RefPtr<eng::Dictionary> unlock(parseObject(R"({"unlockFunction": 15})"));
    eng::RefPtr<eng::Dictionary> level(parseObject(R"({"lv": "4"})"));
    EXPECT_EQ(PresentationQueue::kindOf(card.get()), PresentationQueue::Kind::NewCard);
    EXPECT_EQ(PresentationQueue::kindOf(unlock.get()), PresentationQueue::Kind::Unlock);
    EXPECT_EQ(PresentationQueue::kindOf(level.get()), PresentationQueue::Kind::LevelUp);
}

}  // namespace
