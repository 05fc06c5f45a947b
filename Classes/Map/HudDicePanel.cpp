// The HUD's dice box: the box and its dice, the throw, the roll and the start of the walk, the
// walk after the boots' crossroads, and the dice count.
#include "Map/HudDicePanel.h"

#include <cinttypes>
#include <cstdlib>
#include <string>
#include <vector>

#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Frame/UserInfo.h"
#include "Map/HudVigourPanel.h"
#include "Map/MainInterface.h"
#include "Map/MainMapLayer.h"
#include "Map/WalkPlan.h"
#include "Other/Layout.h"
#include "Other/MyScrollView.h"
#include "Other/TreasureIds.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Ease.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Animation.h"
#include "engine/platform/SpriteFrame.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/LabelAtlas.h"

namespace {

// Serves twice in shakeDice: as the end of the request's address and as the tag the request is
// sent under.
const char* const kShakeDiceTag = "gu!shakeDice";

// Placement treasures that must be finished before a throw, and what the box says.
struct PendingPlacement {
    int treasure;
    const char* text;
};
// shakeDice compares useingPropId_int with each row and, on a match, shows the text and ends
// there, before anything is sent or faded.
const PendingPlacement kPendingPlacements[] = {
    {110, "您正在使用风火轮"},
    {60, "您正在使用山河社稷图"},
    {20, "您正在使用乾坤图"},
};
const char* const kNoVigourQuestion = "您已经没有体力,是否使用玉麒麟增加体力？";

// The dice leave the box: smaller, up and out, all together.
constexpr float kDiceLeaveSeconds = 0.1f;
constexpr float kDiceLeaveScale = 0.8f;
const eng::Point kDiceLeaveBy{0, 100};
// Time for the map to scroll until the player stands in the middle of the window, started at the
// throw.
constexpr float kCentreSeconds = 0.2f;

// The roll: 11 frames of 0.08 s, then 1 s more; dust 0.4 s in, five frames of 0.1 s.
const char* const kDieFrames = "WorldUI/DicePic/%d_%d/%d.png";
const eng::Rect kDieFrameRect{0, 0, 960, 720};
constexpr int kRollFrames = 11;
constexpr float kRollFrameSeconds = 0.08f;
constexpr float kRollPause = 1.0f;
const char* const kDustFrames = "WorldUI/DicePic/DustPic/%d.png";
const eng::Rect kDustFrameRect{0, 0, 173, 124};
constexpr int kDustFrameCount = 5;
constexpr float kDustDelay = 0.4f;
constexpr float kDustFrameSeconds = 0.1f;
// The dust lies 90 below the die and 80 to one side; rollDie mirrors the x with the side the die
// faces.
const eng::Point kDustFromDie{80, -90};
// Must agree with landingPoint, whose k runs from 0 to 5.
constexpr int kLandingPoints = 6;

// Tutorial steps at which the overlay gives way to the roll.
constexpr int kTutorialRollSteps[] = {2, 5, 28, 30, 37, 371};

// The key timerCallbackFunction cancels when the slow-down is over; it must be the one the timer
// was scheduled under.
const char* const kRollSlowDownTimer = "MainInterface::timerCallbackFunction";
constexpr float kRollSlowDownStep = 0.05f;
constexpr float kRollSlowest = 0.3f;

// The box at the lower right; in it, from its centre, die 3 first, then die 1 and die 2 (they
// overlap), and the three shades, shade 1 below die 1; then the count's markers in its top-left
// corner (buttons, in a menu of their own on the box).
const char* const kDieOne = "MainUI/Dice/main_dice1.png";
const char* const kDieTwo = "MainUI/Dice/main_dice2.png";
const char* const kShadeOne = "MainUI/Dice/main_diceShade1.png";
const char* const kShadeTwo = "MainUI/Dice/main_diceShade2.png";
constexpr float kShadeOneBelow = 19;
// Names the positions in kBoxRows, so both must change together. The box has to be row 0 here,
// since the other rows are placed inside it.
enum BoxRow { kBoxRow, kDieThreeRow, kDieOneRow, kDieTwoRow, kShadeOneRow, kShadeTwoRow, kShadeThreeRow };
const std::vector<layout::Row> kBoxRows = {
    layout::picture("MainUI/Dice/main_diceBox.png", {layout::kDesignWidth - 90, 120}),
    layout::picture(kDieTwo, {0, 0}, 1).inside(kBoxRow).fromCentre().hidden(),
    layout::picture(kDieOne, {0, 0}, 1).inside(kBoxRow).fromCentre(),
    layout::picture(kDieTwo, {0, 0}, 1).inside(kBoxRow).fromCentre().hidden(),
    layout::picture(kShadeOne, {0, -kShadeOneBelow}).inside(kBoxRow).fromCentre(),
    layout::picture(kShadeTwo, {0, 0}).inside(kBoxRow).fromCentre().hidden(),
    layout::picture(kShadeTwo, {0, 0}).inside(kBoxRow).fromCentre().hidden(),
};
// All three markers get the same place in build, so at most one should be visible at a time;
// showOnlyMarker sees to that.
const std::vector<layout::Row> kMarkerRows = {
    layout::button("MainUI/Dice/main_diceNum1Bt1.png", "MainUI/Dice/main_diceNum1Bt2.png", {0, 0}, 0,
                   MainInterface::kDiceMarkerTag + 1).hidden(),
    layout::button("MainUI/Dice/main_diceNum2Bt1.png", "MainUI/Dice/main_diceNum2Bt2.png", {0, 0}, 0,
                   MainInterface::kDiceMarkerTag + 2).hidden(),
    layout::button("MainUI/Dice/main_diceNum3Bt1.png", "MainUI/Dice/main_diceNum3Bt2.png", {0, 0}, 0,
                   MainInterface::kDiceMarkerTag + 3).hidden(),
};
constexpr int kMarkersPriority = -1;
const eng::Point kMarkerFromTopLeft{17, -15};  // x from the box's left, y from its top
constexpr float kBoxPressedScale = 0.85f;
constexpr float kBoxPressSeconds = 0.25f;
constexpr float kBoxPressRate = 0.1f;
constexpr float kBoxReleaseSeconds = 0.02f;

// The box's layout for each count: die pictures with their frame rectangles, places relative
// to the box's centre, and how far below its die each shade lies.
const eng::Rect kDieOneRect{0, 0, 82, 92};
const eng::Rect kDieTwoRect{0, 0, 74, 79};
const eng::Rect kShadeOneRect{0, 0, 88, 68};
const eng::Rect kShadeTwoRect{0, 0, 62, 48};
struct DiceLayout {
    int count;
    eng::Point dieFromCentre[3];
    float shadeBelow;
};
// Die 1 comes first in each row. With two dice they stand 30 left and right of the centre; with
// three, dice 1 and 2 stand 38 to each side and 8 lower, and die 3 is 20 above the centre.
const DiceLayout kDiceLayouts[] = {
    {1, {{0, 0}, {0, 0}, {0, 0}}, 19},
    {2, {{-30, 0}, {30, 0}, {0, 0}}, 10},
    {3, {{-38, -8}, {38, -8}, {0, 20}}, 10},
};

// Picture and rectangle change together because the two die pictures differ in size: 82 by 92
// against 74 by 79.
void setPicture(eng::Sprite* sprite, const char* file, const eng::Rect& rect) {
    sprite->setTexture(eng::TextureCache::instance().addImage(file));
    sprite->setTextureRect(rect);
}

// One helper serves formats with one number and with three, as printf ignores surplus arguments.
// The result is cut at 95 characters, so longer paths would lose their end.
std::string frameName(const char* format, int a, int b = 0, int c = 0) {
    char text[96];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

eng::Animate* animationOfFiles(const std::vector<std::string>& files, const eng::Rect& rect, float delay) {
    std::vector<eng::SpriteFrame*> frames;
    for (const std::string& file : files)
        frames.push_back(eng::SpriteFrame::create(file, eng::TextureCache::instance().addImage(file), rect));
    return eng::Animate::create(eng::Animation::create(frames, delay));
}

// The landing point k (0 to 5) of a row of the roll, on the window.
eng::Point landingPoint(int row, int k) {
    const eng::Size window = eng::Director::instance().winSize();
    const float x = window.width / 2 - 100 + 33 * static_cast<float>(k);
    switch (row) {
        case 1: return eng::Point(x, window.height / 2 + 50 + 10 * static_cast<float>(k));
        case 2: return eng::Point(x, window.height / 2 - 10);
        default: return eng::Point(x, window.height / 2 - 70);
    }
}
}  // namespace

// Both arrays exist from the start, so later code counts and clears them without a null check.
HudDicePanel::HudDicePanel(MainInterface& hud)
    : hud_(hud), rollSpeedActions_(eng::Array::create()), bonusSteps_(eng::Array::create()) {}

// ---- The box ----

void HudDicePanel::addRollLayer() {
    // Holds nothing but rolling dice and their dust, which lets stopDiceAction clear a roll by
    // removing all children. It must be added before the first roll.
    rollLayer_ = eng::Layer::create();
    hud_.addChild(rollLayer_);
}

void HudDicePanel::build() {
    const layout::Placed box = layout::place(&hud_, kBoxRows);
    box_ = box.get<eng::Sprite>(kBoxRow);
    const eng::Size size = box_->getContentSize();
    // Kept in the box's own coordinates, as the dice and shades are its children; updateDiceNum
    // places them from it.
    boxCentre_ = eng::Point(size.width / 2, size.height / 2);
    dice_[0] = box.get<eng::Sprite>(kDieOneRow);
    dice_[1] = box.get<eng::Sprite>(kDieTwoRow);
    dice_[2] = box.get<eng::Sprite>(kDieThreeRow);
    shades_[0] = box.get<eng::Sprite>(kShadeOneRow);
    shades_[1] = box.get<eng::Sprite>(kShadeTwoRow);
    shades_[2] = box.get<eng::Sprite>(kShadeThreeRow);
    const layout::Placed markers = layout::place(box_, kMarkerRows, layout::MenuPlacement(0, kMarkersPriority));
    markers_ = markers.menu;
    for (eng::Node* node : markers.nodes) {
        auto* marker = dynamic_cast<eng::MenuItem*>(node);
        marker->setTarget(&hud_, &MainInterface::selectDice);
        // Set here and not in the rows because the y is measured from the box's top, which is
        // known only once its picture is loaded.
        marker->setPosition(eng::Point(kMarkerFromTopLeft.x, size.height + kMarkerFromTopLeft.y));
    }
    layOutForCount();
}

// The box as the dice count says: one die, its marker shown only while a dice treasure still
// has moves; two or three as the count's layout.
void HudDicePanel::layOutForCount() {
    // For two or three dice the whole layout is redone. For one die the rows of kBoxRows already
    // show it, and only the marker is left to decide.
    if (selectDice_int != 1) {
        settingVigour(selectDice_int);
        return;
    }
    bool treasureMoves = false;
    if (const eng::Array* inUse = UserInfo::shareSingleton()->usedTreasures.get()) {
        for (const auto& object : *inUse) {
            const auto* entry = dynamic_cast<const eng::Dictionary*>(object.get());
            const int id = entry ? entry->intForKey("treasureId") : 0;
            // A child that is no dictionary yields id 0, which matches neither treasure, so entry
            // is not used when null.
            if ((id == 130 || id == 150) && entry->intForKey("steps") > 0) treasureMoves = true;
        }
    }
    markers_->getChildByTag(MainInterface::kDiceMarkerTag + 1)->setVisible(treasureMoves);
}

bool HudDicePanel::pressBox(eng::Touch* touch) {
    // The touch is converted to the HUD's space because the box is the HUD's child and its
    // bounding box is given in the parent's coordinates.
    if (!box_ || !box_->boundingBox().containsPoint(hud_.convertTouchToNodeSpace(touch))) return false;
    box_->runAction(eng::EaseIn::create(eng::ScaleTo::create(kBoxPressSeconds, kBoxPressedScale), kBoxPressRate));
    return true;
}

void HudDicePanel::releaseBox(eng::Touch* touch) {
    box_->stopAllActions();
    // The press animation is stopped first, or it would go on shrinking the box against this one.
    // Letting go outside the box restores its size without a throw.
    box_->runAction(eng::ScaleTo::create(kBoxReleaseSeconds, 1.0f));
    if (box_->boundingBox().containsPoint(hud_.convertTouchToNodeSpace(touch))) shakeDice();
}

// ---- The throw ----

void HudDicePanel::shakeDice() {
    // The checks run from the cheapest refusal on: an action under way, an unfinished placement,
    // no dice left. Past them the map is covered, touches go off and the dice fade, and each later
    // way out must undo that.
    if (isAction_bool) return;
    for (const PendingPlacement& pending : kPendingPlacements) {
        if (useingPropId_int == pending.treasure) {
            listener()->addPopBox(pending.text);
            return;
        }
    }
    UserInfo* player = UserInfo::shareSingleton();
    if (player->dices < 1) {
        listener()->addWarnBox(kNoVigourQuestion, eng::bindWeak(&hud_, &MainInterface::selectAddVigour));
        return;
    }
    if (hud_.mapLayer) {
        hud_.mapLayer->addNullMenu();
        const eng::Size window = eng::Director::instance().winSize();
        const eng::Point at = hud_.mapLayer->player->getPosition();
        // The offset is the negative of the player's distance from the window's middle: a player
        // at (1000, 700) in a 960 by 640 window gives (-520, -380).
        hud_.mapLayer->scrollView->setContentOffsetInDuration(
            eng::Point(-(at.x - window.width / 2), -(at.y - window.height / 2)), kCentreSeconds);
    }
    hud_.setTakesTouches(false);
    fadeDiceOut();
    // The dice-choosing treasure sends its own request; its reply comes back here.
    if (useingPropId_int == TreasureId::kDiceChoosing) return;

    RequestParam params;
    const std::string diceNum = std::to_string(selectDice_int);
    params.addParam("diceNum", diceNum);
    // The count sent is the one chosen now; the roll later shows the faces that come back in the
    // reply.
    eng::log("%s", diceNum.c_str());
    // A throw repeated after a lost reply carries the serial of the first one.
    if (shakeNo_int == 0) shakeNo_int = player->serverTime;
    // The serial is a 64-bit number, hence PRId64; a plain int format would misread it.
    char serial[32];
    std::snprintf(serial, sizeof serial, "%" PRId64, shakeNo_int);
    params.addParam("shakeNo", serial);
    listener()->registry.mainInterface = &hud_;
    isGet_SBX_QL_bool = true;
    listener()->sendRequest(serverUrl_str + kShakeDiceTag, kShakeDiceTag, true, params.toString("&"));
}

void HudDicePanel::fadeDiceOut() {
    // Shades vanish at once while the dice shrink, rise and fade together in 0.1 s. updateDiceNum
    // later reverses all of it: scale, place, opacity and visibility.
    for (eng::Sprite* shade : shades_) shade->setVisible(false);
    for (eng::Sprite* die : dice_) {
        die->runAction(eng::Spawn::create(eng::ScaleTo::create(kDiceLeaveSeconds, kDiceLeaveScale),
                                          eng::MoveBy::create(kDiceLeaveSeconds, kDiceLeaveBy),
                                          eng::FadeOut::create(kDiceLeaveSeconds)));
    }
}

// The dice stay faded out until the box is laid out again; the player may throw again.
void HudDicePanel::restoreAfterFailedThrow() {
    // Reverses what shakeDice did to the HUD before sending: touches come back and the map's cover
    // menu goes. It is used for an empty reply, a refusal and a missing map.
    for (eng::Sprite* die : dice_) die->stopAllActions();
    hud_.setTakesTouches(true);
    if (hud_.mapLayer) hud_.mapLayer->removeNullMenu();
}

void HudDicePanel::shakeDiceCallBack(eng::Dictionary* reply) {
    if (!reply || reply->empty()) {
        restoreAfterFailedThrow();
        return;
    }
    // Any reply with content ends the serial, even a refusal, so the next throw gets a new one. An
    // empty reply returned above and keeps it, so a repeated throw is sent under the same serial.
    shakeNo_int = 0;
    UserInfo* player = UserInfo::shareSingleton();
    player->xjzUseTimes = 0;
    player->dfzUseTimes = 0;
    if (reply->intForKey("res") == 1) {
        restoreAfterFailedThrow();
        listener()->addPopBox(reply->stringForKey("message"));
        return;
    }
    if (!hud_.mapLayer) {
        eng::log("骰子回复: 没有地图, 不走");
        restoreAfterFailedThrow();
        return;
    }
    for (const int step : kTutorialRollSteps) {
        if (newbieLayoutId_int == step && hud_.mapLayer->newbieLayer)
            listener()->links.tutorialHide(hud_.mapLayer->newbieLayer);
    }
    eng::Array* steps = nullptr;
    takeOverWalkReply(reply, &steps);
    const DiceFaces faces = WalkPlan::faces(reply->get<eng::Array>("randoms"));
    for (eng::Sprite* die : dice_) die->stopAllActions();
    // Without a face to show, the walk still takes the steps the server gave.
    const int total = faces.d1 > 0 ? faces.total() : static_cast<int>(steps->count());
    // Both counts must be set before createDiceOnMap: with no face to show it calls stopDiceAction
    // at once, which writes stepsShown to the label and starts the walk.
    hud_.mapLayer->remainingSteps = total;
    hud_.mapLayer->stepsShown = total;
    // The faces are shown in the order die 1, 2, 3, and die 1 alone carries the steps on to the
    // walk.
    createDiceOnMap(steps, faces.d1, faces.d2, faces.d3);
    hud_.vigour().deductOneVigor();
    hud_.mapLayer->takeOverArrival(reply, false);
}

// The walk's part of a dice or direction reply: the facing at the end, the steps, the
// boundary stones passed and their copper, the boots' pending crossroads.
void HudDicePanel::takeOverWalkReply(eng::Dictionary* reply, eng::Array** steps) {
    // Both callers have checked that there is a map before they come here.
    hud_.mapLayer->arrivalDirection = reply->intForKey("direction");
    const std::vector<WalkStep> walk =
        WalkPlan::fromReply(reply->get<eng::Array>("dirs"), reply->get<eng::Array>("poss"));
    // The stones of the last walk are dropped, and each new one is kept as a small dictionary
    // holding its step under "time", which scheduleStoneCopper reads.
    bonusSteps_->removeAllObjects();
    for (const int time : WalkPlan::boundaryStoneSteps(walk)) {
        eng::Dictionary* stone = eng::Dictionary::create();
        stone->setDouble(time, "time");
        bonusSteps_->addObject(stone);
    }
    // An absent "mbxRemainForcross" leaves the old crossroads value as it was, whereas an absent
    // "boundCopper" resets the copper to 0, so one walk's bonus is not paid again on the next.
    if (reply->hasKey("mbxRemainForcross")) mbxIntersectionSelectDirection_int = reply->intForKey("mbxRemainForcross");
    bonusCopper_ = reply->hasKey("boundCopper") ? reply->intForKey("boundCopper") : 0;
    *steps = WalkPlan::toStepArray(walk);
}

// ---- The roll ----

void HudDicePanel::createDiceOnMap(eng::Array* steps, int d1, int d2, int d3) {
    if (d1 <= 0) {
        stopDiceAction(steps);
        return;
    }
    const int faces[3] = {d1, d2, d3};
    for (int die = 0; die < 3; ++die) {
        // Stops at the first missing face: 4, 2, 0 rolls two dice, and 4, 0, 3 would roll one.
        // Rows are numbered from 1, so each die lands on a line of its own.
        if (faces[die] <= 0) break;
        rollDie(faces[die], die + 1, die == 0, steps);
    }
}

void HudDicePanel::rollDie(int face, int row, bool endsRoll, eng::Array* steps) {
    const eng::Point at = landingPoint(row, static_cast<int>(lrand48() % kLandingPoints));
    // Side 1 leaves the die as drawn with dust to its left; side 2 flips it with dust to its
    // right.
    const int side = static_cast<int>(lrand48() % 2) + 1;

    std::vector<std::string> dust;
    for (int k = 1; k <= kDustFrameCount; ++k) dust.push_back(frameName(kDustFrames, k));
    eng::Sprite* cloud = eng::Sprite::create();
    cloud->setPosition(at + eng::Point(side == 1 ? -kDustFromDie.x : kDustFromDie.x, kDustFromDie.y));
    rollLayer_->addChild(cloud);
    // The dust plays from 0.4 s to 0.9 s after the start, then hides; it is removed with the dice
    // when the roll ends.
    cloud->runAction(eng::Sequence::create(eng::DelayTime::create(kDustDelay),
                                           animationOfFiles(dust, kDustFrameRect, kDustFrameSeconds),
                                           eng::Hide::create()));

    eng::Sprite* die = eng::Sprite::create();
    die->setPosition(at);
    die->setFlipX(side == 2);
    rollLayer_->addChild(die);
    // Dice 2 and 3 repeat their roll until stopDiceAction removes them, so they need no end of
    // their own. Only one die may end the roll, or the walk would start more than once.
    if (!endsRoll) {
        die->runAction(eng::RepeatForever::create(eng::Sequence::create(
            diceAnimateCreate(face, 1, kRollFrames, kRollFrameSeconds), eng::DelayTime::create(kRollPause))));
        return;
    }
    // Die 1 starts the walk when it has rolled; the step list stays held until then.
    eng::RefPtr<eng::Array> held(steps);
    // The callback goes through a weak reference, so if the HUD is gone by then, nothing of the
    // panel is touched.
    eng::WeakRef<MainInterface> hud(&hud_);
    // 11 frames of 0.08 s and a 1 s pause: the walk starts about 1.88 s after the roll.
    die->runAction(eng::Sequence::create(diceAnimateCreate(face, 1, kRollFrames, kRollFrameSeconds),
                                         eng::DelayTime::create(kRollPause), eng::CallFunc::create([this, hud, held] {
                                             if (hud.get()) stopDiceAction(held.get());
                                         })));
}

// The first two numbers name the folder: face 4 with b = 1 reads "WorldUI/DicePic/4_1/1.png" and
// onwards up to count.
eng::Animate* HudDicePanel::diceAnimateCreate(int a, int b, int count, float delay) const {
    std::vector<std::string> files;
    for (int k = 1; k <= count; ++k) files.push_back(frameName(kDieFrames, a, b, k));
    return animationOfFiles(files, kDieFrameRect, delay);
}

void HudDicePanel::stopDiceAction(eng::Array* steps) {
    // Takes its own hold on the steps before the layer is cleared: clearing removes die 1, whose
    // callback may hold the last other reference to them.
    eng::RefPtr<eng::Array> held(steps);
    rollLayer_->removeAllChildren();
    // Puts the faded dice back in the box before touches return, so the next press finds it
    // complete.
    updateDiceNum();
    eng::log("stop");
    hud_.setTakesTouches(true);
    if (!hud_.mapLayer) return;
    hud_.mapLayer->stepLabel->setString(std::to_string(hud_.mapLayer->stepsShown));
    hud_.mapLayer->playerMove(held.get());
    scheduleStoneCopper();
}

// Each boundary stone pays its share at its own step, by a one-shot of its own: the scheduler
// keeps one timer per key, so stones sharing a key would pay only once.
void HudDicePanel::scheduleStoneCopper() {
    // The delay is the stone's step times the seconds per step. The counter behind the key is
    // never reset, so payments of an earlier walk that are still waiting are not replaced either.
    for (const auto& object : *bonusSteps_) {
        const auto* stone = dynamic_cast<const eng::Dictionary*>(object.get());
        if (!stone) continue;
        const std::string key = "HudDicePanel::boundAddCopper#" + std::to_string(++stonePaymentsScheduled_);
        hud_.scheduleOnce(key, [this](float) { boundAddCopper(); },
                     static_cast<float>(stone->intForKey("time")) * WalkPlan::kStoneSecondsPerStep);
    }
}

void HudDicePanel::boundAddCopper() {
    // The share is worked out when the payment falls due, from the copper and the stone count of
    // the latest walk reply; a share of 0 is not reported.
    const int share = WalkPlan::stoneShare(bonusCopper_, static_cast<int>(bonusSteps_->count()));
    if (share != 0) listener()->gainCopper(share);
}

// ---- The walk after the boots' crossroads ----

void HudDicePanel::manBuXueResidueStep(eng::Dictionary* reply) {
    if (!reply || !hud_.mapLayer) return;
    eng::Array* steps = nullptr;
    // Shares the reply handling with a normal throw but rolls no dice and leaves the step counts
    // alone: the walk goes on straight from the reply.
    takeOverWalkReply(reply, &steps);
    eng::log("-------------------------------");
    for (const WalkStep& step : WalkPlan::fromStepArray(steps)) eng::log("dir %d pos %d", step.dir, step.pos);
    eng::log("-------------------------------");
    selectManBuXieDirLater(steps);
    hud_.mapLayer->takeOverArrival(reply, false);
}

void HudDicePanel::selectManBuXieDirLater(eng::Array* steps) {
    // Held for the whole call, as in stopDiceAction, but there is no roll to clear and the step
    // label is not rewritten.
    eng::RefPtr<eng::Array> held(steps);
    for (eng::Sprite* die : dice_) die->stopAllActions();
    eng::log("stop");
    hud_.setTakesTouches(true);
    if (!hud_.mapLayer) return;
    hud_.mapLayer->playerMove(held.get());
    scheduleStoneCopper();
}

// ---- Roll slow-down ----

void HudDicePanel::timerCallbackFunction() {
    // From 1.0 the speed falls by 0.05 a tick and reaches 0.3 after about 14 ticks; then the timer
    // ends and the speed is set back for the next roll.
    rollSpeed_ -= kRollSlowDownStep;
    // A count outside 1 to 3 is brought into that range, and the loop also stops at the end of the
    // array, so fewer actions than dice do no harm.
    const std::size_t dice = static_cast<std::size_t>(selectDice_int < 1 ? 1 : selectDice_int > 3 ? 3 : selectDice_int);
    for (std::size_t i = 0; i < dice && i < rollSpeedActions_->count(); ++i) {
        if (auto* speed = rollSpeedActions_->at<eng::Speed>(i)) speed->setSpeed(rollSpeed_);
    }
    if (rollSpeed_ <= kRollSlowest) {
        eng::log("!!!!!!!!!!!!");
        hud_.unschedule(kRollSlowDownTimer);
        rollSpeed_ = 1.0f;
    }
}

// ---- The dice count ----

void HudDicePanel::updateDiceNum() {
    // Undoes the shrinking of fadeDiceOut even when the count matches no layout; in that case the
    // rest stays as it was.
    for (eng::Sprite* die : dice_) die->setScale(1.0f);
    const DiceLayout* chosen = nullptr;
    for (const DiceLayout& layout : kDiceLayouts) {
        if (layout.count == selectDice_int) chosen = &layout;
    }
    if (!chosen) return;
    const bool one = chosen->count == 1;
    for (int i = 0; i < 3; ++i) {
        const bool shown = i < chosen->count;
        eng::Sprite* die = dice_[i];
        eng::Sprite* shade = shades_[i];
        die->setVisible(shown);
        shade->setVisible(shown);
        if (!shown) continue;
        die->setOpacity(255);
        die->setPosition(boxCentre_ + chosen->dieFromCentre[i]);
        // The shade is placed from the die's new position, so it must come after the line that
        // moves the die. With two dice, die 1 is 30 left of the centre and its shade is 10 below
        // that.
        shade->setPosition(die->getPosition() - eng::Point(0, chosen->shadeBelow));
    }
    // Die 1 and shade 1 change pictures with the count; the others keep theirs.
    setPicture(dice_[0], one ? kDieOne : kDieTwo, one ? kDieOneRect : kDieTwoRect);
    setPicture(shades_[0], one ? kShadeOne : kShadeTwo, one ? kShadeOneRect : kShadeTwoRect);
}

void HudDicePanel::showOnlyMarker(int count) {
    // A count outside 1 to 3 matches no marker and hides all three.
    for (int k = 1; k <= 3; ++k) markers_->getChildByTag(MainInterface::kDiceMarkerTag + k)->setVisible(k == count);
}

void HudDicePanel::settingVigour(int n) {
    showOnlyMarker(n);
    // Other values, such as 0, hide the markers but keep the chosen count, and the box is laid out
    // for that count again.
    if (n >= 1 && n <= 3) selectDice_int = n;
    updateDiceNum();
}

void HudDicePanel::selectDice(eng::Object* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item) return;
    const int tag = item->getTag();
    // A sender tagged 1 to 3 names the count directly. Any other sender steps to the next count,
    // which is allowed only while the map has two or three dice active.
    if (tag >= 1 && tag <= 3) {
        selectDice_int = tag;
        showOnlyMarker(tag);
    } else if (hud_.mapLayer && hud_.mapLayer->twoDiceActive) {
        item->setVisible(false);
        // Switches between 1 and 2. This case is tested before that of three dice, so it wins when
        // both are active.
        selectDice_int = selectDice_int == 1 ? 2 : 1;
        showOnlyMarker(selectDice_int);
    } else if (hud_.mapLayer && hud_.mapLayer->threeDiceActive) {
        item->setVisible(false);
        // Goes round 1, 2, 3 and back to 1: 3 % 3 + 1 = 1.
        selectDice_int = selectDice_int % 3 + 1;
        showOnlyMarker(selectDice_int);
    }
    // Runs even when no case applied, which then lays out the unchanged count once more.
    updateDiceNum();
}
