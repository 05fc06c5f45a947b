/*
 * Shows one long help text in a vertical scroll view under a title. init reads the text from the
 * plist, puts it in a label of fixed size and wraps the label in a container, whose size must be
 * set before the view and its starting offset are worked out. The close button leaves for the
 * board.
 */
#include "Player/VelaHelp.h"

#include <vector>

#include "Frame/GlobalNodeHelpers.h"
#include "Frame/MyListener.h"
#include "Other/InfoScrollbar.h"
#include "Other/Layout.h"
#include "Other/MyScrollView.h"
#include "Other/ScreenExits.h"
#include "Player/ProfileDialogParts.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/PlistReader.h"
#include "engine/ui/LabelTTF.h"

namespace {

const char* const kBackground = "InterfaceUI/ControlPic/InterfaceBg1.png";
const char* const kTitle = "InterfaceUI/TitlePic/HelpTitle.png";
// init uses these positions: row 0 is the line, row 1 the close button.
const std::vector<layout::Row> kRows = {
    layout::picture("InterfaceUI/ControlPic/helpLine.png", {0, 120}).fromTopLeft(),
    layout::button("InterfaceUI/ControlPic/Close0.png", "InterfaceUI/ControlPic/Close1.png", {50, 50}).fromTopRight(),
};
constexpr int kNoticeZ = 99, kViewZ = 2, kViewPriority = -129;
constexpr float kTextFont = 26, kViewBottom = 70, kViewFromTopAndBottom = 206;
}  // namespace

eng::Scene* VelaHelp::scene() {
    eng::log("游戏帮助界面");
    eng::Scene* scene = eng::Scene::create();
    // If the layer cannot be created, the scene is still returned, but empty.
    if (VelaHelp* layer = create()) scene->addChild(layer);
    return scene;
}

VelaHelp* VelaHelp::create() { return eng::makeAutoreleased<VelaHelp>(); }

VelaHelp::~VelaHelp() { listener()->removeTexturesScheduler(); }

bool VelaHelp::init() {
    if (!eng::Layer::init()) return false;
    const eng::Size window = eng::Director::instance().winSize();
    listener()->registry.coinAnGoldLayer = nullptr;
    InfoScrollbar::addTo(this, kNoticeZ);
    global_createBg_title(this, kBackground, kTitle);
    const layout::Placed placed = layout::place(this, kRows);
    // The table can only fix the distance from the left, so the line is centred here for the
    // actual window width.
    placed.at(0)->setPositionX(window.width / 2);
    close_ = placed.get<eng::MenuItem>(1);
    close_->setCallback(eng::bindWeak(this, &VelaHelp::closeButtonAfter));

    const eng::Dictionary* texts = eng::plist::readDictionary(kHelpFile);
    const std::string help = texts ? texts->stringForKey("help") : "";
    // A missing text is only logged; the page opens empty and can still be closed.
    if (help.empty()) eng::log("帮助: \"%s\" 中没有 help 文本", kHelpFile);
    text_ = eng::LabelTTF::create(help, "", kTextFont);
    text_->setDimensions(eng::Size(kTextWidth, kTextHeight));
    text_->setHorizontalAlignment(eng::TextHAlignment::Left);
    text_->setVerticalAlignment(eng::TextVAlignment::Top);
    text_->setColor(profileparts::kTextColour);
    text_->setAnchorPoint(eng::Point(0, 0));
    text_->setPosition(0, 0);
    eng::Layer* container = eng::Layer::create();
    // The container takes the label's size so that the whole text can be scrolled.
    container->setContentSize(text_->getContentSize());
    container->addChild(text_);
    const float viewHeight = window.height - kViewFromTopAndBottom;
    view_ = MyScrollView::create(eng::Size(kTextWidth, viewHeight), container);
    view_->setDirection(kMyScrollViewDirectionVertical);
    view_->setPosition(window.width / 2 - kTextWidth / 2, kViewBottom);
    view_->setTouchPriority(kViewPriority);
    // Offsets count from the bottom, so this one brings the top of the text to the top of the
    // view: in a window 960 high the view is 754, and 754 - 2550 gives -1796.
    view_->setContentOffset(eng::Point(0, viewHeight - text_->getContentSize().height));
    addChild(view_, kViewZ);
    return true;
}

void VelaHelp::closeButtonAfter(eng::Object*) {
    // One return to the board however often the button is pressed.
    if (!close_ || !close_->isEnabled()) return;
    // The disabled state doubles as the mark that the return has begun.
    close_->setEnabled(false);
    screenexits::backToBoard();
}
