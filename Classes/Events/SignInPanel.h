#pragma once
// The daily sign-in (kind 40): the month's days in rows of five, paged by two rows, each with
// its first award and its claim. Kept as built while shown.
#include "Events/ActivityPanel.h"

class MyMenu;
class MyScrollView;

class SignInPanel : public ActivityPanel {
public:
    static constexpr int kCode = 1;
    static constexpr int kHintTagOffset = 777;
    static constexpr int kWordTagOffset = 1000;
    static SignInPanel* create(ActivityLayer* screen);
    bool init(ActivityLayer* screen) { return initPanel(screen, kCode); }
    const char* describe() const override { return "SignInPanel"; }
    void build(eng::Dictionary* reply) override;
    void awardClaimed(eng::MenuItem* button) override;

    MyScrollView* list() const { return list_; }

private:
    void addDay(const eng::Dictionary* day, float x, float y, eng::Node* content, MyMenu* claims, MyMenu* cards);

    MyScrollView* list_ = nullptr;
};
