/*
 * Builds a modal help popup: a dimmer, a panel with a close button, and a scrolling text found by
 * key in a plist, with the caller's extra text appended. create runs initRule, which lays the tap
 * items from back to front, so the window-wide one is covered by the panel's. The close button and
 * the outer item both end in removeLayer, which takes the popup off its parent. Two helpers
 * estimate a text's height from its bytes and line breaks alone, without making a label.
 */
#include "Other/RuleLayer.h"

#include "Other/ModalShape.h"
#include "Other/Layout.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/platform/PlistReader.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ScrollView.h"

namespace {
const char* const kHelpFile = "OtherPic/help.plist";
const char* const kPanelPicture = "InterfaceUI/GuessCardPic/HelpLabel.png";
const char* const kCloseNormal = "InterfaceUI/SettingPic/MailPic/closeBt1.png";
const char* const kCloseSelected = "InterfaceUI/SettingPic/MailPic/closeBt2.png";
constexpr unsigned char kDimOpacity = 150;
constexpr float kDimSeconds = 0.1f;
constexpr int kCloseMenuZ = 5;

const char* const kTextFont = "Arial";
constexpr float kTextFontSize = 25;
constexpr float kTextWidth = 505;
constexpr float kTextRoom = 1.3f;  // the shown label is 1.3 times the measured height
const eng::Color3B kTextColour{55, 32, 0};
const eng::Size kViewSize{510, 335};
const eng::Point kViewAt{70, 270};  // design point
constexpr int kViewZ = 2;

constexpr std::size_t kBytesPerLine = 51;
constexpr int kLineHeight = 36;

}  // namespace

RuleLayer* RuleLayer::create(const std::string& key, const std::string& extra) {
    auto* layer = new RuleLayer();
    // A layer that fails to initialise has not been autoreleased yet, so it is deleted directly
    // and the caller gets null. A successful one belongs to the autorelease pool, and the caller
    // must add it to a parent to keep it.
    if (!layer->initRule(key, extra)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

std::string RuleLayer::helpText(const std::string& key) {
    const eng::Dictionary* texts = eng::plist::readDictionary(kHelpFile);
    // An unreadable help file gives an empty text, not a failure; the popup then opens with only
    // the extra text.
    return texts ? texts->stringForKey(key) : std::string();
}

bool RuleLayer::initRule(const std::string& key, const std::string& extra) {
    if (!eng::Layer::init()) return false;
    eng::log("create rule layer");
    const eng::Size window = eng::Director::instance().winSize();
    setContentSize(window);
    ModalShape::addDimmer(this, kDimOpacity, kDimSeconds, 0);

    // A tap anywhere outside the panel closes the popup.
    eng::MenuItem* outside = eng::MenuItem::createWithSize(window);
    // Anchor and position are both the lower left corner, so an item of the window's size covers
    // the window exactly.
    outside->setAnchorPoint(eng::Point(0, 0));
    outside->setPosition(eng::Point(0, 0));
    outside->setTarget(this, &RuleLayer::removeLayer);
    addChild(layout::menuAtOrigin(outside));

    eng::Sprite* panel = eng::Sprite::create(kPanelPicture);
    panel->setPosition(ModalShape::windowCentre());
    addChild(panel);
    const eng::Size panelSize = panel->getContentSize();
    // The panel's own item swallows its taps before the window item can see them.
    eng::MenuItem* onPanel = eng::MenuItem::createWithSize(panelSize);
    onPanel->setAnchorPoint(eng::Point(0, 0));
    onPanel->setPosition(eng::Point(0, 0));
    onPanel->setTarget(this, &RuleLayer::emptyCallback2);
    panel->addChild(layout::menuAtOrigin(onPanel));

    eng::MenuItemImage* close = eng::MenuItemImage::create(kCloseNormal, kCloseSelected);
    close->setTarget(this, &RuleLayer::removeLayer);
    const eng::Size closeSize = close->getContentSize();
    close->setPosition(panelSize.width - closeSize.width, panelSize.height - closeSize.height / 2);
    // The panel-wide item covers this spot too. The higher z puts the button's menu in front of
    // it, so that a tap here closes the popup.
    panel->addChild(layout::menuAtOrigin(close), kCloseMenuZ);

    const std::string text = helpText(key) + extra;
    // Used only for measuring and never added to the layer. The width is fixed and the height is
    // 0, which leaves the label free to grow to as many lines as the text wraps to.
    eng::LabelTTF* measure = eng::LabelTTF::create(text, kTextFont, kTextFontSize, eng::Size(kTextWidth, 0),
                                                   eng::TextHAlignment::Left, eng::TextVAlignment::Top);
    // The same height sizes the visible label and sets the first scroll offset, so the two must
    // agree. A measured height of 400 gives 520 and an offset of 335 - 520 = -185, which lines up
    // the top of the text with the top of the view.
    const float shownHeight = measure->getContentSize().height * kTextRoom;
    textLabel_ = eng::LabelTTF::create(text, kTextFont, kTextFontSize, eng::Size(kTextWidth, shownHeight),
                                       eng::TextHAlignment::Left, eng::TextVAlignment::Top);
    textLabel_->setColor(kTextColour);

    scrollView_ = eng::ScrollView::create(kViewSize, textLabel_);
    scrollView_->setPosition(layout::designPoint(kViewAt.x, kViewAt.y));
    scrollView_->setDirection(eng::ScrollViewDirection::Vertical);
    scrollView_->setBounceable(false);
    scrollView_->setTouchPriority(kTextPriority);
    // The top of the text shows first.
    scrollView_->setContentOffset(eng::Point(0, kViewSize.height - shownHeight));
    addChild(scrollView_, kViewZ);
    return true;
}

void RuleLayer::removeLayer(eng::Object*) {
    eng::log("remove rule layer");
    // The parent may hold the last reference, so removal could destroy the layer while its own
    // callback is still running. The guard keeps it alive until this method returns.
    eng::KeepAlive alive(this);
    removeFromParentAndCleanup(true);
}

void RuleLayer::emptyCallback(eng::Object*) { eng::log("touch empty"); }

// Nothing but the log is needed: the panel's item exists to take the tap, so that it does not
// reach the window item and close the popup.
void RuleLayer::emptyCallback2(eng::Object*) { eng::log("touch bg empty"); }

int RuleLayer::countStringShowOccupiedHeight(const std::string& text) {
    eng::log("计算显示内容所占的高度");
    const std::size_t bytes = text.size();
    // Rounds up to whole lines. 120 bytes with two line breaks give (120 + 50) / 51 = 3 lines,
    // then 3 + 2 + 1 = 6 lines of 36, a height of 216. An empty text still gets the one spare
    // line, 36. The length is in bytes, so a multi-byte UTF-8 character counts more than once.
    const std::size_t lines = (bytes + kBytesPerLine - 1) / kBytesPerLine;
    return (static_cast<int>(lines) + ifStringNewlineSymbolNumber(text) + 1) * kLineHeight;
}

int RuleLayer::ifStringNewlineSymbolNumber(const std::string& text) {
    eng::log("计算显示内容回车个数");
    // Each '\n' counts as one break, including a trailing one, and "\r\n" counts once.
    int count = 0;
    for (const char c : text)
        if (c == '\n') ++count;
    eng::log("回车数＝%d", count);
    return count;
}
