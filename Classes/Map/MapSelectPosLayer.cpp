/*
 * Turns a tap on the board into a confirmed teleport request. A touch start is converted to board
 * coordinates and resolved to a square, which is kept in chosen_ and marked; a drag cancels the
 * choice, and a clean lift opens the question whose OK sends chosen_ with the treasure id in
 * usingPropId_int. The dragged_ flag carries the outcome from one touch handler to the next, so
 * each new touch resets it first.
 */
#include "Map/MapSelectPosLayer.h"

#include <string>
#include <vector>

#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RequestParam.h"
#include "Frame/SceneCode.h"
#include "Frame/UserInfo.h"
#include "Map/BoardGeometry.h"
#include "Map/TeleportTarget.h"
#include "Other/WarnBox.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Sprite.h"
#include "engine/core/Touch.h"
#include "engine/platform/Animation.h"
#include "engine/platform/SpriteFrameCache.h"

namespace {

// The marker blinks through four frames of 0.2 s, 35 right of and 45 above the square's point.
const char* const kMarkerFrame = "transferGrid%d.png";
constexpr int kMarkerFrames = 4;
constexpr float kMarkerFrameSeconds = 0.2f;
const eng::Point kMarkerFromSquare{35, 45};
// The picker draws above the board's nodes of the marker's row.
constexpr int kAboveRow = 30;

std::string frameName(int k) {
    char name[32];
    std::snprintf(name, sizeof name, kMarkerFrame, k);
    return name;
}
}  // namespace

MapSelectPosLayer* MapSelectPosLayer::create() {
    auto* picker = new MapSelectPosLayer();
    if (!picker->init()) {
        delete picker;
        return nullptr;
    }
    picker->autorelease();
    return picker;
}

bool MapSelectPosLayer::init() {
    if (!eng::Layer::init()) return false;
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::instance();
    std::vector<eng::SpriteFrame*> frames;
    for (int k = 1; k <= kMarkerFrames; ++k) {
        // Frames missing from the cache are skipped, and with none at all an empty sprite is made
        // below. The touch handlers can therefore use marker_ without a null check.
        if (eng::SpriteFrame* frame = cache.spriteFrameByName(frameName(k))) frames.push_back(frame);
    }
    marker_ = frames.empty() ? eng::Sprite::create() : eng::Sprite::createWithSpriteFrame(frames.front());
    if (!frames.empty()) {
        marker_->runAction(
            eng::RepeatForever::create(eng::Animate::create(eng::Animation::create(frames, kMarkerFrameSeconds))));
    }
    marker_->setVisible(false);
    marker_->setPosition(eng::Point(0, 0));
    addChild(marker_);
    setTouchEnabled(true);
    return true;
}

void MapSelectPosLayer::registerWithTouchDispatcher() {
    // Priority and swallowing are set before the base class registers the layer, so that the
    // registration uses them.
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    eng::Layer::registerWithTouchDispatcher();
}

int MapSelectPosLayer::posForTouch(const eng::Point& boardPoint) const {
    const UserInfo* info = UserInfo::shareSingleton();
    return TeleportTarget::choose(boardPoint, info->position, info->gods.get(), posGlobal_array.get());
}

eng::Point MapSelectPosLayer::roadPosTransformPoint(int position) { return BoardGeometry::roadPosTransformPoint(position); }

bool MapSelectPosLayer::onTouchBegan(eng::Touch* touch) {
    dragged_ = false;
    marker_->setVisible(false);
    const eng::Point content = getParent() ? getParent()->getPosition() : eng::Point(0, 0);
    // The parent is the scrolled board content, so subtracting its position turns the touch point
    // into a board point. With the content at x -200, a touch at x 100 means board x 300.
    chosen_ = posForTouch(touch->getLocation() - content);
    if (chosen_ == TeleportTarget::kGodStandsThere) {
        listener()->addPopBox(kGodThereText);
        // Marking the touch as dragged makes onTouchEnded return early, so no teleport question
        // follows the notice about the god.
        dragged_ = true;
        return true;
    }
    // Declining the touch here means that this layer takes no part in a gesture that starts off
    // the road.
    if (chosen_ == TeleportTarget::kNone) return false;
    marker_->setPosition(roadPosTransformPoint(chosen_) + kMarkerFromSquare);
    marker_->setVisible(true);
    if (getParent()) {
        // A lower marker gets a higher z order, so the whole picker moves to the depth of the
        // chosen row, plus 30 to stay above that row's nodes.
        getParent()->reorderChild(this, static_cast<int>(BoardGeometry::kBoardTop - marker_->getPositionY()) + kAboveRow);
    }
    return true;
}

void MapSelectPosLayer::onTouchMoved(eng::Touch* touch) {
    if (!TeleportTarget::isDrag(touch->getStartLocation(), touch->getLocation())) return;
    dragged_ = true;
    marker_->setVisible(false);
}

void MapSelectPosLayer::onTouchEnded(eng::Touch*) {
    if (dragged_) return;
    listener()->addWarnBox(kConfirmText, eng::bindWeak(this, &MapSelectPosLayer::transferToPos));
}

void MapSelectPosLayer::transferToPos(eng::Object* sender) {
    eng::KeepAlive alive(this);
    currentScene_int = SceneCode::kBoardMap;
    RequestParam params;
    params.addParam("proId", std::to_string(useingPropId_int));
    // The square is read from chosen_ when OK is pressed, not stored with the question, so chosen_
    // must stay unchanged while the box is open.
    params.addParam("pos", std::to_string(chosen_));
    listener()->sendRequest(serverUrl_str + kUseTreasureTag, kUseTreasureTag, true, params.toString("&"));
    WarnBox::closeHolding(sender);
}
