#include "Other/WarnBox.h"

#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "Frame/Globals.h"

namespace {
const char* const kConfirmNormal = "InterfaceUI/ControlPic/DefineY0.png";
const char* const kConfirmPressed = "InterfaceUI/ControlPic/DefineY1.png";
const char* const kCancelNormal = "InterfaceUI/ControlPic/Cancel0.png";
const char* const kCancelPressed = "InterfaceUI/ControlPic/Cancel1.png";
constexpr float kFontSize = 25;
const eng::Point kLabelAt{320, 485};
const eng::Point kConfirmAt{220, 380};
const eng::Point kCancelAt{420, 380};
}  // namespace

WarnBox* WarnBox::create() { return eng::makeAutoreleased<WarnBox>(); }

WarnBox* WarnBox::create(const std::string& text, eng::MenuItem::Callback onConfirm,
                         eng::MenuItem::Callback onCancel) {
    WarnBox* box = create();
    if (!box) return nullptr;
    if (onConfirm) box->confirmItem_->setCallback(std::move(onConfirm));
    if (onCancel) box->cancelItem_->setCallback(std::move(onCancel));
    box->fill(text);
    return box;
}

bool WarnBox::init() {
    if (!eng::Layer::init()) return false;
    const eng::Size window = eng::Director::instance().winSize();
    setContentSize(window);
    // Added before the buttons' menu: at equal priority the later registration is asked first,
    // so the buttons see a tap before this swallows it.
    ModalShape::addBlocker(this, ModalShape::kBoxPriority);

    boxLayer_ = ModalShape::addInnerLayer(this);
    label_ = ModalShape::addFramedText(boxLayer_, kFontSize, ModalShape::designPoint(kLabelAt.x, kLabelAt.y));

    confirmItem_ = eng::MenuItemImage::create(kConfirmNormal, kConfirmPressed);
    confirmItem_->setTarget(this, &WarnBox::removeSelf);
    confirmItem_->setPosition(ModalShape::designPoint(kConfirmAt.x, kConfirmAt.y));
    cancelItem_ = eng::MenuItemImage::create(kCancelNormal, kCancelPressed);
    cancelItem_->setTarget(this, &WarnBox::removeSelf);
    cancelItem_->setPosition(ModalShape::designPoint(kCancelAt.x, kCancelAt.y));
    eng::Menu* buttons = eng::Menu::create(confirmItem_, cancelItem_);
    buttons->setAnchorPoint(eng::Point(0, 0));
    buttons->setPosition(eng::Point(0, 0));
    buttons->setTouchPriority(ModalShape::kBoxPriority);
    boxLayer_->addChild(buttons);
    return true;
}

void WarnBox::fill(const std::string& text) {
    setWarnBoxLabel(text);
    boxLayer_->setScale(0);
}

void WarnBox::onEnter() {
    eng::Layer::onEnter();
    ModalShape::runOpening(boxLayer_);
}

void WarnBox::setWarnBoxLabel(const std::string& text) { label_->setString(text); }

void WarnBox::removeSelf(eng::Object*) {
    eng::KeepAlive alive(this);
    // The quit confirmation may be asked again once its box has gone.
    if (isClose_bool) isClose_bool = false;
    boxLayer_->stopAllActions();
    removeFromParentAndCleanup(true);
}
