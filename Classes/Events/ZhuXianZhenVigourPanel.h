#pragma once
// The ZhuXianZhen vigour panel: vigour bought with the jade qilin (treasure 80), whose count
// rises with the day's uses and whose missing pieces are paid in gold, and the vigour-time
// popup. It owns the purchase's state; the screen's vigour methods forward here.

namespace eng {
class Dictionary;
class Object;
}  // namespace eng
class ZhuXianZhen;

class ZhuXianZhenVigourPanel {
public:
    static constexpr int kTreasure = 80;

    explicit ZhuXianZhenVigourPanel(ZhuXianZhen& screen) : screen_(screen) {}

    // The purchase question for the day's next use.
    void offer();
    // Its OK: the top-up question when the gold is short, else POST "treasure!useTreasure"
    // under SceneCode 16 and the question closes.
    void use(eng::Object* sender);
    // The use reply.
    void used(eng::Dictionary* reply);
    // Opens or closes the vigour-time popup.
    void togglePopup();

    bool buysWithGold() const { return buyWithGold_; }

private:
    ZhuXianZhen& screen_;
    bool popupOpen_ = false;
    bool buyWithGold_ = false;  // pieces are missing and will be paid for
    int treasureInUse_ = kTreasure;
    int usesAsked_ = 0;         // each reply is taken once for a use that asked for it
};
