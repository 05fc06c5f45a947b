#pragma once
// The world boss's lobby. One record of the server ("maou!gainMaou") puts it in one of three
// states: the boss still to come (a countdown to its arrival and the last boss's ranking), the
// boss present (its element scene, hit points polled every five seconds, the time it stays and
// the way into the fight) or the boss killed (a defeat mark). In every state it shows the two
// boss rewards and lets the player choose the boss deck, at most three own cards, which the
// server keeps and the fight uses. Each new record rebuilds the info layer from scratch.
#include <string>
#include <vector>

#include "Cards/CardChooserHost.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
class MenuItem;
class ProgressTimer;
class Scene;
}  // namespace eng

class CardScrollLayer;

class BeelzebubComes : public eng::Layer, public CardChooserHost {
public:
    static constexpr int kInfoLayerTag = 40;
    static constexpr int kArrivalLabelTag = 41;
    static constexpr int kLeaveLabelTag = 42;
    static constexpr int kBloodBarTag = 43;
    static constexpr int kBloodLabelTag = 44;
    static constexpr int kDefeatMarkTag = 45;
    static constexpr int kFightMenuTag = 46;
    static constexpr int kBaseMapTag = 47;
    static constexpr int kChooserTag = 48;
    static constexpr int kChooserCloseMenuTag = 49;
    static constexpr int kDeckButtonTag = 50;
    static constexpr int kRankButtonTag = 51;
    static constexpr int kCardRewardButtonTag = 52;
    static constexpr float kBloodPollSeconds = 5.0f;

    static eng::Scene* scene();
    static BeelzebubComes* create();
    bool init() override;
    ~BeelzebubComes() override;
    const char* describe() const override { return "BeelzebubComes"; }

    // ---- Requests and replies ----
    void beelzebubServerRequests();
    void beelzebubServerCallBack(eng::Dictionary* record);
    void remainBeelzebubBloodCallBack(eng::Dictionary* reply);
    void marshallingCardCallBack(eng::Dictionary* reply);
    bool recordRequested() const { return recordRequested_; }

    // ---- Timers ----
    void remainingTimeRefresh(float dt);
    void devilAttacksRemainingTime(float dt);
    void refreshBeelzebubBlood(float dt);

    // ---- The boss deck ----
    void initScrollLayer();
    void selectorMarshallingCard(eng::Object* sender);
    void closeScrollLayer(eng::Object* sender);
    Role chooserRole() const override { return Role::WorldBoss; }
    int deckSize() const override { return static_cast<int>(deck_.size()); }
    void groupAddCard(int baseId, bool hooked) override;

    // ---- Buttons ----
    void clickFightingMenuAfter(eng::Object* sender);
    void clickingHeadButtonAfter(eng::Object* sender);
    void clickRankMenuAfter(eng::Object* sender);
    void clickHelpMenuAfter(eng::Object* sender);
    void closeButtonAfter(eng::Object* sender);
    // No control calls it: the mall, whose close then comes back here.
    void clickMallMenuAfter(eng::Object* sender);

    // ---- What the lobby holds ----
    eng::Node* infoLayer() const { return info_; }
    CardScrollLayer* chooser() const { return chooser_; }
    const std::vector<int>& deck() const { return deck_; }
    long long arrivalSeconds() const { return arrival_; }
    long long leaveSeconds() const { return leave_; }

private:
    void dropInfoLayer();
    void addStatePictures(const eng::Dictionary* record, bool arrived);
    void addArrival();
    void addPresence(const eng::Dictionary* record);
    void addRewards(const eng::Dictionary* record);
    void startCountdown(const eng::Dictionary* record);
    void addCardReward(int cardId);
    void showBlood(long long left);
    void send(const char* tag, bool post, const std::string& body = std::string());

    eng::Node* info_ = nullptr;
    long long arrival_ = 0;
    long long leave_ = 0;
    float totalBlood_ = 0;
    eng::ProgressTimer* bar_ = nullptr;
    eng::LabelTTF* bloodLabel_ = nullptr;
    eng::LabelTTF* arrivalLabel_ = nullptr;
    eng::LabelTTF* leaveLabel_ = nullptr;
    int rewardCardId_ = 0;
    int rewardCardStar_ = 0;
    std::vector<int> deck_;  // card type ids in the order of choice
    CardScrollLayer* chooser_ = nullptr;
    eng::MenuItem* chooserCloseItem_ = nullptr;
    bool recordRequested_ = false;
};
