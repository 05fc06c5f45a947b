#pragma once
// The recruiting manor and the alchemy room on a fresh game state, their replies from the
// loopback server. The city visit they read and change is a plain record here, reached through
// the same links the city interior's visit state answers; the way back to the city interior is
// a link that counts its uses.
#include <string>
#include <vector>

#include "Frame/GlobalHelpers.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/ScreenLinks.h"
#include "Frame/UserInfo.h"
#include "Other/GainBoxLayer.h"
#include "Other/PopBox.h"
#include "Other/UpLevelLayer.h"
#include "Other/WarnBox.h"
#include "engine/base/Log.h"
#include "engine/base/Values.h"
#include "engine/core/Scene.h"
#include "engine/services/HttpClient.h"
#include "support/GameStateFixture.h"
#include "support/LiveServerFixture.h"
#include "support/SceneQuery.h"
#include "support/TestServer.h"
#include "support/Wait.h"

namespace citybuildingtest {

// The card table as the game loads it (text values); experience to the next level doubles
// with each star above the first.
inline const char* const kCards = R"([
  {"id": "101", "name": "金甲卫", "attack": "100", "hp": "300", "star": "1", "type": "10", "group": "10"},
  {"id": "102", "name": "白虎将", "attack": "160", "hp": "360", "star": "2", "type": "10", "group": "10"},
  {"id": "205", "name": "青藤精", "attack": "90", "hp": "380", "star": "1", "type": "20", "group": "20"},
  {"id": "402", "name": "赤焰狐", "attack": "150", "hp": "200", "star": "2", "type": "40", "group": "0"}
])";
inline const char* const kRules = R"({
  "cardCaps": {"basis": 20, "level": 2, "caps": 60},
  "cardUpNeedExp": [10, 20, 30, 40, 50, 60, 70, 80, 90, 100],
  "cardUpNeedCoin": {"scaleFloat": "1.2"},
  "cardAttAndHp": {"attBasis": 0.1, "attHie": 0.05, "hpBasis": 0.1, "hpHie": 0.05}
})";

class CityBuildingFixture : public testkit::LiveServerFixture {
protected:
    void SetUp() override {
        LiveServerFixture::SetUp();
        dataGlobal_dic = testkit::parseObject(kRules);
        cardGlobal_array = testkit::parseArray(kCards);
        installVisit();
        UserInfo* p = player();
        p->copper = 1000;
        p->gold = 1000;
        p->level = 10;
        p->cardCaps = 25;
        p->userTreasures = eng::Array::create();
        p->cards = eng::Array::create();
        p->decks = testkit::parseArray("[[],[],[],[],[]]");
        p->defaultDeck = 1;
        eng::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        eng::setLogSink(nullptr);
        visitOffers.reset();
        LiveServerFixture::TearDown();
    }

    // The city visit's share that the two buildings keep, and the city interior's scene.
    void installVisit() {
        ScreenLinks& links = listener()->links;
        visitOffers = eng::Array::create();
        links.cityCardOffers = [this] { return visitOffers.get(); };
        links.cityCardBought = [this] { return cardBought; };
        links.markCityCardBought = [this] { cardBought = true; };
        links.cityRefinementsLeft = [this] { return remainTimes; };
        links.setCityRefinementsLeft = [this](int left) { remainTimes = left; };
        links.clearCityAlchemyCard = [this] { alchemyCard = 0; };
        links.cityInScene = [this] {
            ++cityInOpened;
            return eng::Scene::create();
        };
    }

    // An offer as the city visit keeps it: a copy of the card's template with the offer's keys.
    void addOffer(int id, int price, int hierarchy = 0, bool activity = false) {
        eng::Dictionary* offer = nullptr;
        for (const auto& row : *cardGlobal_array)
            if (auto* card = dynamic_cast<eng::Dictionary*>(row.get()); card && card->intForKey("id") == id)
                offer = copyOtherDic(card);
        if (!offer) {
            offer = eng::Dictionary::create();
            offer->setString(std::to_string(id), "id");
        }
        offer->setDouble(hierarchy, "hierarchy");
        offer->setDouble(price, "price");
        if (activity) offer->setDouble(1, "isActivityCard");
        visitOffers->addObject(offer);
    }

    // Drains the main queue until the n-th request of a path was sent and its reply routed.
    bool waitForReply(const std::string& path, std::size_t n = 1) {
        return testkit::waitUntil(
            [&] { return server.count(path) >= n && listener()->retryStore().entryFor(path) == nullptr; });
    }

    template <class T>
    std::vector<T*> shownOf() const {
        return testkit::findOfType<T>(testkit::runningScene());
    }
    template <class T>
    T* theOne() const {
        const std::vector<T*> all = shownOf<T>();
        return all.size() == 1 ? all.front() : nullptr;
    }
    bool popBoxSays(const std::string& text) const {
        for (PopBox* box : shownOf<PopBox>())
            if (box->getLabel() && box->getLabel()->getString() == text) return true;
        return false;
    }
    std::string warnText() const {
        const std::vector<WarnBox*> boxes = shownOf<WarnBox>();
        return boxes.size() == 1 ? boxes.front()->getLabel()->getString() : std::string("(no confirm box)");
    }
    // The confirm box now shown, pressed OK.
    bool confirm() {
        const std::vector<WarnBox*> boxes = shownOf<WarnBox>();
        if (boxes.size() != 1) return false;
        testkit::advanceSeconds(0.3);  // the box's opening
        testkit::tapNode(boxes.front()->getConfirmItem());
        return true;
    }
    void closeBoxes() {
        for (WarnBox* box : shownOf<WarnBox>()) box->removeFromParent();
        for (PopBox* box : shownOf<PopBox>()) box->removeFromParent();
    }
    bool logged(const std::string& part) const {
        for (const auto& line : logLines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    eng::RefPtr<eng::Array> visitOffers;
    bool cardBought = false;
    int remainTimes = 1;
    int alchemyCard = 402;
    int cityInOpened = 0;
    std::vector<std::string> logLines;
};

}  // namespace citybuildingtest
