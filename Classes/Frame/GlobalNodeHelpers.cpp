/*
 * Builds the two standard frames out of constant rows of pictures that the layout helper places on
 * the caller's layer. Each function copies its rows, puts the caller's picture files into the copy
 * and has it placed. The screen frame then has its backdrop stretched, while the popup frame first
 * gets a dimming layer and a touch blocker beneath it.
 */
#include "Frame/GlobalNodeHelpers.h"

#include <vector>

#include "Other/Layout.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"

namespace {
// Screen frame: the backdrop stretched over the window, the title below the top edge with an
// ornament on either side.
constexpr std::size_t kBackground = 0;
// Row numbers in kScreenFrame: the function below fills both rows by them and the ornaments are
// placed relative to kTitle, so moving a row means changing these too.
constexpr std::size_t kTitle = 1;
const std::vector<layout::Row> kScreenFrame = {
    layout::picture("", {0, 0}).fromCentre(),
    layout::picture("", {0, 71}).fromTopCentre(),
    layout::picture("InterfaceUI/ControlPic/titleBgL.png", {0, -4}, 0, layout::kNoTag, {1, 0.5f}).leftOf(kTitle, 15),
    layout::picture("InterfaceUI/ControlPic/titleBgR.png", {0, -4}, 0, layout::kNoTag, {0, 0.5f}).rightOf(kTitle, 15),
};

// Popup frame.
constexpr unsigned char kDimOpacity = 125;
constexpr int kPopupBlockerPriority = -601;
// The frame, and its title with its top edge a little below the frame's.
const std::vector<layout::Row> kPopupFrame = {
    layout::picture("InterfaceUI/ControlPic/popBg.png", {0, 0}).fromCentre(),
    layout::picture("", {0, 15}).inside(0).fromTopCentre().toEdges(),
};
}  // namespace

void global_createBg_title(eng::Node* layer, const std::string& backgroundPicture, const std::string& titlePicture) {
    if (!layer) return;
    std::vector<layout::Row> rows = kScreenFrame;
    rows[kBackground] = rows[kBackground].withFile(backgroundPicture.c_str());
    rows[kTitle] = rows[kTitle].withFile(titlePicture.c_str());
    eng::Node* background = layout::place(layer, rows).at(kBackground);
    const eng::Size window = eng::Director::instance().winSize();
    const eng::Size picture = background->getContentSize();
    // Guards the divisions against a picture without a size. Width and height scale separately, so
    // proportions may change: 640 x 960 in a 1280 x 960 window gives scales 2 and 1.
    if (picture.width > 0 && picture.height > 0) {
        background->setScaleX(window.width / picture.width);
        background->setScaleY(window.height / picture.height);
    }
}

eng::Sprite* global_createPopLayer(eng::Node* layer, const std::string& titlePicture) {
    if (!layer) return nullptr;
    const eng::Size window = eng::Director::instance().winSize();

    // Added before the blocker and the frame, so that it is drawn beneath them.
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

    std::vector<layout::Row> rows = kPopupFrame;
    rows[1] = rows[1].withFile(titlePicture.c_str());
    // Row 0 is the frame picture, whose sprite the caller fills.
    return layout::place(layer, rows).get<eng::Sprite>(0);
}
