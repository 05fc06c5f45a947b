// The dice throw: the checks, the request, the reply (steps, boundary stones, faces, arrival),
// the roll of the dice across the screen and the start of the walk; the walk continued after
// the walking boots' crossroads choice; one vigour point taken per throw.
#include <cinttypes>
#include <cstdlib>
#include <string>
#include <vector>

#include "Frame/BarPercent.h"
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Frame/RuleFormulas.h"
#include "Frame/UserInfo.h"
#include "Map/MainInterface.h"
#include "Map/MainMapLayer.h"
#include "Map/WalkPlan.h"
#include "Other/MyScrollView.h"
#include "Other/TreasureIds.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Animation.h"
#include "engine/platform/SpriteFrame.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/ProgressTimer.h"

namespace {
MyListener* listener() { return MyListener::sharedListener(); }

const char* const kShakeDiceTag = "gu!shakeDice";

// Placement treasures that must be finished before a throw, and what the box says.
struct PendingPlacement {
    int treasure;
    const char* text;
};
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
const eng::Point kDustFromDie{80, -90};
constexpr int kLandingPoints = 6;

// Tutorial steps at which the overlay gives way to the roll.
constexpr int kTutorialRollSteps[] = {2, 5, 28, 30, 37, 371};

const char* const kRollSlowDownTimer = "MainInterface::timerCallbackFunction";
constexpr float kRollSlowDownStep = 0.05f;
constexpr float kRollSlowest = 0.3f;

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

// ---- The throw ----

void MainInterface::shakeDice(eng::Object*) {
    if (isAction_bool) return;
    for (const PendingPlacement& pending : kPendingPlacements) {
        if (useingPropId_int == pending.treasure) {
            listener()->addPopBox(pending.text);
            return;
        }
    }
    UserInfo* player = UserInfo::shareSingleton();
    if (player->dices < 1) {
        listener()->addWarnBox(kNoVigourQuestion, eng::bindWeak(this, &MainInterface::selectAddVigour));
        return;
    }
    if (mapLayer) {
        mapLayer->addNullMenu();
        const eng::Size window = eng::Director::instance().winSize();
        const eng::Point at = mapLayer->player->getPosition();
        mapLayer->scrollView->setContentOffsetInDuration(
            eng::Point(-(at.x - window.width / 2), -(at.y - window.height / 2)), kCentreSeconds);
    }
    setTakesTouches(false);
    fadeDiceOut();
    // The dice-choosing treasure sends its own request; its reply comes back here.
    if (useingPropId_int == TreasureId::kDiceChoosing) return;

    RequestParam params;
    const std::string diceNum = std::to_string(selectDice_int);
    params.addParam("diceNum", diceNum);
    eng::log("%s", diceNum.c_str());
    // A throw repeated after a lost reply carries the serial of the first one.
    if (shakeNo_int == 0) shakeNo_int = player->serverTime;
    char serial[32];
    std::snprintf(serial, sizeof serial, "%" PRId64, shakeNo_int);
    params.addParam("shakeNo", serial);
    listener()->registry.mainInterface = this;
    isGet_SBX_QL_bool = true;
    listener()->sendRequest(serverUrl_str + kShakeDiceTag, kShakeDiceTag, true, params.toString("&"));
}

void MainInterface::fadeDiceOut() {
    for (eng::Sprite* shade : diceShades) shade->setVisible(false);
    for (eng::Sprite* die : diceSprites) {
        die->runAction(eng::Spawn::create(eng::ScaleTo::create(kDiceLeaveSeconds, kDiceLeaveScale),
                                          eng::MoveBy::create(kDiceLeaveSeconds, kDiceLeaveBy),
                                          eng::FadeOut::create(kDiceLeaveSeconds)));
    }
}

// The dice stay faded out until the box is laid out again; the player may throw again.
void MainInterface::restoreAfterFailedThrow() {
    for (eng::Sprite* die : diceSprites) die->stopAllActions();
    setTakesTouches(true);
    if (mapLayer) mapLayer->removeNullMenu();
}

void MainInterface::shakeDiceCallBack(eng::Dictionary* reply) {
    if (!reply || reply->empty()) {
        restoreAfterFailedThrow();
        return;
    }
    shakeNo_int = 0;
    UserInfo* player = UserInfo::shareSingleton();
    player->xjzUseTimes = 0;
    player->dfzUseTimes = 0;
    if (reply->intForKey("res") == 1) {
        restoreAfterFailedThrow();
        listener()->addPopBox(reply->stringForKey("message"));
        return;
    }
    if (!mapLayer) {
        eng::log("骰子回复: 没有地图, 不走");
        restoreAfterFailedThrow();
        return;
    }
    for (const int step : kTutorialRollSteps) {
        if (newbieLayoutId_int == step && mapLayer->newbieLayer) listener()->links.tutorialHide(mapLayer->newbieLayer);
    }
    eng::Array* steps = nullptr;
    takeOverWalkReply(reply, &steps);
    const DiceFaces faces = WalkPlan::faces(reply->get<eng::Array>("randoms"));
    for (eng::Sprite* die : diceSprites) die->stopAllActions();
    // Without a face to show, the walk still takes the steps the server gave.
    const int total = faces.d1 > 0 ? faces.total() : static_cast<int>(steps->count());
    mapLayer->remainingSteps = total;
    mapLayer->stepsShown = total;
    createDiceOnMap(steps, faces.d1, faces.d2, faces.d3);
    deductOneVigor();
    mapLayer->takeOverArrival(reply, false);
}

// The walk's part of a dice or direction reply: the facing at the end, the steps, the
// boundary stones passed and their copper, the boots' pending crossroads.
void MainInterface::takeOverWalkReply(eng::Dictionary* reply, eng::Array** steps) {
    mapLayer->arrivalDirection = reply->intForKey("direction");
    const std::vector<WalkStep> walk =
        WalkPlan::fromReply(reply->get<eng::Array>("dirs"), reply->get<eng::Array>("poss"));
    bonusSteps->removeAllObjects();
    for (const int time : WalkPlan::boundaryStoneSteps(walk)) {
        eng::Dictionary* stone = eng::Dictionary::create();
        stone->setDouble(time, "time");
        bonusSteps->addObject(stone);
    }
    if (reply->hasKey("mbxRemainForcross")) mbxIntersectionSelectDirection_int = reply->intForKey("mbxRemainForcross");
    bonusCopper = reply->hasKey("boundCopper") ? reply->intForKey("boundCopper") : 0;
    *steps = WalkPlan::toStepArray(walk);
}

// ---- The roll ----

void MainInterface::createDiceOnMap(eng::Array* steps, int d1, int d2, int d3) {
    if (d1 <= 0) {
        stopDiceAction(steps);
        return;
    }
    const int faces[3] = {d1, d2, d3};
    for (int die = 0; die < 3; ++die) {
        if (faces[die] <= 0) break;
        rollDie(faces[die], die + 1, die == 0, steps);
    }
}

void MainInterface::rollDie(int face, int row, bool endsRoll, eng::Array* steps) {
    const eng::Point at = landingPoint(row, static_cast<int>(lrand48() % kLandingPoints));
    const int side = static_cast<int>(lrand48() % 2) + 1;

    std::vector<std::string> dust;
    for (int k = 1; k <= kDustFrameCount; ++k) dust.push_back(frameName(kDustFrames, k));
    eng::Sprite* cloud = eng::Sprite::create();
    cloud->setPosition(at + eng::Point(side == 1 ? -kDustFromDie.x : kDustFromDie.x, kDustFromDie.y));
    diceLayer->addChild(cloud);
    cloud->runAction(eng::Sequence::create(eng::DelayTime::create(kDustDelay),
                                           animationOfFiles(dust, kDustFrameRect, kDustFrameSeconds),
                                           eng::Hide::create()));

    eng::Sprite* die = eng::Sprite::create();
    die->setPosition(at);
    die->setFlipX(side == 2);
    diceLayer->addChild(die);
    if (!endsRoll) {
        die->runAction(eng::RepeatForever::create(eng::Sequence::create(
            diceAnimateCreate(face, 1, kRollFrames, kRollFrameSeconds), eng::DelayTime::create(kRollPause))));
        return;
    }
    // Die 1 starts the walk when it has rolled; the step list stays held until then.
    eng::RefPtr<eng::Array> held(steps);
    eng::WeakRef<MainInterface> self(this);
    die->runAction(eng::Sequence::create(diceAnimateCreate(face, 1, kRollFrames, kRollFrameSeconds),
                                         eng::DelayTime::create(kRollPause), eng::CallFunc::create([self, held] {
                                             if (MainInterface* hud = self.get()) hud->stopDiceAction(held.get());
                                         })));
}

eng::Animate* MainInterface::diceAnimateCreate(int a, int b, int count, float delay) const {
    std::vector<std::string> files;
    for (int k = 1; k <= count; ++k) files.push_back(frameName(kDieFrames, a, b, k));
    return animationOfFiles(files, kDieFrameRect, delay);
}

void MainInterface::stopDiceAction(eng::Array* steps) {
    eng::RefPtr<eng::Array> held(steps);
    diceLayer->removeAllChildren();
    updateDiceNum();
    eng::log("stop");
    setTakesTouches(true);
    if (!mapLayer) return;
    mapLayer->stepLabel->setString(std::to_string(mapLayer->stepsShown));
    mapLayer->playerMove(held.get());
    scheduleStoneCopper();
}

// Each boundary stone pays its share at its own step, by a one-shot of its own: the scheduler
// keeps one timer per key, so stones sharing a key would pay only once.
void MainInterface::scheduleStoneCopper() {
    for (const auto& object : *bonusSteps) {
        const auto* stone = dynamic_cast<const eng::Dictionary*>(object.get());
        if (!stone) continue;
        const std::string key = "MainInterface::boundAddCopper#" + std::to_string(++stonePaymentsScheduled_);
        scheduleOnce(key, [this](float dt) { boundAddCopper(dt); },
                     static_cast<float>(stone->intForKey("time")) * WalkPlan::kStoneSecondsPerStep);
    }
}

void MainInterface::boundAddCopper(float) {
    const int share = WalkPlan::stoneShare(bonusCopper, static_cast<int>(bonusSteps->count()));
    if (share != 0) listener()->gainCopper(share);
}

// ---- The walk after the boots' crossroads ----

void MainInterface::manBuXueResidueStep(eng::Dictionary* reply) {
    if (!reply || !mapLayer) return;
    eng::Array* steps = nullptr;
    takeOverWalkReply(reply, &steps);
    eng::log("-------------------------------");
    for (const WalkStep& step : WalkPlan::fromStepArray(steps)) eng::log("dir %d pos %d", step.dir, step.pos);
    eng::log("-------------------------------");
    selectManBuXieDirLater(steps);
    mapLayer->takeOverArrival(reply, false);
}

void MainInterface::selectManBuXieDirLater(eng::Array* steps) {
    eng::RefPtr<eng::Array> held(steps);
    for (eng::Sprite* die : diceSprites) die->stopAllActions();
    eng::log("stop");
    setTakesTouches(true);
    if (!mapLayer) return;
    mapLayer->playerMove(held.get());
    scheduleStoneCopper();
}

// ---- Vigour ----

void MainInterface::deductOneVigor() {
    UserInfo* player = UserInfo::shareSingleton();
    player->dices -= 1;
    showVigour(player->dices + 1, player->dices < backVigorCaps(player->level));
}

// The label follows the vigour; the bar, when asked, moves from `before` to it in 0.1 s.
void MainInterface::showVigour(int before, bool moveBar) {
    const UserInfo* player = UserInfo::shareSingleton();
    const int cap = backVigorCaps(player->level);
    vigourText = std::to_string(player->dices) + "/" + std::to_string(cap);
    vigourLabel->setString(vigourText);
    if (moveBar) {
        vigourBar->runAction(
            eng::ProgressFromTo::create(0.1f, BarPercent::of(before, cap), BarPercent::of(player->dices, cap)));
    }
}

// ---- Roll slow-down ----

void MainInterface::timerCallbackFunction(float) {
    rollSpeed -= kRollSlowDownStep;
    const std::size_t dice = static_cast<std::size_t>(selectDice_int < 1 ? 1 : selectDice_int > 3 ? 3 : selectDice_int);
    for (std::size_t i = 0; i < dice && i < rollSpeedActions->count(); ++i) {
        if (auto* speed = rollSpeedActions->at<eng::Speed>(i)) speed->setSpeed(rollSpeed);
    }
    if (rollSpeed <= kRollSlowest) {
        eng::log("!!!!!!!!!!!!");
        unschedule(kRollSlowDownTimer);
        rollSpeed = 1.0f;
    }
}

void MainInterface::timerCallbackFunction(eng::Object*) { timerCallbackFunction(0.0f); }
