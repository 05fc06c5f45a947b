#include "Frame/GlobalNodeHelpers.h"

#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"

namespace {
// Screen frame.
constexpr float kTitleBelowTop = 71;
constexpr float kOrnamentGap = 15;
constexpr float kOrnamentBelowTitle = 4;
constexpr const char* kTitleLeftOrnament = "InterfaceUI/ControlPic/titleBgL.png";
constexpr const char* kTitleRightOrnament = "InterfaceUI/ControlPic/titleBgR.png";

// Popup frame.
constexpr unsigned char kDimOpacity = 125;
constexpr int kPopupBlockerPriority = -601;
constexpr float kPopupTitleBelowTop = 15;
constexpr const char* kPopupFrame = "InterfaceUI/ControlPic/popBg.png";
}  // namespace

void global_createBg_title(eng::Node* layer, const std::string& backgroundPicture, const std::string& titlePicture) {
    if (!layer) return;
    const eng::Size window = eng::Director::instance().winSize();

    eng::Sprite* background = eng::Sprite::create(backgroundPicture);
    background->setPosition(window.width / 2, window.height / 2);
    const eng::Size picture = background->getContentSize();
    if (picture.width > 0 && picture.height > 0) {
        background->setScaleX(window.width / picture.width);
        background->setScaleY(window.height / picture.height);
    }
    layer->addChild(background);

    eng::Sprite* title = eng::Sprite::create(titlePicture);
    title->setPosition(window.width / 2, window.height - kTitleBelowTop);
    layer->addChild(title);
    const eng::Point at = title->getPosition();
    const float halfTitle = title->getContentSize().width / 2;

    eng::Sprite* left = eng::Sprite::create(kTitleLeftOrnament);
    left->setAnchorPoint(eng::Point(1, 0.5f));
    left->setPosition(at.x - halfTitle - kOrnamentGap, at.y - kOrnamentBelowTitle);
    layer->addChild(left);

    eng::Sprite* right = eng::Sprite::create(kTitleRightOrnament);
    right->setAnchorPoint(eng::Point(0, 0.5f));
    right->setPosition(at.x + halfTitle + kOrnamentGap, at.y - kOrnamentBelowTitle);
    layer->addChild(right);
}

eng::Sprite* global_createPopLayer(eng::Node* layer, const std::string& titlePicture) {
    if (!layer) return nullptr;
    const eng::Size window = eng::Director::instance().winSize();

    eng::LayerColor* dim = eng::LayerColor::create(eng::Color4B(0, 0, 0, kDimOpacity));
    dim->setPosition(0, 0);
    layer->addChild(dim);

    eng::MenuItem* blocker = eng::MenuItem::createWithSize(window);
    blocker->setAnchorPoint(eng::Point(0, 0));
    blocker->setPosition(0, 0);
    eng::Menu* menu = eng::Menu::createWithItem(blocker);
    menu->setPosition(0, 0);
    menu->setTouchPriority(kPopupBlockerPriority);
    layer->addChild(menu);

    eng::Sprite* frame = eng::Sprite::create(kPopupFrame);
    frame->setPosition(window.width / 2, window.height / 2);
    layer->addChild(frame);

    eng::Sprite* title = eng::Sprite::create(titlePicture);
    const eng::Size frameSize = frame->getContentSize();
    title->setPosition(frameSize.width / 2, frameSize.height - title->getContentSize().height / 2 - kPopupTitleBelowTop);
    frame->addChild(title);
    return frame;
}
