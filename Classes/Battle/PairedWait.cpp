// The matching box: countdown, cancel at zero, retry or close.
#include "Battle/PairedWait.h"

#include <string>
#include <vector>

#include "Frame/CheckedFormat.h"
#include "Frame/VelaSFSListener.h"
#include "Other/Layout.h"
#include "Other/ModalShape.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/LabelTTF.h"

namespace {
const eng::Color3B kBoxText{96, 49, 33};
const char* const kWaiting = "匹配对手，请稍后。。。";
// One full stop shorter than kWaiting; switching between the two each second makes the dots move.
const char* const kWaitingEven = "匹配对手，请稍后。。";
const char* const kFailed = "匹配失败，是否继续匹配？";
constexpr int kBoxZ = 9;
constexpr int kKnifeFrames = 4;
constexpr float kKnifeFrameSeconds = 0.15f;
constexpr int kButtonPriority = -305;
constexpr int kBlockerPriority = -303;

// The order must match the rows built in boxRows, since initWithType fetches each placed node by
// these values.
enum BoxRow { kStatusRow, kTimeRow, kKnifeRow, kRetryRow, kCloseRow };
std::vector<layout::Row> boxRows() {
    return {
        layout::label(kWaiting, "Arial", 24, {120, 130}, kBoxZ, PairedWait::kStatusTag).withColour(kBoxText),
        layout::label("", "Arial", 30, {240, 90}, kBoxZ, PairedWait::kTimeTag).withColour(kBoxText),
        layout::picture("ImmortalWitsPic/knife0.png", {55, 107}, kBoxZ, PairedWait::kKnifeTag),
        layout::button("InterfaceUI/ControlPic/DefineY0.png", "InterfaceUI/ControlPic/DefineY1.png", {105, 0}, 0,
                       PairedWait::kRetryTag),
        layout::button("InterfaceUI/ControlPic/Cancel0.png", "InterfaceUI/ControlPic/Cancel1.png", {320, 0}, 0,
                       PairedWait::kCloseTag),
    };
}

std::string timeText(int seconds) { return "预计 " + std::to_string(seconds) + " 秒"; }
}  // namespace

PairedWait* PairedWait::create(int type) {
    auto* box = new PairedWait();
    // The box is handed to the autorelease pool only after both steps succeed; a failed one is
    // deleted here and the caller gets null.
    if (!box->init() || !box->initWithType(type)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

// Asks the server for an opponent: type 0 joins without parameters, other types go along as a
// parameter. Opening the box does not send this; within the box only the retry does.
void PairedWait::sendMatching(int type) {
    VelaSFSListener* realtime = VelaSFSListener::sharedListener();
    if (type == 0) {
        realtime->sendSFSExtensionMessage("room.join", nullptr);
        return;
    }
    eng::Dictionary* params = eng::Dictionary::create();
    params->setObject(eng::Integer::create(type), "type");
    realtime->sendSFSExtensionMessage("room.toCJDF", params);
}

bool PairedWait::initWithType(int type) {
    matchType_ = type;
    eng::LayerColor* dimmer = ModalShape::addDimmer(this, 180, 0.1f, 0);
    eng::Sprite* box = eng::Sprite::create("InterfaceUI/ControlPic/PopupBoxBg.png");
    box->setPosition(ModalShape::windowCentre());
    dimmer->addChild(box);
    const layout::Placed placed = layout::place(box, boxRows(), layout::MenuPlacement(kBoxZ, kButtonPriority));
    // These pointers have to be set before startCountdown, which writes to both labels and hides
    // the buttons.
    status_ = placed.get<eng::LabelTTF>(kStatusRow);
    time_ = placed.get<eng::LabelTTF>(kTimeRow);
    knife_ = placed.get<eng::Sprite>(kKnifeRow);
    buttons_ = placed.menu;
    buttons_->setTag(kMenuTag);
    // Both buttons share one handler, which tells them apart by tag.
    placed.get<eng::MenuItem>(kRetryRow)->setTarget(this, &PairedWait::cancelButtonAfter);
    placed.get<eng::MenuItem>(kCloseRow)->setTarget(this, &PairedWait::cancelButtonAfter);
    ModalShape::addBlocker(this, kBlockerPriority);
    // Runs apart from the countdown and goes on after it has ended; four frames of 0.15 seconds
    // make a turn of 0.6 seconds.
    schedule("knife", [this](float dt) { nextKnifeFrame(dt); }, kKnifeFrameSeconds);
    startCountdown();
    return true;
}

void PairedWait::startCountdown() {
    secondsLeft_ = matchType_ != 0 ? kAdvancedSeconds : kGeneralSeconds;
    status_->setString(kWaiting);
    time_->setString(timeText(secondsLeft_));
    // There is no leaving or retrying during the wait; the buttons come back when the count
    // reaches zero.
    showButtons(false);
    schedule("waitingTime", [this](float dt) { waitingTimeUpdate(dt); }, 1.0f);
}

void PairedWait::showButtons(bool shown) {
    for (int tag : {kRetryTag, kCloseTag})
        if (eng::Node* item = buttons_->getChildByTag(tag)) item->setVisible(shown);
    // The menu is disabled along with hiding its items, so hidden buttons take no taps.
    buttons_->setEnabled(shown);
}

void PairedWait::waitingTimeUpdate(float) {
    // From 3 the label shows 2, 1 and 0, and the tick that reaches 0 also cancels the matching on
    // the server.
    secondsLeft_ -= 1;
    time_->setString(timeText(secondsLeft_));
    status_->setString(secondsLeft_ % 2 != 0 ? kWaiting : kWaitingEven);
    if (secondsLeft_ > 0) return;
    eng::Dictionary* params = eng::Dictionary::create();
    params->setObject(eng::Integer::create(matchType_), "type");
    VelaSFSListener::sharedListener()->sendSFSExtensionMessage("room.cancelMatching", params);
    // Left running, the timer would count below zero and send the cancel again each second.
    // startCountdown schedules it afresh on a retry.
    unschedule("waitingTime");
    status_->setString(kFailed);
    showButtons(true);
}

void PairedWait::cancelButtonAfter(eng::Object* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    // Anything but the close button counts as a retry.
    if (item && item->getTag() == kCloseTag) {
        // Removal may destroy the box, so nothing of it is touched afterwards.
        removeFromParent();
        return;
    }
    sendMatching(matchType_);
    startCountdown();
}

void PairedWait::nextKnifeFrame(float) {
    // Steps 0, 1, 2, 3 and back to 0, matching the picture names.
    knifeFrame_ = (knifeFrame_ + 1) % kKnifeFrames;
    const std::string file = "ImmortalWitsPic/knife" + std::to_string(knifeFrame_) + ".png";
    // If a picture cannot be loaded, the knife keeps its last frame.
    if (eng::Texture2D* texture = eng::TextureCache::instance().addImage(file)) knife_->setTexture(texture);
}
