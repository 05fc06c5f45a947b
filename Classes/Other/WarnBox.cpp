/*
 * Builds a box whose two buttons first both lead to removeSelf; the create overloads then replace
 * either callback and call fill. fill shrinks the inner layer to nothing and onEnter scales it in,
 * so a box has to be filled before it is added to the scene. A creator's callback that wants the
 * box gone can pass its sender to closeHolding.
 */
#include "Other/WarnBox.h"

#include <vector>

#include "Other/Layout.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "Frame/Globals.h"

namespace {
constexpr float kFontSize = 25;
const eng::Point kLabelAt{320, 485};  // design point

// The buttons on the inner layer, in design points.
enum ButtonRow { kConfirmRow, kCancelRow };
// The order has to match ButtonRow, whose values are used as indices when init fetches the
// buttons.
const std::vector<layout::Row> kButtons = {
    layout::button("InterfaceUI/ControlPic/DefineY0.png", "InterfaceUI/ControlPic/DefineY1.png", {220, 380}, 0).inDesign(),
    layout::button("InterfaceUI/ControlPic/Cancel0.png", "InterfaceUI/ControlPic/Cancel1.png", {420, 380}, 1).inDesign(),
};
}  // namespace

WarnBox* WarnBox::create() { return eng::makeAutoreleased<WarnBox>(); }

WarnBox* WarnBox::create(const std::string& text, eng::MenuItem::Callback onConfirm,
                         eng::MenuItem::Callback onCancel) {
    WarnBox* box = create();
    if (!box) return nullptr;
    // An empty callback is skipped, not stored, because storing it would take away the closing set
    // up in init.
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
    label_ = ModalShape::addFramedText(boxLayer_, kFontSize, layout::designPoint(kLabelAt.x, kLabelAt.y));

    const layout::Placed buttons = layout::place(boxLayer_, kButtons, {0, ModalShape::kBoxPriority});
    confirmItem_ = buttons.get<eng::MenuItemImage>(kConfirmRow);
    cancelItem_ = buttons.get<eng::MenuItemImage>(kCancelRow);
    // Set for both buttons here, so a box from the plain create() can be closed too.
    confirmItem_->setTarget(this, &WarnBox::removeSelf);
    cancelItem_->setTarget(this, &WarnBox::removeSelf);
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
    // Leaving the parent may drop the last reference to the box, and this method runs inside it.
    eng::KeepAlive alive(this);
    // The quit confirmation may be asked again once its box has gone.
    if (isClose_bool) isClose_bool = false;
    boxLayer_->stopAllActions();
    removeFromParentAndCleanup(true);
}

// Walks up from the pressed button through its parents to the nearest box. A sender that is null,
// not a node or outside a box closes nothing.
void WarnBox::closeHolding(eng::Object* sender) {
    for (auto* node = dynamic_cast<eng::Node*>(sender); node; node = node->getParent()) {
        if (auto* box = dynamic_cast<WarnBox*>(node)) {
            box->removeSelf(sender);
            return;
        }
    }
}
