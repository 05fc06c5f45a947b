/*
 * Shows one card's details as a popup over a dimmed window. initDetail looks up the card's details
 * once, draws the frame, and hands pages, picture, numbers and skill bubble to a CardWindow that
 * the popup owns. The window's buttons call back into the popup, whose handlers pass the stored
 * details to the window again or open the combination panel on top. A touch outside the panel
 * removes the popup.
 */
#include "Cards/CardDetailLayer.h"

#include "Cards/CardComb.h"
#include "Frame/MyListener.h"
#include "Other/Layout.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"

namespace {
using layout::fromWindowCentre;
using layout::picture;

// ---- Frame: positions from the window centre ----
constexpr int kPanelTag = 1;
constexpr int kUpperDialogTag = 2;
constexpr int kLowerDialogTag = 3;
// initDetail reads the second row by index to place the card's picture on the upper dialog, so
// that row must stay second.
const std::vector<layout::Row> kFrameRows = {
    picture("InterfaceUI/CardDetailed/cardDetailBg.png", {0, 0}, 0, kPanelTag).fromCentre(),
    picture("InterfaceUI/CardDetailed/CardDialog1.png", {0, 110}, 0, kUpperDialogTag).fromCentre(),
    picture("InterfaceUI/CardDetailed/CardDialog3.png", {0, 115}).fromCentre(),
    picture("InterfaceUI/CardDetailed/CardDialog2.png", {0, -280}, 0, kLowerDialogTag).fromCentre(),
};
const char* const kTitle = "InterfaceUI/CardDetailed/cardDetailTitle.png";
constexpr unsigned char kDimOpacity = 200;
constexpr int kPageZ = 1;

CardWindow::Places popupPlaces() {
    CardWindow::Places places;
    places.levelFromPicture = {-100, -164};
    places.middleSkillX = 10;
    places.bubbleNameHangs = true;
    places.bubbleMemoStandsOnBottom = true;
    places.bubbleStaysWhenClosed = true;
    places.bubbleZ = 5;
    return places;
}
}  // namespace

CardDetailLayer* CardDetailLayer::create(int cardId, int level, int hierarchy) {
    auto* layer = new CardDetailLayer();
    if (!layer->initDetail(cardId, level, hierarchy)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Also runs for a popup whose initDetail failed, because create deletes it.
CardDetailLayer::~CardDetailLayer() { MyListener::sharedListener()->removeTexturesScheduler(); }

bool CardDetailLayer::initDetail(int cardId, int level, int hierarchy) {
    if (!eng::Layer::init()) return false;
    cardId_ = cardId;
    level_ = level;
    hierarchy_ = hierarchy;
    // Filled before the window is built, since the badge, group, attack and hp below and the later
    // callbacks all read it.
    detail_ = CardDetailRules::of(cardId, level, hierarchy);
    setContentSize(eng::Director::instance().winSize());
    // The calls are matched by position: page turn, skill bubble, combination. Swapping two of
    // them would connect the buttons to the wrong handlers.
    window_ = std::make_unique<CardWindow>(this, popupPlaces(),
                                           CardWindow::Calls{eng::bindWeak(this, &CardDetailLayer::onClickInfo),
                                                             eng::bindWeak(this, &CardDetailLayer::showSkillLayer),
                                                             eng::bindWeak(this, &CardDetailLayer::selectCombMenu)});
    // The frame comes before the window's parts because the pages are built on the lower dialog
    // that addFrame returns.
    const eng::Sprite* lowerDialog = addFrame();
    window_->addPages(lowerDialog, kPageZ);
    window_->addPicture(cardId_, fromWindowCentre(kFrameRows[1].at), detail_.badge);
    window_->addCombinationButton(detail_.group);
    window_->addNumbers();
    window_->showNumbers(std::to_string(level_), detail_.attack, detail_.hp);
    // The popup opens on the skill page.
    onClickInfo(window_->pageButton());
    return true;
}

const eng::Sprite* CardDetailLayer::addFrame() {
    const eng::Size window = eng::Director::instance().winSize();
    addChild(eng::LayerColor::create({0, 0, 0, kDimOpacity}, window.width, window.height));
    eng::MenuItem* outside = eng::MenuItem::createWithSize(window);
    outside->setAnchorPoint({0, 0});
    outside->setPosition({0, 0});
    outside->setTarget(this, &CardDetailLayer::closeLayer);
    addChild(layout::menuAtOrigin(outside));

    const layout::Placed frame = layout::place(this, kFrameRows);
    eng::Node* panel = frame.byTag(kPanelTag);
    const eng::Size panelSize = panel->getContentSize();
    eng::Sprite* title = eng::Sprite::create(kTitle);
    // Centred on the panel's top edge; as a child of the panel the title uses the panel's own
    // coordinates, not the window's.
    title->setPosition({panelSize.width / 2, panelSize.height});
    panel->addChild(title);
    // Touches on the panel stay on it; only touches outside close the popup.
    eng::MenuItem* onPanel = eng::MenuItem::createWithSize(panelSize);
    onPanel->setAnchorPoint({0, 0});
    onPanel->setPosition({0, 0});
    panel->addChild(layout::menuAtOrigin(onPanel));
    // Rows are looked up as plain nodes, so the lower dialog is cast back to a sprite; the cast
    // gives null if that row is no longer one.
    return dynamic_cast<eng::Sprite*>(frame.byTag(kLowerDialogTag));
}

// The sender is ignored: the window itself keeps track of which page is shown.
void CardDetailLayer::onClickInfo(eng::Object*) { window_->turnPage(detail_, level_); }

void CardDetailLayer::showSkillLayer(eng::Object* sender) { window_->toggleBubble(sender, detail_); }

void CardDetailLayer::selectCombMenu(eng::Object*) {
    // The combination panel becomes a child of the popup and goes away with it; if it cannot be
    // created, nothing opens.
    if (CardComb* comb = CardComb::create(detail_.group)) addChild(comb, kCombinationZ);
}

void CardDetailLayer::closeLayer(eng::Object*) {
    // The touched item belongs to this popup, so removal could destroy both during the call;
    // KeepAlive postpones that to the end of the method.
    eng::KeepAlive alive(this);
    removeFromParentAndCleanup(true);
}
