#pragma once
// The first-mover wheel: the modal layer shown when two players meet. It shows both players,
// lets the local player press start to ask the real-time server who moves first (or, before
// the card picking of an advanced duel, who picks first), spins a pointer, stops it on the
// answer, shows the result and closes itself 8 s after the answer, or after 25 s without one.
// The answer is kept in UserInfo::firstMove for the duel's set-up.
#include <string>

#include "engine/core/Layer.h"

namespace eng {
class Dictionary;
class Menu;
class Sprite;
}  // namespace eng

class FirstAttack : public eng::Layer {
public:
    static constexpr int kStartMenuTag = 123;
    static constexpr int kResultTag = 124;
    static constexpr int kOwnBadgeTag = 125;
    static constexpr int kOpponentBadgeTag = 126;
    static constexpr int kResultZ = 99;
    static constexpr float kNoAnswerSeconds = 25;
    // The stop angles: the first mover is seat 1, or the other seat.
    static constexpr float kSeatOneAngle = 157;
    static constexpr float kOtherSeatAngle = 112;

    // command: "game.takingPos" (a general duel) or "game.takingCardPos" (card picking).
    static FirstAttack* create(const std::string& command, int roomId);
    ~FirstAttack() override;
    const char* describe() const override { return "FirstAttack"; }

    void clickBeginButtonResponse(eng::Object* sender);
    // The opponent's record ("game.getOpponentInfo" params).
    void getHostilityInfo(eng::Dictionary* params);
    // The answer of the command (the whole real-time event).
    void whoeverShotCallBack(eng::Dictionary* event);
    void closeLayer();
    void closeActionCallback(eng::Node* node);
    void closeUpdate(float dt);
    void clickCloseButtonResponse(eng::Object* sender);
    void reoeatForeverAction();

    int roomId() const { return roomId_; }
    int mySeat() const { return mySeat_; }
    const std::string& command() const { return command_; }
    eng::Sprite* pointer() const { return pointer_; }

private:
    bool initWith(const std::string& command, int roomId);
    // The key of the answer's value: who moves first, or who picks first.
    const char* answerKey() const;
    void showResult(int firstMover);

    std::string command_;
    int roomId_ = 0;
    int mySeat_ = 0;
    eng::Sprite* pointer_ = nullptr;
    eng::Menu* startMenu_ = nullptr;
};
