#pragma once
// The listener's gains display: every change of the player's wallet, stocks, cards,
// experience and vigour, with the wallet bars and the HUD following at once, and the
// presentation queue that a reward popup leaves (new cards, unlocks, level-ups).
#include "Frame/PresentationQueue.h"

namespace eng {
class Dictionary;
class Object;
}
class MyListener;

class GainsDisplay {
public:
    explicit GainsDisplay(MyListener& listener) : l_(listener) {}

    void gainGold(int n);
    void gainCopper(int n);
    void gainEle(int kind, int n);
    void gainDices(int n);
    void gainGoods(int specialtyId);
    void gainProps(int propId, int n);
    int useProps(int propId, int n);
    void gainCardSoul(int soulId, int n);
    eng::Dictionary* gainCard(int cardId, int level, int experience);
    eng::Dictionary* gainExp(int experience, int level, int expRate, eng::Dictionary* rewards);

    // Shows vigour on the HUD and the challenge screen; `runBar` animates the HUD's bar.
    void showVigour(bool runBar);
    void refreshVigourCountdown(int minute, int second);

    PresentationQueue& presentationQueue() { return presentationQueue_; }
    void upLvAndNewCardAction(eng::Object* sender);

private:
    void refreshWalletGold();
    void refreshWalletCopper();

    MyListener& l_;
    PresentationQueue presentationQueue_;
};
