/*
 * Shows a short framed text and removes it again without help from the caller. init builds the
 * frame, the label and the tap blocker and already schedules the removal, so adding the toast to a
 * scene is enough. setPopupLabel changes the text at any moment without restarting that timer.
 */
#include "Other/PopupLayer.h"

#include "engine/core/Sprite.h"
#include "Other/ModalShape.h"

namespace {
const char* const kFramePicture = "InterfaceUI/ControlPic/PopupBoxBg.png";
const char* const kFont = "Arial";
constexpr float kFontSize = 26;
const char* const kRemoveTimer = "PopupLayer::removeSelf";
}  // namespace

PopupLayer* PopupLayer::create() { return eng::makeAutoreleased<PopupLayer>(); }

PopupLayer* PopupLayer::create(const std::string& text) {
    PopupLayer* toast = create();
    if (toast) toast->setPopupLabel(text);
    return toast;
}

bool PopupLayer::init() {
    if (!eng::Layer::init()) return false;
    eng::Sprite* frame = eng::Sprite::create(kFramePicture);
    frame->setPosition(ModalShape::windowCentre());
    addChild(frame);
    label_ = eng::LabelTTF::create("", kFont, kFontSize);
    label_->setPosition(ModalShape::windowCentre());
    addChild(label_);
    ModalShape::addBlocker(this, ModalShape::kToastPriority);
    // Node timers count only while the toast is in the running scene.
    scheduleOnce(kRemoveTimer, [this](float dt) { removeSelf(dt); }, kShownSeconds);
    return true;
}

void PopupLayer::setPopupLabel(const std::string& text) { label_->setString(text); }

void PopupLayer::removeSelf(float) {
    // The timer's call runs inside the toast, and removing it may drop the last reference before
    // the method returns.
    eng::KeepAlive alive(this);
    removeFromParentAndCleanup(true);
}
