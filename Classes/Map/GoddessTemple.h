#pragma once
// The goddess temple: the place screen of the goddess temple square. The player may donate
// copper once a visit, in one of six steps; each donation raises the goddess's favour, and the
// one that brings it to 100 earns a card or card souls. The donation's message or reward leads
// back to the board map.
#include "engine/base/Values.h"
#include "engine/core/Layer.h"

namespace eng {
class LabelTTF;
class Menu;
class Scene;
class Sprite;
}  // namespace eng

class GoddessTemple : public eng::Layer {
public:
    // One donation step: what it gives, what the player needs to choose it and to donate it.
    struct Step {
        int copper;
        long long copperToChoose;  // the player's copper must be above this (-1: no test)
        long long copperToDonate;  // and at least this at the donation (-1: no test)
    };
    static constexpr int kStepCount = 6;
    static const Step& step(int number);  // 1..6

    static eng::Scene* scene(eng::Dictionary* arrival);
    static GoddessTemple* create(eng::Dictionary* arrival);
    bool init() override { return eng::Layer::init(); }
    bool init(eng::Dictionary* arrival);
    ~GoddessTemple() override;
    const char* describe() const override { return "GoddessTemple"; }

    // The goddess's picture for this favour: one a tenth.
    static std::string goddessPicture(int satisfaction);

    void selectDonationTypes(eng::Object* sender);
    void openButtonTouch();
    void donateMenu(eng::Object* sender);
    void donateCoin(eng::Object* sender);
    void clickHelpMenuAfter(eng::Object* sender);
    void deleteHelpLayer(eng::Object* sender);
    void donateCallBack(eng::Dictionary* reply);
    void goddessExit(eng::Object* sender);
    void touchPopBox(eng::Object* sender);
    void delayExit();

    int satisfaction() const { return satisfaction_; }
    int selectedStep() const { return selected_; }
    bool donated() const { return donated_; }
    eng::LabelTTF* favourLabel() const { return favour_; }
    eng::Sprite* goddess() const { return goddess_; }
    eng::Menu* stepMenu() const { return stepMenu_; }
    // Where step n rests, lowered.
    static eng::Point restingPoint(int number);

    static constexpr int kStepMenuTag = 677;
    static constexpr float kRaise = 40, kMoveSeconds = 0.3f;
    static constexpr const char* kDonateTag = "city!donateNWM";

private:
    void showFavour(int satisfaction);

    eng::LabelTTF* favour_ = nullptr;
    eng::Sprite* goddess_ = nullptr;
    eng::Menu* stepMenu_ = nullptr;
    bool donated_ = false;
    int selected_ = 0;
    int satisfaction_ = 0;
};
