/*
 * Lays out the still scenery of a battle on a given layer and keeps pointers to the parts that
 * change later. The constructor places a table of pictures, hangs number labels on some of them
 * and stores the labels and the two banners. After that the show methods just rewrite label text,
 * and resetBanners puts the banners back at their starting places. In both label pairs index 0 is
 * the player's side and index 1 the opponent's.
 */
#include "Battle/BattleBackdropPanel.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Other/Layout.h"
#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"

namespace {

// The background pair of each element of the fight; no or an unknown type shows water.
struct Background {
    int type;
    const char* lower;
    const char* upper;
};
const Background kBackgrounds[] = {
    {10, "battle/goldBg1.png", "battle/goldBg2.png"},       {20, "battle/woodBg1.png", "battle/woodBg2.png"},
    {30, "battle/waterBg1.png", "battle/waterBg2.png"},     {40, "battle/fireBg1.png", "battle/fireBg2.png"},
    {50, "battle/earthBg1.png", "battle/earthBg2.png"},     {60, "battle/atkCityBg1.png", "battle/atkCityBg2.png"},
    {70, "battle/earthBg1.png", "battle/earthBg2.png"},
};

// The fallback is picked by position, index 2, which is the row of type 30. A row inserted before
// it would change what an unknown type shows.
const Background& backgroundOf(int type) {
    for (const Background& row : kBackgrounds)
        if (row.type == type) return row;
    return kBackgrounds[2];
}

// Each value is the index of its picture in the list of rows(), from kLowerBg at 0 to kBannerRight
// at 9. Change both in the same order, or counts and banners end up on the wrong node.
enum Row { kLowerBg, kUpperBg, kDownBox, kControlBg, kUpBox, kOwnGrave, kOppGrave, kRoundBox, kBannerLeft, kBannerRight };

std::vector<layout::Row> rows(const eng::Size& w, const Background& bg) {
    return {
        layout::picture(bg.lower, {w.width / 2, w.height / 2 - 63}),
        layout::picture(bg.upper, {w.width / 2, w.height / 2 + 512}),
        layout::picture("battle/downBox.png", {w.width / 2 + 120, 0}, 1, layout::kNoTag, {0.5f, 0}),
        layout::picture("battle/controlBg.png", {w.width, 0}, 1, layout::kNoTag, {1, 0}),
        layout::picture("battle/upBox.png", {w.width / 2 + 95, w.height + 5}, 1, layout::kNoTag, {0.5f, 1}),
        layout::picture("battle/graveYard.png", {5, 60}, 5, BattleBackdropPanel::kOwnGraveTag, {0, 0.5f}),
        layout::picture("battle/graveYard.png", {w.width - 50, w.height - 110}, 5, BattleBackdropPanel::kOppGraveTag,
                        {1, 0.5f}),
        layout::picture("battle/round_label.png", {w.width, w.height - 5}, 5, layout::kNoTag, {1, 1}),
        layout::picture("battle/roundLeft.png", {0, w.height / 2 + 90}, 98, layout::kNoTag, {1, 0.5f}),
        layout::picture("battle/roundRight.png", {w.width, w.height / 2 + 100}, 99, layout::kNoTag, {0, 0.5f}),
    };
}

// Inside the frames and the round label.
const std::vector<layout::Row> kOwnStackRows = {layout::picture("battle/cardNum_sp.png", {120, 5}, 1, layout::kNoTag, {0.5f, 0})};
const std::vector<layout::Row> kOppStackRows = {layout::picture("battle/cardNum_sp.png", {50, 4}, 1)};

// The digit sheet is cut into cells of 30 by 45 starting at '/', the character just before '0', so
// the digit 0 is the second cell.
eng::LabelAtlas* costDigits(eng::Node* parent, int tag) {
    eng::LabelAtlas* count = eng::LabelAtlas::create("0", "battle/costFont.png", 30, 45, '/');
    count->setScale(0.6f);
    count->setAnchorPoint(layout::kCentre);
    count->setPosition({parent->getContentSize().width / 2, parent->getContentSize().height / 2});
    parent->addChild(count, 1, tag);
    return count;
}

eng::LabelTTF* countLabel(eng::Node* parent, int tag) {
    eng::LabelTTF* count = eng::LabelTTF::create("0", "Arial", 22);
    count->setPosition({parent->getContentSize().width / 2, parent->getContentSize().height / 2});
    parent->addChild(count, 1, tag);
    return count;
}

}  // namespace

BattleBackdropPanel::BattleBackdropPanel(eng::Node* layer, int backgroundType)
    : layer_(layer), window_(eng::Director::instance().winSize()) {
    const layout::Placed placed = layout::place(layer, rows(window_, backgroundOf(backgroundType)));
    graveCount_[0] = costDigits(placed.at(kOwnGrave), kOwnGraveCountTag);
    graveCount_[1] = costDigits(placed.at(kOppGrave), kOppGraveCountTag);
    // The stack counters sit two levels deep: the frame holds a card picture, and the label is a
    // child of that picture, centred on it.
    const layout::Placed ownStack = layout::place(placed.at(kDownBox), kOwnStackRows);
    const layout::Placed oppStack = layout::place(placed.at(kUpBox), kOppStackRows);
    stackCount_[0] = countLabel(ownStack.at(0), kOwnStackTag);
    stackCount_[1] = countLabel(oppStack.at(0), kOppStackTag);
    eng::Node* roundBox = placed.at(kRoundBox);
    roundLabel_ = eng::LabelTTF::create("1/30", "Arial", 22);
    roundLabel_->setPosition({roundBox->getContentSize().width / 2, roundBox->getContentSize().height / 2});
    roundBox->addChild(roundLabel_, 1, kRoundTag);
    bannerLeft_ = placed.at(kBannerLeft);
    bannerRight_ = placed.at(kBannerRight);
    roundNumber_ = eng::LabelAtlas::create("1", "battle/roundFont.png", 62, 79, '0');
    // As a child of the right banner, the big round number moves and hides together with it.
    roundNumber_->setPosition({110, 40});
    bannerRight_->addChild(roundNumber_);
}

void BattleBackdropPanel::showGraveCounts(int own, int opponent) {
    graveCount_[0]->setString(std::to_string(own));
    graveCount_[1]->setString(std::to_string(opponent));
}

void BattleBackdropPanel::showStackCount(bool isUser, int count) { stackCount_[isUser ? 0 : 1]->setString(std::to_string(count)); }

void BattleBackdropPanel::showRound(int round) {
    // Sixteen bytes hold the longest case: 11 characters for the smallest int, 3 for "/30" and the
    // terminator make 15.
    char text[16];
    std::snprintf(text, sizeof text, "%d/%d", round, 30);
    roundLabel_->setString(text);
    roundNumber_->setString(std::to_string(round));
}

void BattleBackdropPanel::resetBanners() {
    // Stop the actions before setting positions, or a slide still running would move the banners
    // away again.
    bannerLeft_->stopAllActions();
    bannerRight_->stopAllActions();
    // These points repeat the banner rows in rows(), so change both together. The left banner is
    // anchored at its right edge and the right one at its left edge, which leaves both just
    // outside the window.
    bannerLeft_->setPosition({0, window_.height / 2 + 90});
    bannerRight_->setPosition({window_.width, window_.height / 2 + 100});
    bannerLeft_->setVisible(true);
    bannerRight_->setVisible(true);
}
