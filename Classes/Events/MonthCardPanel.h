#pragma once
// The monthly card (kind 1010): the card's state and days left, its daily award, and the buy
// or renew button that buys the card through a top-up screen kept hidden inside the panel.
#include "Events/ActivityPanel.h"

class MonthCardPanel : public ActivityPanel {
public:
    static constexpr int kCode = 101;
    static constexpr int kClaimButtonTag = 890;
    static MonthCardPanel* create(ActivityLayer* screen);
    bool init(ActivityLayer* screen) { return initPanel(screen, kCode); }
    const char* describe() const override { return "MonthCardPanel"; }
    void build(eng::Dictionary* reply) override;
    void awardClaimed(eng::MenuItem* button) override;

    // The claim of today's award ("activity!gainYkAward").
    void clickingMonthCardReceivingAfter(eng::Object* sender);
    // The hidden top-up screen (child 666), made again when it is missing.
    eng::Node* embeddedTopUp();
    // Starts the hidden top-up screen's month-card purchase; false while its products have not
    // come (the player can press again).
    bool buyMonthCard();

private:
    void addCard(int days, int status);
    void addBuyButton();
};
