#pragma once
// The HUD's vigour strip at the lower right: the bar and its figures, the timer panel held open
// by the strip, the jade-qilin refill asked from its plus button (or when a throw finds no
// vigour) and the point a throw takes. It owns the strip's gauges and the pending refill.
#include <string>

namespace eng {
class Dictionary;
class LabelAtlas;
class Object;
class ProgressTimer;
}  // namespace eng

class MainInterface;
struct HudGauges;

class HudVigourPanel {
public:
    explicit HudVigourPanel(MainInterface& hud) : hud_(hud) {}

    void build();
    void fill(HudGauges& gauges) const;

    // The timer panel, shown and hidden in turn.
    void selectTiLiTime();
    // The refill's question; `sender` is the confirm button when asked from the no-vigour box.
    void selectAddVigour(eng::Object* sender);
    void userYuQiLin(eng::Object* sender);
    void userPropCallBack(eng::Dictionary* reply);
    void deductOneVigor();

    eng::LabelAtlas* vigourLabel() const { return vigourLabel_; }
    eng::ProgressTimer* vigourBar() const { return vigourBar_; }
    bool timerPopupOpen() const { return timerPopupOpen_; }
    bool refillPays() const { return refillPays_; }

private:
    // The label follows the vigour; the bar, when asked, moves from `before` to it in 0.1 s.
    void showVigour(int before, bool moveBar);

    MainInterface& hud_;
    eng::ProgressTimer* vigourBar_ = nullptr;
    eng::LabelAtlas* vigourLabel_ = nullptr;
    std::string vigourText_;  // "%d/%d": vigour and cap
    bool timerPopupOpen_ = false;
    int refillPropId_ = 0;
    bool refillPays_ = false;
};
