#pragma once
// The login streak (kind 30): the days of the streak on a board, each with its first award and
// its claim. Kept as built while shown.
#include "Events/ActivityPanel.h"

class MyMenu;

class LoginStreakPanel : public ActivityPanel {
public:
    static constexpr int kCode = 2;
    static constexpr int kHintTagOffset = 777;
    static LoginStreakPanel* create(ActivityLayer* screen);
    bool init(ActivityLayer* screen) { return initPanel(screen, kCode); }
    const char* describe() const override { return "LoginStreakPanel"; }
    void build(eng::Dictionary* reply) override;
    void awardClaimed(eng::MenuItem* button) override;
    // Where day i's cell stands on the board (its bottom left corner); later days share the last.
    static eng::Point cellCorner(std::size_t day);

private:
    void addDay(const eng::Dictionary* day, const eng::Point& at, eng::Node* board, MyMenu* claims);
};
