/*
 * Moves the player's piece over the board, settles its arrival on a square and asks for the way on
 * at a crossroads. playerMove turns the steps into a chain of timed actions that ends in
 * playerMoveOver, while two timers follow the piece and count the steps down for as long as
 * isAction_bool holds. playerMoveOver either opens the direction chooser and stops there, or goes
 * on to the idle pose, the god and the square's event. That last part reads attachGod_ and the
 * map's arrivalEvent, so eventDic or takeOverArrival must fill them before the walk ends.
 */
#include "Map/BoardWalkPanel.h"

#include <string>
#include <vector>

#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/RequestParam.h"
#include "Frame/UserInfo.h"
#include "Map/BoardGeometry.h"
#include "Map/BoardGodsPanel.h"
#include "Map/DirectionChooser.h"
#include "Map/HudDicePanel.h"
#include "Map/MainInterface.h"
#include "Map/MainMapLayer.h"
#include "Map/SquareEventsPanel.h"
#include "Map/WalkPlan.h"
#include "Other/Layout.h"
#include "Other/MyScrollView.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Animation.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"

namespace {

// Serves both as the path after the server's address and as the request's tag.
const char* const kChooseDirectionTag = "gu!chooseDirection";
const char* const kFollowTimer = "MainMapLayer::actionTimer";
const char* const kCountDownTimer = "MainMapLayer::diceQtyLabel";
const char* const kStepTreasureIconTimer = "MainMapLayer::refreshUseingProp#";

// The piece walks 0.4 s a step, eight frames of 0.05 s; it idles eight frames of 0.2 s.
constexpr int kWalkFrames = 8;
constexpr float kWalkFrameSeconds = 0.05f;
constexpr float kIdleFrameSeconds = 0.2f;
const char* const kMaleWalk = "go%d%d.png";
const char* const kFemaleWalk = "Ggo%d%d.png";
const char* const kMaleIdle = "wait%d%d.png";
const char* const kFemaleIdle = "Gwait%d%d.png";
// God first, then facing. godPictureFacing turns directions 1 to 4 into 1 or 4, so god 3 walking
// in direction 2 asks for God3D1.png.
const char* const kGodAtSide = "God%dD%d.png";
const char* const kNoGod = "GodNull.png";
const eng::Point kStepLabelFromPlayer{36, 170};
constexpr float kStepLabelPop = 1.8f;
constexpr float kStepLabelShrinkSeconds = 1.0f;

constexpr int kChestGodId = 510;
constexpr int kTutorialGodStep = 12;
constexpr int kSpecialtyEvents[] = {8, 12};
// The way the piece came by is counted too, so three ways leave at least two to choose from.
constexpr int kCrossroadsWays = 3;

// The boots' chooser: its banner high on the window, an arrow beside the piece for each way
// out but the way back.
enum ChooserRow { kChooserBannerRow, kChooserTextRow };
const std::vector<layout::Row> kChooserRows = {
    layout::framePicture("UsePropsBg.png", {320, 960 - 260}).inDesign(),
    layout::label("漫步靴使用中", "Arial", 30, {320, 960 - 260}).inDesign(),
};

// The attached god's picture beside the piece faces up for directions 1 and 2, down for 3 and 4.
int godPictureFacing(int direction) { return direction == 2 ? 1 : direction == 3 ? 4 : direction; }

// Collects frames 1 to 8 of one direction. A frame the cache does not have is skipped, so the
// result can be shorter or empty, and callers test for empty before they animate it or take its
// first frame.
std::vector<eng::SpriteFrame*> figureFrames(const char* format, int direction, bool logNames) {
    std::vector<eng::SpriteFrame*> frames;
    for (int k = 1; k <= kWalkFrames; ++k) {
        const std::string name = numberedName(format, direction, k);
        if (logNames) eng::log("角色图片名－－－－－－－》%s", name.c_str());
        if (eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().spriteFrameByName(name)) frames.push_back(frame);
    }
    return frames;
}

}  // namespace

// attachGod_ is emptied and refilled from here on, so an empty dictionary, not null, means that no
// god is offered.
BoardWalkPanel::BoardWalkPanel(MainMapLayer& map) : map_(map), attachGod_(eng::Dictionary::create()) {}

// A button's callback that reaches this panel while its map lives.
eng::MenuItem::Callback BoardWalkPanel::onMap(void (BoardWalkPanel::*step)(eng::Object*)) {
    // The callback holds the map weakly and finds the panel through it, so a popup's button
    // pressed after the map has gone does nothing.
    eng::WeakRef<MainMapLayer> map(&map_);
    return [map, step](eng::Object* sender) {
        if (MainMapLayer* shown = map.get()) (shown->walk().*step)(sender);
    };
}

// ---- The walk ----

void BoardWalkPanel::playerMove(eng::Array* stepArray) {
    eng::RefPtr<eng::Array> held(stepArray);
    const std::vector<WalkStep> steps = WalkPlan::fromStepArray(stepArray);
    const int n = static_cast<int>(steps.size());
    // The whole walk is taken off at its start, not step by step. With 6 steps left and a
    // crossroads after 4, the chooser later finds 2 here.
    map_.remainingSteps -= n;
    UserInfo* info = UserInfo::shareSingleton();
    if (map_.stepTreasureActive) {
        int before = 0;
        if (!WalkPlan::walkStepTreasure(info->usedTreasures.get(), n, &before)) {
            // Its icon goes when the piece passes the treasure's last step.
            map_.stepTreasureActive = false;
            // The running number gives every payment its own timer key, so a new timer cannot
            // collide with one still waiting under the same prefix.
            const std::string key = kStepTreasureIconTimer + std::to_string(++stepTreasurePayments_);
            // The delay ends as the piece sets out on step number before: with 4 and 0.4 s a step,
            // the icons are refreshed after 1.2 s.
            map_.scheduleOnce(key, [this](float) { map_.refreshUseingProp(0); },
                         static_cast<float>(before - 1) * WalkPlan::kSecondsPerStep);
        }
    }
    map_.infoLabel->setString("");
    // Without steps the arrival runs at once, on the square where the piece already stands, and
    // neither the timers nor isAction_bool are touched.
    if (steps.empty()) {
        eng::log("没有步子可走");
        playerMoveOver();
        return;
    }
    // The position is the final square from the start of the walk, while the direction keeps its
    // old value until playerMoveOver sets it.
    info->position = steps.back().pos;

    const char* walk = info->sex == 1 ? kMaleWalk : kFemaleWalk;
    eng::WeakRef<MainMapLayer> self(&map_);
    std::vector<eng::FiniteTimeAction*> chain;
    for (const WalkRun& run : WalkPlan::runs(steps)) {
        // A run is one straight move: 3 steps take 1.2 s, matched by three rounds of the eight
        // frames at 0.05 s.
        const float seconds = static_cast<float>(run.steps) * WalkPlan::kSecondsPerStep;
        std::vector<eng::FiniteTimeAction*> together = {
            eng::MoveTo::create(seconds, BoardGeometry::playerPoint(run.endPos))};
        const std::vector<eng::SpriteFrame*> frames = figureFrames(walk, run.dir, false);
        if (!frames.empty()) {
            together.push_back(eng::Repeat::create(
                eng::Animate::create(eng::Animation::create(frames, kWalkFrameSeconds)), static_cast<unsigned>(run.steps)));
        }
        const int direction = run.dir;
        // Spawned beside the move, this turns the god as the run begins. godDirSet takes an
        // object, hence the wrapped integer.
        together.push_back(eng::CallFunc::create([self, direction] {
            if (MainMapLayer* map = self.get()) {
                eng::RefPtr<eng::Integer> facing(eng::Integer::create(direction));
                map->godDirSet(facing.get());
            }
        }));
        chain.push_back(eng::Spawn::create(together));
    }
    // Capturing held keeps the step array alive until the walk is over; the map is held weakly and
    // may be gone by then.
    chain.push_back(eng::CallFunc::create([self, held] {
        if (MainMapLayer* map = self.get()) map->playerMoveOver();
    }));

    // The idle animation repeats forever and would fight the walk over the piece's picture if it
    // were not stopped first.
    map_.player->stopAllActions();
    // Must be set before the timers start, because both unschedule themselves when they find it
    // false.
    isAction_bool = true;
    // actionTimer sets the scroll offset on every tick, so dragging would work against it. Touch
    // comes back in playerMoveOver, but not while the crossroads chooser is open, whose arrows are
    // placed for the present offset.
    map_.scrollView->setTouchEnabled(false);
    map_.player->runAction(eng::Sequence::create(chain));
    // An interval of 0 runs the timer every frame.
    map_.schedule(kFollowTimer, [this](float dt) { actionTimer(dt); }, 0);
    map_.schedule(kCountDownTimer, [this](float dt) { diceQtyLabel(dt); }, WalkPlan::kSecondsPerStep);
}

void BoardWalkPanel::actionTimer(float) {
    if (!isAction_bool) {
        map_.unschedule(kFollowTimer);
        return;
    }
    const eng::Size window = eng::Director::instance().winSize();
    const eng::Point at = map_.player->getPosition();
    // Centres the window on the piece: at (1000, 800) in a window of 640 by 960 the offset becomes
    // (-680, -320).
    map_.scrollView->setContentOffset(eng::Point(-(at.x - window.width / 2), -(at.y - window.height / 2)));
    // The height changes during the walk, so the drawing order has to follow it on every tick.
    map_.boardLayer->reorderChild(map_.player, BoardGeometry::zOrderForHeight(at.y));
    // Uses the facing of the current run, since the direction in UserInfo is still the one from
    // before the walk.
    map_.godSprite->setPosition(map_.gods().besidePlayer(godFacing_));
    map_.stepLabel->setPosition(at + kStepLabelFromPlayer);
}

void BoardWalkPanel::diceQtyLabel(float) {
    if (!isAction_bool) {
        map_.unschedule(kCountDownTimer);
        return;
    }
    // Counts before it shows: from 3 the label turns to 2, then 1. At 0 the text is left alone,
    // and playerMoveOver clears it.
    map_.stepsShown -= 1;
    if (map_.stepsShown < 1) return;
    map_.stepLabel->setString(std::to_string(map_.stepsShown));
    map_.stepLabel->stopAllActions();
    map_.stepLabel->setScale(kStepLabelPop);
    map_.stepLabel->runAction(eng::ScaleTo::create(kStepLabelShrinkSeconds, 1.0f));
}

// Takes a direction from 1 to 4 and ignores other values, keeping the last facing. The facing is
// stored even without a god, because actionTimer places the god's sprite by it.
void BoardWalkPanel::godDirSet(eng::Object* sender) {
    const int direction = eng::readInt(sender);
    if (direction < 1 || direction > 4) return;
    godFacing_ = direction;
    const int god = UserInfo::shareSingleton()->god;
    if (god != 0) map_.godSprite->setDisplayFrameWithName(numberedName(kGodAtSide, god, godPictureFacing(direction)));
}

// Puts the piece into its idle loop and the god beside it. Both follow the direction in UserInfo,
// so that must be set before the call.
void BoardWalkPanel::playerStop() {
    const UserInfo* info = UserInfo::shareSingleton();
    const std::vector<eng::SpriteFrame*> frames =
        figureFrames(info->sex == 1 ? kMaleIdle : kFemaleIdle, info->direction, true);
    map_.player->stopAllActions();
    if (!frames.empty()) {
        // Shows the first idle frame at once, so no walking frame stays on until the animation's
        // first update.
        map_.player->setDisplayFrame(frames.front());
        map_.player->runAction(
            eng::RepeatForever::create(eng::Animate::create(eng::Animation::create(frames, kIdleFrameSeconds))));
    }
    const std::string god =
        info->god != 0 ? numberedName(kGodAtSide, info->god, godPictureFacing(info->direction)) : std::string(kNoGod);
    // Without a god the empty picture replaces whatever the sprite showed before.
    map_.godSprite->setDisplayFrameWithName(god);
    map_.godSprite->setPosition(map_.gods().besidePlayer(info->direction));
}

// Ends a walk. It is reached from the action chain, directly when there are no steps, and from the
// crossroads reply when the piece goes no further.
void BoardWalkPanel::playerMoveOver() {
    map_.removeNullMenu();
    map_.player->stopAllActions();
    // Both timers see this on their next tick and unschedule themselves.
    isAction_bool = false;
    // The piece stands on its square: it overlaps by its height there.
    map_.boardLayer->reorderChild(map_.player, BoardGeometry::zOrderForHeight(map_.player->getPositionY()));
    UserInfo* info = UserInfo::shareSingleton();
    // The boots stop at a crossroads until the player has chosen the way on.
    if (manBuXueStatus_int == 1 && mbxIntersectionSelectDirection_int == 1 &&
        static_cast<int>(DirectionChooser::waysOf(info->position).size()) >= kCrossroadsWays) {
        // Returning here puts off the god's step count, the touch, the idle pose and the event.
        // The server's reply either walks on or clears mbxIntersectionSelectDirection_int and
        // calls this method again, which then passes this check.
        manBuXueSelectDirLayer();
        return;
    }
    // Counts one for each finished walk, however many squares it covered; a stop at the chooser
    // does not count.
    if (info->godRemainStep > 0) --info->godRemainStep;
    map_.scrollView->setTouchEnabled(true);
    // Has to come before playerStop, which picks its pictures by this direction.
    info->direction = map_.arrivalDirection;
    playerStop();
    // Only an attached god can have used up its steps; a step count of 0 without one (as a
    // login may give) must not bid a god farewell.
    if (info->godRemainStep == 0 && info->god != 0) {
        // The farewell comes first, and its button carries on with eventAndGod.
        listener()->farewellGod(onMap(&BoardWalkPanel::eventAndGod));
    } else {
        eventAndGod(nullptr);
    }
    map_.stepLabel->setString("");
    if (WalkPlan::countDownDiceTreasure(info->usedTreasures.get(), isBuShu_bool, isGet_SBX_QL_bool)) {
        // Once the dice treasure has run out, the choice goes back to one die and the HUD's three
        // markers are hidden.
        selectDice_int = 1;
        if (MainInterface* headUp = map_.hud) {
            headUp->updateDiceNum();
            for (int k = 1; k <= 3; ++k) {
                if (eng::Node* marker = headUp->dice().markers()->getChildByTag(MainInterface::kDiceMarkerTag + k))
                    marker->setVisible(false);
            }
        }
        map_.refreshUseingProp(0);
    }
}

// ---- The arrival ----

void BoardWalkPanel::eventDic(eng::Dictionary* cityInfo, eng::Dictionary* offeredGod) {
    // Both stores are emptied before the copy, so a null argument leaves its store empty and
    // nothing of the last arrival survives. Neither argument may be one of the stores itself.
    map_.arrivalEvent->removeAllObjects();
    attachGod_->removeAllObjects();
    if (offeredGod) {
        for (const auto& entry : *offeredGod) attachGod_->setObject(entry.second.get(), entry.first);
    }
    if (cityInfo) {
        for (const auto& entry : *cityInfo) map_.arrivalEvent->setObject(entry.second.get(), entry.first);
    }
}

// Takes the arrival out of a reply and stores it through eventDic. Specialties from the tasks go
// along with events 8 and 12 alone; bound copper goes along if the caller asks for it.
void BoardWalkPanel::takeOverArrival(eng::Dictionary* reply, bool withBoundCopper) {
    eng::RefPtr<eng::Array> specialties(eng::Array::create());
    if (const eng::Array* tasks = reply->get<eng::Array>("taskIds")) {
        for (const auto& object : *tasks) {
            const auto* task = dynamic_cast<const eng::Dictionary*>(object.get());
            if (!task) continue;
            // Lists and single ids end up in one flat array: a task with specials 3 and 5 and
            // another with specialId 9 give 3, 5, 9.
            if (const eng::Array* specials = task->get<eng::Array>("specials")) specialties->addObjectsFromArray(specials);
            if (eng::Object* one = task->objectForKey("specialId")) specialties->addObject(one);
        }
    }
    eng::RefPtr<eng::Dictionary> cityInfo(reply->get<eng::Dictionary>("cityInfo"));
    if (cityInfo && !specialties->empty()) {
        const int event = cityInfo->intForKey("event");
        for (const int specialtyEvent : kSpecialtyEvents) {
            if (event == specialtyEvent) cityInfo->setObject(specialties.get(), "getTeChan");
        }
    }
    eng::Dictionary* offeredGod = reply->get<eng::Dictionary>("attachGod");
    if (withBoundCopper && reply->hasKey("boundCopper")) {
        // Without city info a dictionary is made for the copper alone, so the amount still reaches
        // arrivalEvent.
        if (!cityInfo) cityInfo.reset(eng::Dictionary::create());
        cityInfo->setObject(reply->objectForKey("boundCopper"), "boundCopper");
    }
    if (cityInfo || offeredGod) {
        eventDic(cityInfo.get(), offeredGod);
    } else {
        // A reply with neither part must still clear the stores, or the previous arrival would run
        // again.
        map_.arrivalEvent->removeAllObjects();
        attachGod_->removeAllObjects();
    }
}

// From a popup's button (the god or chest that arrived), the popup goes first.
void BoardWalkPanel::runSquareEvent(eng::Object* sender) {
    // Keeps the map alive to the end of the method, even if closing the popup or running the event
    // releases it.
    eng::KeepAlive alive(&map_);
    if (sender) map_.removeSendersPopup(sender);
    map_.squares().eventFired(nullptr);
}

// Decides what comes before the square's event: nothing, a chest, a farewell or a new god. It runs
// again from the farewell's button, with that button as sender, and goes past the farewell only
// once UserInfo's god is 0.
void BoardWalkPanel::eventAndGod(eng::Object* sender) {
    eng::KeepAlive alive(&map_);
    if (sender) map_.removeSendersPopup(sender);
    MyListener* l = listener();
    if (attachGod_->empty()) {
        runSquareEvent(nullptr);
        return;
    }
    // Tested before the attached god, so a chest does not send that god away.
    if (attachGod_->intForKey("godId") == kChestGodId) {
        l->gainGod(attachGod_.get(), true, onMap(&BoardWalkPanel::runSquareEvent));
        return;
    }
    if (UserInfo::shareSingleton()->god != 0) {
        l->farewellGod(onMap(&BoardWalkPanel::eventAndGod));
        return;
    }
    if (newbieLayoutId_int == kTutorialGodStep && map_.newbieLayer) {
        // The popup's button closes the popup, as the square's event would, and moves the
        // guide on.
        eng::WeakRef<eng::Node> overlay(map_.newbieLayer);
        // In this tutorial step the button leads to the guide, not to runSquareEvent. The overlay
        // is held weakly in case it has been removed meanwhile.
        l->gainGod(attachGod_.get(), true, [overlay](eng::Object* sender) {
            if (sender) MainMapLayer::removeSendersPopup(sender);
            if (eng::Node* shown = overlay.get()) listener()->links.tutorialNextLayout(shown);
        });
        return;
    }
    l->gainGod(attachGod_.get(), true, onMap(&BoardWalkPanel::runSquareEvent));
}

// ---- The walking boots' crossroads ----

void BoardWalkPanel::isUserManBuXie() {
    // Opens the chooser without a walk, for a piece already standing at a crossroads. Unlike
    // playerMoveOver it does not look at mbxIntersectionSelectDirection_int.
    if (manBuXueStatus_int == 1 &&
        static_cast<int>(DirectionChooser::waysOf(UserInfo::shareSingleton()->position).size()) >= kCrossroadsWays)
        manBuXueSelectDirLayer();
}

void BoardWalkPanel::manBuXueSelectDirLayer() {
    // One chooser at a time: a second call while it shows adds nothing.
    if (isDirectionChooserShown()) return;
    const UserInfo* info = UserInfo::shareSingleton();
    eng::Layer* chooser = eng::Layer::create();
    chooser->setPosition(eng::Point(0, 0));
    layout::place(chooser, kChooserRows);
    eng::Menu* menu = eng::Menu::create();
    menu->setPosition(eng::Point(0, 0));
    menu->setTouchPriority(0);
    // After a walk that stopped here UserInfo still has the old direction, so arrivalDirection
    // goes first; 0 there means that none is known.
    const int back = WalkPlan::opposite(map_.arrivalDirection != 0 ? map_.arrivalDirection : info->direction);
    // Turns the board position into a window position: (1000, 800) with offset (-680, -320) gives
    // (320, 480).
    const eng::Point piece = map_.player->getPosition() + map_.scrollView->getContentOffset();
    DirectionChooser::addArrows(menu, DirectionChooser::waysOf(info->position), back, piece,
                                eng::bindWeak(&map_, &MainMapLayer::manBuXueSelectDir));
    // Taps beside the arrows do nothing.
    eng::MenuItem* rest = eng::MenuItem::createWithSize(eng::Director::instance().winSize());
    rest->setAnchorPoint(eng::Point(0, 0));
    rest->setPosition(eng::Point(0, 0));
    menu->addChild(rest);
    chooser->addChild(menu);
    map_.addChild(chooser, MainMapLayer::kDirectionChooserZ, MainMapLayer::kDirectionChooserTag);
    directionChooser_ = eng::WeakRef<eng::Node>(chooser);

    // The countdown runs on its own timer, so the label is set afresh from the true remainder. It
    // stays enlarged, as no shrinking action follows.
    map_.stepsShown = map_.remainingSteps;
    map_.stepLabel->stopAllActions();
    if (map_.stepsShown >= 1) {
        map_.stepLabel->setString(std::to_string(map_.stepsShown));
        map_.stepLabel->setScale(kStepLabelPop);
    } else {
        map_.stepLabel->setString("");
    }
}

// Does nothing harmful when no chooser is shown, as the weak reference then gives null.
void BoardWalkPanel::removeDirectionChooser() {
    if (eng::Node* chooser = directionChooser_.get()) chooser->removeFromParent();
    directionChooser_ = eng::WeakRef<eng::Node>();
}

void BoardWalkPanel::manBuXueSelectDir(eng::Object* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item) return;
    // The arrow's tag is the direction. It is kept on the map because the reply's handler reads it
    // from there.
    map_.chosenDirection = item->getTag();
    RequestParam params;
    params.addParam("direction", std::to_string(map_.chosenDirection));
    listener()->registry.mainMapLayer = &map_;
    listener()->sendRequest(serverUrl_str + kChooseDirectionTag, kChooseDirectionTag, true, params.toString("&"));
}

// Handles the reply to the chosen direction. With "poss" the HUD takes the reply for the remaining
// steps; without it the walk is over and the arrival is settled here.
void BoardWalkPanel::useManBuXuePorpCallBack(eng::Dictionary* reply) {
    if (!reply) return;
    eng::KeepAlive alive(&map_);
    removeDirectionChooser();
    UserInfo* info = UserInfo::shareSingleton();
    info->direction = map_.chosenDirection;
    if (reply->hasKey("poss")) {
        isEventFired = false;
        if (MainInterface* headUp = map_.hud) headUp->manBuXueResidueStep(reply);
    } else {
        // Without this playerMoveOver would open the chooser again, since the piece still stands
        // at the crossroads.
        mbxIntersectionSelectDirection_int = 0;
        // playerMoveOver copies arrivalDirection into UserInfo, so an old value here would undo
        // the choice just made.
        map_.arrivalDirection = info->direction;
        // The arrival must be stored first, because playerMoveOver goes on to read it.
        takeOverArrival(reply, true);
        playerMoveOver();
    }
    isEventFired = true;
    map_.useManBuXueCallBack(nullptr);
}
