#pragma once
// The tutorial overlay laid over a host screen: the spotlight (the window darkened but for a
// hole over one control), the guide's speech, the player's line, a bouncing arrow, the lesson's
// moving finger, and one menu whose lit item lies exactly over the real control while a
// window-sized item takes every other touch. A host makes its own overlay while the step is
// above 0 and keeps it; each step's layout is a row of the step table (TutorialSteps.h).
#include <string>

#include "Tutorial/PlayerGuide.h"
#include "Tutorial/TutorialSteps.h"
#include "engine/base/Values.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/ui/LabelTTF.h"

class NewbieLayer : public eng::Layer {
public:
    static NewbieLayer* create();
    bool init() override;
    ~NewbieLayer() override;
    const char* describe() const override { return "NewbieLayer"; }

    // Builds the layout of `step` over the screen; never changes the step. 0 hides everything
    // and leaves the window-sized item without a target (touches are still swallowed).
    void layoutChange(int step);
    // +1 and builds that step; at 12 and 15 a sender's grandparent (the god's or the gift's
    // popup) goes first.
    void nextLayout(eng::Object* sender);
    void nextLayoutForTimer(float);
    // Removes the sender's grandparent (the reward popup whose button was pressed), then moves on.
    void cloesBoxAndNextLayou(eng::Object* sender);
    // Presses the real control of the current step.
    void menuActivate(eng::Object* sender);
    // Ends the course (step 41) or removes the overlay (the battle's steps).
    void cloesLayer(eng::Object* sender);
    // Cuts the hole to the lit item and shows it with the arrow (after a step's delay).
    void showWhiteAndArrow(float);
    // The text of an id in the help texts, or "".
    std::string backNewbieLabel(int id) const;

    void setRewardCardName(const std::string& name) { rewardCardName_ = name; }
    const std::string& rewardCardName() const { return rewardCardName_; }

    // The overlay's own touch (the lesson's drags), handed on to the battle.
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

    eng::MenuItem* highlightItem() const { return highlightItem_; }
    eng::MenuItem* screenItem() const { return screenItem_; }
    eng::Menu* menu() const { return menu_; }
    PlayerGuide* spotlight() const { return spotlight_.get(); }
    eng::Sprite* arrow() const { return arrow_; }
    eng::Sprite* finger() const { return finger_; }
    eng::Sprite* guideFigure() const { return guideFigure_; }
    eng::Sprite* namePlate() const { return namePlate_; }
    eng::Sprite* speechBox() const { return speechBox_; }
    eng::LabelTTF* speechLabel() const { return speechLabel_; }
    eng::Sprite* answerBox() const { return answerBox_; }
    eng::LabelTTF* answerLabel() const { return answerLabel_; }

    static constexpr int kOwnTouchPriority = -100;
    static constexpr int kClosedArrowTag = 999;

private:
    void reset();
    void hideAll();
    void buildSpeech(const tutorial::StepRow& row);
    void placeSpeechGroup(tutorial::SpeechShape shape, bool tall);
    void buildHighlight(const tutorial::StepRow& row);
    void buildArrow(const tutorial::StepRow& row);
    void buildFinger(const tutorial::StepRow& row);
    void buildSpotlight(const tutorial::StepRow& row);
    void runOnBuild(tutorial::OnBuild what);
    eng::MenuItem::Callback actionFor(tutorial::Does does);
    void cutHoleAtItem(const eng::Size& hole);
    std::string speechText(const tutorial::StepRow& row) const;
    eng::Point at(const tutorial::Place& place) const;
    eng::Node* battle() const;
    void handOnToBattle(eng::Touch* touch, void (eng::TouchDelegate::*phase)(eng::Touch*));

    eng::Sprite* guideFigure_ = nullptr;
    eng::Sprite* namePlate_ = nullptr;
    eng::Sprite* speechBox_ = nullptr;
    eng::LabelTTF* speechLabel_ = nullptr;
    eng::Sprite* answerBox_ = nullptr;
    eng::LabelTTF* answerLabel_ = nullptr;
    eng::MenuItem* highlightItem_ = nullptr;
    eng::MenuItem* screenItem_ = nullptr;
    eng::Menu* menu_ = nullptr;
    eng::Sprite* arrow_ = nullptr;
    eng::Sprite* finger_ = nullptr;
    eng::RefPtr<eng::Dictionary> helpTexts_;
    eng::RefPtr<PlayerGuide> spotlight_;
    std::string rewardCardName_;
    eng::Size litHole_;  // the hole of the step's lit item, cut now or after its delay
};
