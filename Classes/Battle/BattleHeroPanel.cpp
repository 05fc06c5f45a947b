/*
 * Builds one hero's display out of nodes added straight to the battle layer, then keeps its
 * numbers and bars up to date. The constructor places a table of layout rows, picks the nodes it
 * needs back out by row index and lays the two bars over the frame. The panel holds plain pointers
 * to these nodes, so they must stay in the layer for as long as it is used. Later calls either set
 * values at once or start a bar moving from where it stands.
 */
#include "Battle/BattleHeroPanel.h"

#include <cstdio>
#include <vector>

#include "Battle/Rules/BattleSide.h"
#include "Other/Layout.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ProgressTimer.h"

// The values follow the field order of Tags: frame 101, HP bar 103, HP label 104, MP bar 111, MP
// label 112, head 60.
const BattleHeroPanel::Tags BattleHeroPanel::kOwn{101, 103, 104, 111, 112, 60};
const BattleHeroPanel::Tags BattleHeroPanel::kOpponent{102, 105, 106, 113, 114, 70};

namespace {

// Indexes into the result of rows(), so the order here must match the order there; a row inserted
// in only one of them makes the constructor scale or keep the wrong node.
enum Row { kFrame, kHeadBox, kHead, kLevelBox, kName, kHpLabel, kMpLabel, kLevel };

// Own hero at the bottom, the opponent at the top; the bars sit in the frame.
std::vector<layout::Row> rows(const eng::Size& w, bool own, const BattleHeroPanel::Tags& t, const char* head,
                              const char* name, const char* level) {
    // In a window 640 wide and 960 high the own frame lands at (332, 70) and the opponent's at
    // (332, 875).
    const eng::Point frame = own ? eng::Point(w.width / 2 + 12, 70) : eng::Point(w.width / 2 + 12, w.height - 85);
    const eng::Point face = own ? eng::Point(w.width / 2 - 112, 70) : eng::Point(w.width / 2 - 110, w.height - 82);
    return {
        layout::picture("battle/slide_Box.png", frame, 2, t.frame),
        layout::picture("battle/headBox.png", face, 4),
        layout::picture(head, face, 3, t.head),
        layout::picture("battle/levelBox.png", {face.x - 45, face.y - 40}, 5),
        layout::label(name, "Arial", 23, {frame.x + 40, frame.y + 26}, 6),
        layout::label("", "Arial", 20, {frame.x + 6, frame.y - 4}, 7, t.hpLabel),
        layout::label("", "Arial", 20, {frame.x + 6, frame.y - 36}, 7, t.mpLabel),
        layout::label(level, "Arial", 18, {face.x - 45, face.y - 40}, 6),
    };
}

// The midpoint at x 0 and a change rate on x alone make the bar shrink towards its left edge at
// full height.
eng::ProgressTimer* bar(eng::Node* layer, const char* file, const eng::Point& at, int tag) {
    eng::ProgressTimer* progress = eng::ProgressTimer::create(eng::Sprite::create(file));
    progress->setType(eng::ProgressTimerType::Bar);
    progress->setMidpoint({0, 0});
    progress->setBarChangeRate({1, 0});
    progress->setPercentage(100);
    progress->setPosition(at);
    layer->addChild(progress, 3, tag);
    return progress;
}

// Two 32-bit ints with sign, slash and end mark need at most 24 characters, so the buffer holds
// any pair.
std::string pair(int value, int maximum) {
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", value, maximum);
    return text;
}

}  // namespace

BattleHeroPanel::BattleHeroPanel(eng::Node* layer, bool isUser, int head, int level, const std::string& name)
    : layer_(layer), isUser_(isUser) {
    const eng::Size window = eng::Director::instance().winSize();
    const Tags& tags = isUser ? kOwn : kOpponent;
    char file[64];
    std::snprintf(file, sizeof file, "OtherPic/CardsHeadPic/h%d.pvr.ccz", head);
    headFile_ = file;
    // Kept in a named string so that the pointer handed to rows() is still valid while place()
    // reads it.
    const std::string levelText = std::to_string(level);
    const layout::Placed placed = layout::place(layer, rows(window, isUser, tags, headFile_.c_str(), name.c_str(),
                                                            levelText.c_str()));
    if (eng::Node* box = placed.at(kHeadBox)) box->setScale(1.25f);
    if (eng::Node* face = placed.at(kHead)) face->setScale(0.79f);
    hpLabel_ = placed.get<eng::LabelTTF>(kHpLabel);
    mpLabel_ = placed.get<eng::LabelTTF>(kMpLabel);
    // The bars take the same offsets from the frame as their labels in rows(), and their z of 3
    // puts them above the frame (2) and below the numbers (7).
    const eng::Point frame = placed.at(kFrame)->getPosition();
    hpBar_ = bar(layer, "battle/battleBlood_slide.png", {frame.x + 6, frame.y - 4}, tags.hpBar);
    mpBar_ = bar(layer, "battle/battlePower_slide.png", {frame.x + 6, frame.y - 36}, tags.mpBar);
}

void BattleHeroPanel::show(const battle::BattleSide& side) {
    show(side.hp, side.hpMax, side.hpPercent, side.mp, side.mpMax, side.mpPercent);
}

void BattleHeroPanel::show(int hp, int hpMax, float hpPercent, int mp, int mpMax, float mpPercent) {
    if (hpLabel_) hpLabel_->setString(pair(hp, hpMax));
    if (mpLabel_) mpLabel_->setString(pair(mp, mpMax));
    hpBar_->setPercentage(hpPercent);
    mpBar_->setPercentage(mpPercent);
}

eng::Node* BattleHeroPanel::head() const { return layer_->getChildByTag(isUser_ ? kOwn.head : kOpponent.head); }

// The old movement is stopped first, or two actions would set the same bar. A bar caught at 60 on
// its way from 80 to 40 starts the next move at 60.
void BattleHeroPanel::showPower(const battle::BattleSide& side) {
    if (mpLabel_) mpLabel_->setString(pair(side.mp, side.mpMax));
    mpBar_->stopAllActions();
    mpBar_->runAction(eng::ProgressFromTo::create(0.5f, mpBar_->getPercentage(), side.mpPercent));
}

void BattleHeroPanel::showHpPercent(float percent) { hpBar_->setPercentage(percent); }

void BattleHeroPanel::showHpChange(const battle::BattleSide& side) {
    if (hpLabel_) hpLabel_->setString(pair(side.hp, side.hpMax));
    hpBar_->stopAllActions();
    hpBar_->runAction(eng::ProgressFromTo::create(0.2f, hpBar_->getPercentage(), side.hpPercent));
}

eng::Node* BattleHeroPanel::hpLabel() const { return hpLabel_; }
