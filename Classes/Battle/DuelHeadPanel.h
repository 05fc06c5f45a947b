#pragma once
// What a duel hero's head shows besides the card battle's hero corner: the countdown ring of
// the placing time (tag 333) and the ready mark (tag 334).
namespace eng {
class Node;
class ProgressTimer;
}  // namespace eng

class DuelHeadPanel {
public:
    static constexpr int kRingTag = 333;
    static constexpr int kReadyTag = 334;

    explicit DuelHeadPanel(eng::Node* head);

    // Not 0: the ready mark hides (and a negative count stops there); 0: it shows. Then the
    // ring runs from 100 % to 0 % over the seconds.
    void setProgressTimerStatus(int seconds);
    void showReady(bool shown);
    eng::ProgressTimer* ring() const { return ring_; }
    eng::Node* readyMark() const { return ready_; }

private:
    eng::ProgressTimer* ring_ = nullptr;
    eng::Node* ready_ = nullptr;
};
