#pragma once
// The notices (kind 300): the server's notice cards with their time displays; the limited-time
// awards (801) claimed when their counts are reached, a city's limited-price specialties
// (802), an area's winner (803) and a fight's first player and last hitter (804). Rebuilt by
// every reply.
#include "Events/ActivityPanel.h"

namespace eng {
class MenuItemImage;
}

class NoticesPanel : public ActivityPanel {
public:
    static constexpr int kCode = 300;
    static constexpr int kRedDotTag = 888;
    static constexpr float kCardHeight = 250;
    static NoticesPanel* create(ActivityLayer* screen);
    bool init(ActivityLayer* screen) { return initPanel(screen, kCode); }
    const char* describe() const override { return "NoticesPanel"; }
    void build(eng::Dictionary* reply) override;
    void clickNoticesReceiveMenuAfter(eng::Object* sender);

private:
    void addTime(int id, long long remain, eng::Node* card);
    void addLimitedAwards(const eng::Dictionary* notice, eng::Node* card);
    void addLimitedAward(const eng::Dictionary* slot, float x, eng::Node* card);
    void addCityOffers(const eng::Dictionary* notice, eng::Node* card);
    void addAreaWinner(const eng::Dictionary* notice, eng::Node* card);
    void addFightResult(const eng::Dictionary* notice, eng::Node* card);
    // A detail button over a card head (shows the new-card mark when the player owns none).
    eng::MenuItemImage* addCardButton(int cardId, const char* normal, const char* pressed, const eng::Point& at, float scale,
                       const eng::Point& markAt, float markScale, eng::Node* card);
};
