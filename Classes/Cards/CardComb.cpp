/*
 * Builds the whole panel when it is created and does not refresh it. initComb puts up the dimming
 * layer and the touch menu, works out the group's combination and then lets addPanel draw the
 * title, arrows, explanation and member strip from it. A deck change made while the panel is open
 * therefore does not move the deck marks.
 */
#include "Cards/CardComb.h"

#include <cstdio>

#include "Cards/CardPackageLayer.h"
#include "Cards/CurrentDeck.h"
#include "Frame/MyListener.h"
#include "Frame/NumberedName.h"
#include "Frame/UserInfo.h"
#include "Other/BYGraySprite.h"
#include "Other/Layout.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"
#include "engine/core/Sprite.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ScrollView.h"

namespace {
using layout::picture;

constexpr int kPanelTag = 1;
const eng::Point kPanelAt{320, 576};  // design point
// The panel and the group's title centred on its top edge.
std::vector<layout::Row> panelRows(const char* title) {
    // The title is placed inside row 0, so the panel's picture must stay first.
    return {
        picture("InterfaceUI/CardDetailed/Comb/CombBg.png", kPanelAt, 0, kPanelTag).inDesign(),
        picture(title, {0, 0}).inside(0).fromTopCentre(),
    };
}
const char* const kGroupTitle = "InterfaceUI/CardDetailed/Comb/combName%d.png";
const char* const kLeftArrow = "InterfaceUI/ControlPic/LeftArrow.png";
const char* const kRightArrow = "InterfaceUI/ControlPic/RightArrow.png";
constexpr float kArrowInset = 30;
constexpr unsigned char kDimOpacity = 120;
constexpr float kBandHeight = 280;

const eng::Color3B kTextColour{139, 100, 50};
const eng::Size kExplainBox{480, 140};
constexpr float kExplainFontSize = 21;

// Members, in a strip that scrolls sideways.
constexpr float kMemberStep = 125;
constexpr float kMemberFirstX = 60;
constexpr float kStripMargin = 10;
constexpr float kStripHeight = 140;
const eng::Size kStripView{490, 150};
const eng::Point kStripAt{48, 91};  // on the panel
constexpr int kStripPriority = -130;
const char* const kHead = "OtherPic/CardsHeadPic/h%d.pvr.ccz";
constexpr float kHeadScale = 0.75f;
constexpr float kHeadY = 85;
// A member's head frame, its name under it and the deck mark at the frame's upper right, at
// x 0 of the member's column.
enum MemberRow { kHeadFrameRow, kNameRow, kDeckMarkRow };
// The deck mark stays the last row: addMembers erases it for members outside the deck, and the
// indices of the frame and name must not shift.
const std::vector<layout::Row> kMemberRows = {
    picture("InterfaceUI/ControlPic/CardHeadBox0.png", {0, kHeadY}).scaled(kHeadScale),
    layout::label("", "Arial", 24, {0, 12}).withColour(kTextColour),
    picture("InterfaceUI/ControlPic/cardEditCion.png", {37, kHeadY + 30}),
};

eng::MenuItem* windowItem(const eng::Size& size) {
    eng::MenuItem* item = eng::MenuItem::createWithSize(size);
    item->setAnchorPoint({0, 0});
    item->setPosition({0, 0});
    return item;
}
}  // namespace

CardComb* CardComb::create(int group) {
    auto* layer = new CardComb();
    if (!layer->initComb(group)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// While the deck editor is registered its working deck counts, so the marks follow edits that are
// not saved yet.
std::vector<int> CardComb::markedDeck() {
    if (CardPackageLayer* editor = MyListener::sharedListener()->registry.cardPackageLayer)
        return editor->editedDeckIds();
    return CurrentDeck::baseIds(*UserInfo::shareSingleton());
}

bool CardComb::initComb(int group) {
    if (!eng::Layer::init()) return false;
    const eng::Size window = eng::Director::instance().winSize();
    setContentSize(window);
    addChild(eng::LayerColor::create({0, 0, 0, kDimOpacity}, window.width, window.height));
    // The band over the panel keeps its touches; a touch anywhere else closes the panel. The
    // band comes first in the menu so that it is found first.
    eng::MenuItem* band = eng::MenuItem::createWithSize({window.width, kBandHeight});
    // The band has no target, so a touch on it is taken and does nothing. It is placed on the same
    // design point as the panel.
    band->setPosition(layout::designPoint(kPanelAt));
    eng::MenuItem* outside = windowItem(window);
    outside->setTarget(this, &CardComb::closeMy);
    eng::Menu* menu = eng::Menu::create(band, outside);
    menu->setAnchorPoint({0, 0});
    menu->setPosition({0, 0});
    addChild(menu);

    // This has to come before addPanel, which reads combination_ for the explanation and the
    // members.
    combination_ = CombinationRules::combination(CombinationRules::loadTable(), group, *UserInfo::shareSingleton(),
                                                 markedDeck());
    addPanel(group);
    return true;
}

void CardComb::addPanel(int group) {
    const std::string title = numberedName(kGroupTitle, group);
    const layout::Placed placed = layout::place(this, panelRows(title.c_str()));
    eng::Node* panel = placed.byTag(kPanelTag);
    const eng::Size size = panel->getContentSize();
    // The arrows stand at the middles of the panel's side edges.
    eng::Sprite* left = eng::Sprite::create(kLeftArrow);
    left->setPosition({kArrowInset, size.height / 2});
    panel->addChild(left);
    eng::Sprite* right = eng::Sprite::create(kRightArrow);
    right->setPosition({size.width - kArrowInset, size.height / 2});
    panel->addChild(right);
    // An unknown group still opens a panel with title and arrows, and a touch outside still closes
    // it; there is just no explanation or member strip, and creation does not fail.
    if (!combination_.found) return;

    eng::LabelTTF* explain = eng::LabelTTF::create("\t" + combination_.explain, "Arial", kExplainFontSize, kExplainBox,
                                                   eng::TextHAlignment::Left, eng::TextVAlignment::Top);
    explain->setColor(kTextColour);
    explain->setAnchorPoint({0.5f, 0});
    explain->setPosition({size.width / 2, 0});
    panel->addChild(explain);
    addMembers(panel);
}

void CardComb::addMembers(eng::Node* panel) {
    const std::size_t count = combination_.members.size();
    eng::Layer* strip = eng::Layer::create();
    // Four members make a strip of 4 x 125 + 10 = 510 points, wider than the 490 of the view, so
    // it can scroll; three make 385 and fit.
    strip->setContentSize({static_cast<float>(count) * kMemberStep + kStripMargin, kStripHeight});
    for (std::size_t i = 0; i < count; ++i) {
        const CombinationMember& member = combination_.members[i];
        // Columns stand at x 60, 185, 310 and so on; the head is placed at that x directly and the
        // other rows are shifted by it below.
        const float x = kMemberStep * static_cast<float>(i) + kMemberFirstX;
        const std::string head = numberedName(kHead, member.cardId);
        // A grey head is made from a texture, so the picture is first loaded through the texture
        // cache; an owned member's sprite is created straight from the file name.
        eng::Sprite* face = member.owned ? eng::Sprite::create(head)
                                         : BYGraySprite::createWithTexture(eng::TextureCache::instance().addImage(head));
        // If no face could be made, the member keeps its column with the frame and the name.
        if (face) {
            face->setScale(kHeadScale);
            face->setPosition({x, kHeadY});
            strip->addChild(face);
        }
        std::vector<layout::Row> rows = kMemberRows;
        // For a label row the file field carries the text, here the member's name.
        rows[kNameRow] = rows[kNameRow].withFile(member.name.c_str());
        if (!member.inDeck) rows.erase(rows.begin() + kDeckMarkRow);
        for (layout::Row& row : rows) row.at.x += x;
        layout::place(strip, rows);
    }
    eng::ScrollView* view = eng::ScrollView::create(kStripView, strip);
    view->setDirection(eng::ScrollViewDirection::Horizontal);
    view->setTouchPriority(kStripPriority);
    view->setPosition(kStripAt);
    panel->addChild(view);
}

// Called from a menu item that is a child of this layer. Removing the layer can drop its last
// reference, so KeepAlive holds it until the method has returned.
void CardComb::closeMy(eng::Object*) {
    eng::KeepAlive alive(this);
    removeFromParentAndCleanup(true);
}
