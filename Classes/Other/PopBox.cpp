/*
 * Builds the message box and routes its closing through one menu item. init makes the inner layer,
 * the label and the item with removeSelf as its action, a creator may swap that action, and fill
 * sets the content before the box enters the scene. A tap and the timer both end in the item's
 * callback, so whoever replaces it takes over the removal too.
 */
#include "Other/PopBox.h"

#include <vector>

#include "Other/Layout.h"
#include "engine/core/Director.h"
#include "engine/core/Sprite.h"

namespace {
const char* const kAutoCloseTimer = "PopBox::selectItem";
constexpr float kFontSize = 26;
// The event title over the text, for event boxes only (design point).
const std::vector<layout::Row> kEventTitle = {
    layout::picture("InterfaceUI/ControlPic/EventTitle.png", {320, 580}, 1).inDesign(),
};
}  // namespace

PopBox* PopBox::create() { return eng::makeAutoreleased<PopBox>(); }

PopBox* PopBox::create(const std::string& text, eng::MenuItem::Callback callback, bool eventTitle, int tag,
                       bool stayOpen) {
    PopBox* box = create();
    if (!box) return nullptr;
    if (callback) box->menuItem_->setCallback(std::move(callback));
    box->fill(text, eventTitle, tag, stayOpen);
    return box;
}

bool PopBox::init() {
    if (!eng::Layer::init()) return false;
    const eng::Size window = eng::Director::instance().winSize();
    setContentSize(window);

    boxLayer_ = ModalShape::addInnerLayer(this);
    label_ = ModalShape::addFramedText(boxLayer_, kFontSize, ModalShape::windowCentre());

    // On the box itself, not the inner layer, so the tap area is never scaled.
    menuItem_ = ModalShape::addBlocker(this, ModalShape::kBoxPriority);
    menuItem_->setTarget(this, &PopBox::removeSelf);
    return true;
}

void PopBox::fill(const std::string& text, bool eventTitle, int tag, bool stayOpen) {
    // A tag of 0 or less leaves the item's own tag as it is.
    if (tag > 0) menuItem_->setTag(tag);
    setPopBoxLabel(text);
    if (eventTitle) addEventSP();
    // onEnter reads autoClose once, so it must be cleared before the box is added.
    if (eventTitle || stayOpen) autoClose = false;
    boxLayer_->setScale(0);
}

void PopBox::onEnter() {
    eng::Layer::onEnter();
    ModalShape::runOpening(boxLayer_);
    if (autoClose) scheduleOnce(kAutoCloseTimer, [this](float dt) { selectItem(dt); }, kAutoCloseSeconds);
}

void PopBox::setPopBoxLabel(const std::string& text) { label_->setString(text); }

void PopBox::addEventSP() {
    layout::place(boxLayer_, kEventTitle);
}

void PopBox::selectItem(float) {
    // The callback may remove the box and drop its last reference while this method is still
    // running.
    eng::KeepAlive alive(this);
    menuItem_->activate();
}

void PopBox::removeSelf(eng::Object*) {
    eng::KeepAlive alive(this);
    // A quick tap can come while the opening still runs.
    boxLayer_->stopAllActions();
    removeFromParentAndCleanup(true);
}
