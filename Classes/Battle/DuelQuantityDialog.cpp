#include "Battle/DuelQuantityDialog.h"

#include <vector>

#include "Other/Layout.h"
#include "Other/ModalShape.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {
const char* const kBox = "ImmortalWitsPic/buy0.png";
const eng::Point kTitleAt{200, 662};
const eng::Point kCloseAt{532, 232};
const eng::Point kButtonsAt[] = {{130, 140}, {287, 140}, {450, 140}};
const char* const kNormal = "InterfaceUI/ControlPic/dhan0.png";
// The first button presses darker than the other two.
const char* const kPressed[] = {"InterfaceUI/ControlPic/dhan1.png", "InterfaceUI/Mall/dhan1.png",
                                "InterfaceUI/Mall/dhan1.png"};
const char* const kDisabled = "InterfaceUI/ControlPic/dhan2.png";
constexpr float kCaptionRise = 6, kPlatePictureScale = 0.4f, kPlatePictureLeft = 40;
constexpr unsigned char kDim = 120;
constexpr float kDimSeconds = 0.1f;
}  // namespace

eng::Sprite* DuelQuantityDialog::open(eng::Node* owner, const Spec& spec, const eng::MenuItem::Callback& onChoice,
                                      const eng::MenuItem::Callback& onClose) {
    eng::LayerColor* layer = ModalShape::addDimmer(owner, kDim, kDimSeconds, kZ);
    layer->setTag(spec.layerTag);
    ModalShape::addBlocker(layer, kBlockerPriority);
    layout::place(layer, {layout::picture(spec.title.c_str(), kTitleAt).inDesign()});
    eng::Sprite* box = eng::Sprite::create(kBox);
    box->setPosition(ModalShape::windowCentre());
    layer->addChild(box);

    eng::Menu* menu = layout::menuAtOrigin(eng::Menu::create(), kButtonPriority);
    box->addChild(menu, 2);
    auto* close = eng::MenuItemImage::create("InterfaceUI/SettingPic/MailPic/closeBt1.png",
                                             "InterfaceUI/SettingPic/MailPic/closeBt2.png", onClose);
    close->setPosition(kCloseAt);
    menu->addChild(close, 0, kCloseTag);

    for (std::size_t i = 0; i < spec.choices.size(); ++i) {
        const Choice& choice = spec.choices[i];
        eng::Sprite* plate = eng::Sprite::create(spec.plate);
        plate->setPosition(spec.plates[i]);
        box->addChild(plate);
        if (!spec.platePicture.empty()) {
            eng::Sprite* picture = eng::Sprite::create(spec.platePicture);
            picture->setScale(kPlatePictureScale);
            picture->setPosition({spec.plates[i].x - kPlatePictureLeft, spec.plates[i].y});
            box->addChild(picture, 1);
        }
        eng::LabelTTF* text = eng::LabelTTF::create(choice.plateText, "Arial", spec.textSize);
        text->setPosition(spec.texts[i]);
        box->addChild(text, 1);

        auto* button = eng::MenuItemImage::create(kNormal, kPressed[i], kDisabled, onChoice);
        button->setPosition(kButtonsAt[i]);
        button->setEnabled(choice.enabled);
        const eng::Size size = button->getContentSize();
        eng::Sprite* caption = eng::Sprite::create(choice.enabled ? choice.caption : choice.refusedCaption);
        caption->setPosition({size.width / 2, size.height / 2 + kCaptionRise});
        button->addChild(caption, 1);
        menu->addChild(button, 0, choice.tag);
    }
    return box;
}
