#pragma once
// The card fixture with a loopback game server, the shipped screen links and route rows, and
// helpers to reach the nodes of the card screens.
#include <functional>
#include <string>
#include <vector>

#include "Cards/CardPackageLayer.h"
#include "Cards/CardScrollLayer.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/TransitionTargets.h"
#include "Other/CardLayer.h"
#include "Other/PopBox.h"
#include "cards/CardsFixture.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/services/HttpClient.h"
#include "support/SceneQuery.h"
#include "support/LiveServerFixture.h"
#include "support/Wait.h"

void installScreenLinks(ScreenLinks& links);

namespace cardstest {

class ScreenFixture : public testkit::LiveServerOn<CardsFixture> {
protected:
    void SetUp() override {
        LiveServerOn::SetUp();
        currentScene_int = 1;
        newbieLayoutId_int = 0;
        server.reply("card!setDefaultDeck", testkit::Reply::json(R"({"res":0})"));
        server.reply("card!setFightCards", testkit::Reply::json(R"({"res":0})"));
    }
    void TearDown() override {
        // Stubs of a test go: the real links, as the set-up left them.
        installScreenLinks(listener()->links);
        newbieLayoutId_int = 0;
        currentScene_int = 0;
        LiveServerOn::TearDown();
    }

    // The deck editor on the running scene, after its deferred second stage.
    CardPackageLayer* openEditor() {
        CardPackageLayer* editor = CardPackageLayer::create();
        scene->addChild(editor);
        listener()->removeTexturesScheduler();
        advance(0.1);
        return editor;
    }

    // The on/off-deck button of the face of this card.
    static eng::MenuItemImage* deckButton(CardScrollLayer* chooser, int baseId) {
        for (const auto& face : chooser->allCards()) {
            if (face->baseId != baseId) continue;
            eng::Node* menu = face->getChildByTag(CardScrollLayer::kFaceMenuTag);
            return dynamic_cast<eng::MenuItemImage*>(menu ? menu->getChildByTag(CardScrollLayer::kDeckButtonTag) : nullptr);
        }
        return nullptr;
    }
    static CardLayer* face(CardScrollLayer* chooser, int baseId) {
        for (const auto& f : chooser->allCards())
            if (f->baseId == baseId) return f.get();
        return nullptr;
    }
    static std::vector<int> shownIds(CardScrollLayer* chooser) {
        std::vector<int> ids;
        for (CardLayer* f : chooser->shownCards()) ids.push_back(f->baseId);
        return ids;
    }

    std::vector<std::string> popTexts() const {
        std::vector<std::string> texts;
        for (eng::Node* node : testkit::findByClass(testkit::runningScene(), "PopBox"))
            if (auto* box = dynamic_cast<PopBox*>(node)) texts.push_back(box->getLabel()->getString());
        return texts;
    }
    bool replied(const std::string& tag, std::size_t count = 1) {
        return testkit::waitUntil([&] { return server.count(tag) >= count && listener()->retryStore().entryFor(tag) == nullptr; }, 10);
    }

};

}  // namespace cardstest
