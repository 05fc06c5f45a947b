/*
 * Builds the quantity dialog from a Spec and leaves all decisions to the caller's callbacks. The
 * dimmed layer holds the title and the box, and the box holds the plates, the texts and a single
 * menu with the close button and the three quantity buttons. Nothing is kept after open returns;
 * the dialog lives in the node tree under its owner.
 */
#include "Battle/DuelQuantityDialog.h"

#include <vector>

#include "Other/Layout.h"
#include "Other/ModalShape.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"

namespace {
// The title (its picture by the dialog), the box on the window's centre and its close button.
const layout::Row kTitleRow = layout::picture("", {200, 662}).inDesign();
const layout::Row kBoxRow = layout::picture("ImmortalWitsPic/buy0.png", {0, 0}).fromCentre();
const layout::Row kCloseRow = layout::button("InterfaceUI/SettingPic/MailPic/closeBt1.png",
                                             "InterfaceUI/SettingPic/MailPic/closeBt2.png", {532, 232}, 0,
                                             DuelQuantityDialog::kCloseTag);
constexpr int kZMenu = 2, kZPlateText = 1;
// A choice's plate (picture and place by the dialog), the small picture at its left and its text.
const layout::Row kPlateRow = layout::picture("", {0, 0});
// The offset is measured from row 0 of the same list, so the plate has to be the first row placed.
const layout::Row kPlatePictureRow = layout::picture("", {-40, 0}, kZPlateText).offsetFrom(0).scaled(0.4f);
// The font size of 0 is only a start value; open sets it from the Spec for each text.
const layout::Row kPlateTextRow = layout::label("", "Arial", 0, {0, 0}, kZPlateText);
const eng::Point kButtonsAt[] = {{130, 140}, {287, 140}, {450, 140}};
const char* const kNormal = "InterfaceUI/ControlPic/dhan0.png";
// The first button presses darker than the other two.
const char* const kPressed[] = {"InterfaceUI/ControlPic/dhan1.png", "InterfaceUI/Mall/dhan1.png",
                                "InterfaceUI/Mall/dhan1.png"};
const char* const kDisabled = "InterfaceUI/ControlPic/dhan2.png";
constexpr float kCaptionRise = 6;
constexpr unsigned char kDim = 120;
constexpr float kDimSeconds = 0.1f;
}  // namespace

eng::Sprite* DuelQuantityDialog::open(eng::Node* owner, const Spec& spec, const eng::MenuItem::Callback& onChoice,
                                      const eng::MenuItem::Callback& onClose) {
    eng::LayerColor* layer = ModalShape::addDimmer(owner, kDim, kDimSeconds, kZ);
    layer->setTag(spec.layerTag);
    // The buttons' priority of -201 comes ahead of the blocker's -200, so they get a touch before
    // the blocker swallows it.
    ModalShape::addBlocker(layer, kBlockerPriority);
    const layout::Placed frame = layout::place(layer, {kTitleRow.withFile(spec.title.c_str()), kBoxRow});
    // Index 1 is the box, after the title in the list above. Changing that order would hang the
    // contents on the wrong sprite.
    auto* box = frame.get<eng::Sprite>(1);
    const layout::Placed closer = layout::place(box, {kCloseRow}, layout::MenuPlacement(kZMenu, kButtonPriority));
    closer.get<eng::MenuItem>(0)->setCallback(onClose);
    // The quantity buttons join the close button's menu, so they share its touch priority and
    // their places are relative to the box.
    eng::Menu* menu = closer.menu;

    // The index ties together a choice, its plate, its text place, its button place and its
    // pressed picture, so all these lists run in the same order.
    for (std::size_t i = 0; i < spec.choices.size(); ++i) {
        const Choice& choice = spec.choices[i];
        layout::Row plate = kPlateRow.withFile(spec.plate.c_str());
        plate.at = spec.plates[i];
        layout::Row text = kPlateTextRow.withFile(choice.plateText.c_str());
        text.fontSize = spec.textSize;
        text.at = spec.texts[i];
        std::vector<layout::Row> rows = {plate};
        // The small picture goes between plate and text only when one is given, so a text's row
        // index is not fixed.
        if (!spec.platePicture.empty()) rows.push_back(kPlatePictureRow.withFile(spec.platePicture.c_str()));
        rows.push_back(text);
        layout::place(box, rows);

        // A quantity button has a disabled picture too, which a button row does not make.
        auto* button = eng::MenuItemImage::create(kNormal, kPressed[i], kDisabled, onChoice);
        button->setPosition(kButtonsAt[i]);
        button->setEnabled(choice.enabled);
        const eng::Size size = button->getContentSize();
        // The caption is chosen once, when the dialog opens. Enabling a button later would not
        // change the picture it shows.
        eng::Sprite* caption = eng::Sprite::create(choice.enabled ? choice.caption : choice.refusedCaption);
        // Centred on the button and raised by 6: on a button 100 by 40 the caption stands at 50,
        // 26.
        caption->setPosition({size.width / 2, size.height / 2 + kCaptionRise});
        button->addChild(caption, 1);
        // The tag tells onChoice which button was pressed, since all three share that callback.
        menu->addChild(button, 0, choice.tag);
    }
    return box;
}
