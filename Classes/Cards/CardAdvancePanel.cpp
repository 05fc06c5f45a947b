/*
 * Builds the advancement panel's nodes once from a snapshot of the card and leaves later changes
 * to the holder, who reaches the buttons, labels and bar through the getters. The add steps run in
 * a fixed order, because addFrame stores the back, the card's frame and the height of the grades,
 * which the grade, button and bar steps read. The callbacks are moved into the menu items. The
 * universal and own count labels start blank and the bar gets a percentage here only at the top
 * grade, so the holder fills them after create.
 */
#include "Cards/CardAdvancePanel.h"

#include <cstdio>

#include "Cards/CardAdvanceRules.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/NumberedName.h"
#include "Other/CardLayer.h"
#include "Other/Layout.h"
#include "Other/MyMenu2.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ProgressTimer.h"

namespace {
using layout::picture;

// ---- Frame, from the window centre ----
constexpr unsigned char kDimOpacity = 180;
constexpr int kBackTag = 1;
constexpr int kCardBackTag = 2;
constexpr int kGradeBackTag = 3;
// The card's frame stands 40 points above the card's back, 5 to its right.
enum FrameRow { kBackRow, kCardBackRow, kGradeBackRow, kCardFrameRow };
// The order must match FrameRow: the card's frame is offset from the row at kCardBackRow and
// addFrame fetches it by index. It ends up at (-20 + 5, 140 + 40) = (-15, 180) from the window
// centre.
const std::vector<layout::Row> kFrameRows = {
    picture("InterfaceUI/CardDetailed/Jinjie/JinJieBg.png", {0, 0}, 0, kBackTag).fromCentre(),
    picture("InterfaceUI/CardDetailed/Jinjie/jinjieBg2.png", {-20, 140}, 0, kCardBackTag).fromCentre(),
    picture("InterfaceUI/CardDetailed/Jinjie/jinjieBg3.png", {0, -210}, 0, kGradeBackTag).fromCentre(),
    picture("InterfaceUI/CardDetailed/Jinjie/cardBgBox.png", {5, 40}).offsetFrom(kCardBackRow),
};
constexpr float kCardScale = 1.5f;
const eng::Point kCardFromFrameCorner{38, 115};  // the face's lower left from the frame's
const char* const kTitle = "InterfaceUI/CardDetailed/Jinjie/jinjieTitle.png";
const eng::Point kTitleFromTop{-210, 20};  // x from the centre, y below the back's top edge

// ---- Grades, from (centre x, the grade back's y) ----
const std::vector<layout::Row> kGradeRows = {
    picture("InterfaceUI/CardDetailed/Jinjie/infoBg2.png", {-200, 0}),
    picture("InterfaceUI/CardDetailed/Jinjie/infoBg3.png", {-110, 35}),
    picture("InterfaceUI/CardDetailed/Jinjie/infoBg4.png", {110, 35}),
    picture("InterfaceUI/CardDetailed/Jinjie/infoBg5.png", {-110, -15}),
    picture("InterfaceUI/CardDetailed/Jinjie/infoBg5.png", {110, -15}),
    picture("InterfaceUI/CardDetailed/Jinjie/infoBg7.png", {0, 0}),
};
const char* const kGradeNow = "InterfaceUI/CardDetailed/Jinjie/value%d.png";
const char* const kGradeNext = "InterfaceUI/CardDetailed/Jinjie/value%d_1.png";
const eng::Point kGradeNowAt{-110, -7.5f};
const eng::Point kGradeNextAt{110, -7.5f};
const char* const kTopGradeBack = "InterfaceUI/CardDetailed/Jinjie/jinjieBg4.png";

// ---- Buttons ----
const char* const kAdvance[] = {"InterfaceUI/CardDetailed/JinJieMenu20.png", "InterfaceUI/CardDetailed/JinJieMenu21.png"};
const eng::Point kAdvanceFromCentre{0, -350};
const char* const kClose[] = {"InterfaceUI/ControlPic/Close2Bt1.png", "InterfaceUI/ControlPic/Close2Bt2.png"};
const eng::Point kCloseFromBackCorner{45, 40};
// Above the card screen's own menus, so the panel takes every touch while it is open.
constexpr int kMenuPriority = eng::kMenuDefaultPriority - 2;

// ---- The card's head and souls ----
// The head (its picture chosen by the card), its frame, a star a grade along its top and the
// soul icon at its lower left.
const char* const kHead = "OtherPic/CardsHeadPic/h%d.pvr.ccz";
constexpr float kHeadScale = 0.74f;
enum HeadRow { kHeadRow, kHeadFrameRow };
const std::vector<layout::Row> kHeadRows = {
    picture("", {-130, -70}).fromCentre().scaled(kHeadScale),
    picture("InterfaceUI/ControlPic/headBox.png", {-130, -70}).fromCentre().scaled(kHeadScale),
};
// The offset is taken from the head, so this row works only in a list whose row kHeadRow is the
// head. addHead copies it once per star and moves each copy right.
const layout::Row kFirstStarRow = picture("InterfaceUI/ControlPic/Stars.png", {-38, 38}).offsetFrom(kHeadRow).scaled(0.8f);
constexpr float kStarStep = 20;
const layout::Row kSoulIconRow = picture("InterfaceUI/UpLevelPic/SoulIcon.png", {-40, -40}).offsetFrom(kHeadRow);
constexpr float kSoulCountFontSize = 22;
const eng::Point kSoulCountFromFrameCorner{-10, 6};

// ---- Tick box and universal souls ----
// The tick box stands 10 points above the head's middle; the universal soul's picture (chosen by
// the card's star) on it, its name plate below and the tip to its right.
const char* const kUniversalPicture = "OtherPic/PropPic/Prop8%d0.png";
constexpr float kUniversalFontSize = 21;
enum TickRow { kTickRow, kUniversalRow, kNamePlateRow, kUniversalLabelRow, kTipRow };
// Rows refer to earlier rows by index, so keep the order of TickRow. From the window centre the
// universal soul's picture lands at (130 - 6, -60 - 6) = (124, -66), its name plate at (124, -116)
// and the tip at (214, -66).
const std::vector<layout::Row> kTickRows = {
    layout::button("InterfaceUI/CardDetailed/Jinjie/stoneBgBoxBt1.png",
                   "InterfaceUI/CardDetailed/Jinjie/stoneBgBoxBt2.png", {130, -60})
        .fromCentre(),
    picture("", {-6, -6}).offsetFrom(kTickRow).scaled(0.8f),
    picture("InterfaceUI/CardDetailed/Jinjie/nameBgBox.png", {0, -50}).offsetFrom(kUniversalRow),
    layout::label("", "Arial", kUniversalFontSize, {0, 0}).inside(kNamePlateRow).fromCentre(),
    picture("InterfaceUI/CardDetailed/Jinjie/tip.png", {90, 0}).offsetFrom(kUniversalRow),
};

// ---- Bar ----
const char* const kBarBack = "InterfaceUI/CardDetailed/Jinjie/progressBg.png";
const char* const kBar = "InterfaceUI/CardDetailed/Jinjie/progress.png";
const eng::Point kBarFromCardFrame{0, -155};
constexpr float kOwnFontSize = 20;

eng::Point centre() {
    const eng::Size w = eng::Director::instance().winSize();
    return {w.width / 2, w.height / 2};
}

// The midpoint's x of 0 pins the fill to the left edge and the change rate {1, 0} lets only the
// width vary, so 25 percent shows the left quarter at full height.
eng::ProgressTimer* leftToRightBar(const char* file) {
    eng::ProgressTimer* bar = eng::ProgressTimer::create(eng::Sprite::create(file));
    bar->setType(eng::ProgressTimerType::Bar);
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    return bar;
}
}  // namespace

// Returns null when the layer cannot be initialised. The panel is autoreleased, so the caller must
// add it to a parent or retain it to keep it.
CardAdvancePanel* CardAdvancePanel::create(const Card& card, Buttons buttons) {
    auto* panel = new CardAdvancePanel();
    if (!panel->initPanel(card, std::move(buttons))) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

bool CardAdvancePanel::initPanel(const Card& card, Buttons buttons) {
    if (!eng::Layer::init()) return false;
    addFrame(card);
    addGrades(card);
    addButtons(buttons);
    addHead(card);
    // addButtons takes the struct by reference and moves only the advance and close callbacks out,
    // so the tick callback is still there to be handed on.
    addTickBox(card, std::move(buttons.tick));
    addBar(card);
    return true;
}

void CardAdvancePanel::addFrame(const Card& card) {
    const eng::Size window = eng::Director::instance().winSize();
    addChild(eng::LayerColor::create({0, 0, 0, kDimOpacity}, window.width, window.height));
    const layout::Placed frame = layout::place(this, kFrameRows);
    back_ = frame.byTag(kBackTag);
    gradesY_ = frame.byTag(kGradeBackTag)->getPosition().y;
    cardFrame_ = frame.at(kCardFrameRow);
    // Without a face the panel still opens, showing the empty card frame.
    if (CardLayer* face = CardLayer::create(card.cardId, card.level, card.hierarchy, 1, 0, 0, false)) {
        face->setScale(kCardScale);
        // The box is in the coordinates of the frame's parent, which is this panel, so its corner
        // can position the face, another child of the panel.
        const eng::Rect box = cardFrame_->boundingBox();
        face->setPosition({box.minX() + kCardFromFrameCorner.x, box.minY() + kCardFromFrameCorner.y});
        // The face may bring its own menu item; disabled, it does not react to a tap on the
        // picture.
        if (face->cardItem) face->cardItem->setEnabled(false);
        addChild(face);
    }
    eng::Sprite* title = eng::Sprite::create(kTitle);
    title->setPosition({centre().x + kTitleFromTop.x, back_->boundingBox().maxY() - kTitleFromTop.y});
    addChild(title);
}

// The grades hang on one node at the window's centre x and the grade back's y, so the rows need
// only offsets from it. At grade 5 or above there is no next grade to show, and a single picture
// replaces both columns.
void CardAdvancePanel::addGrades(const Card& card) {
    eng::Node* grades = eng::Node::create();
    grades->setPosition({centre().x, gradesY_});
    addChild(grades);
    if (card.hierarchy >= CardAdvanceRules::kTopGrade) {
        layout::place(grades, {picture(kTopGradeBack, {0, 0})});
        return;
    }
    layout::place(grades, kGradeRows);
    // Grade 2 shows value2.png on the left and value3_1.png on the right. The string from
    // numberedName is a temporary that lives until the end of the statement, so its c_str() is
    // valid while place runs.
    layout::place(grades, {picture("", kGradeNowAt).withFile(numberedName(kGradeNow, card.hierarchy).c_str())});
    layout::place(grades, {picture("", kGradeNextAt).withFile(numberedName(kGradeNext, card.hierarchy + 1).c_str())});
}

void CardAdvancePanel::addButtons(Buttons& buttons) {
    const eng::Point c = centre();
    advanceButton_ = eng::MenuItemImage::create(kAdvance[0], kAdvance[1]);
    advanceButton_->setCallback(std::move(buttons.advance));
    advanceButton_->setPosition({c.x + kAdvanceFromCentre.x, c.y + kAdvanceFromCentre.y});
    closeButton_ = eng::MenuItemImage::create(kClose[0], kClose[1]);
    closeButton_->setCallback(std::move(buttons.close));
    const eng::Rect back = back_->boundingBox();
    closeButton_->setPosition({back.maxX() - kCloseFromBackCorner.x, back.maxY() - kCloseFromBackCorner.y});
    // Nothing under the panel takes a touch while it is open.
    eng::MenuItem* blocker = eng::MenuItem::createWithSize(eng::Director::instance().winSize());
    // Anchored and placed at the lower left, the window-sized item covers the whole window;
    // centred on the origin it would cover a quarter of it.
    blocker->setAnchorPoint({0, 0});
    blocker->setPosition({0, 0});
    // The blocker overlaps both buttons and therefore comes last in the menu, so that they are
    // found before it.
    addChild(layout::menuAtOrigin(eng::Menu::create(advanceButton_, closeButton_, blocker), kMenuPriority));
}

// Works on a copy of the shared rows because the number of stars differs by card. The head's
// picture name is kept in a local so that it outlives the place call.
void CardAdvancePanel::addHead(const Card& card) {
    std::vector<layout::Row> rows = kHeadRows;
    const std::string picture = numberedName(kHead, card.cardId);
    rows[kHeadRow] = rows[kHeadRow].withFile(picture.c_str());
    for (int i = 0; i < card.star; ++i) {
        layout::Row star = kFirstStarRow;
        // Three stars stand at x -38, -18 and 2 from the head; a card with no stars adds none.
        star.at.x += kStarStep * static_cast<float>(i);
        rows.push_back(star);
    }
    // The soul icon's index depends on the star count, so only the head and its frame, which come
    // before the stars, are fetched by index.
    rows.push_back(kSoulIconRow);
    const layout::Placed placed = layout::place(this, rows);
    head_ = placed.at(kHeadRow);
    const eng::Node* frame = placed.at(kHeadFrameRow);
    // The cast drops any fraction, so 12.9 souls show as 12.
    soulCountLabel_ = eng::LabelTTF::create(numConver(static_cast<long long>(card.souls)), "Arial", kSoulCountFontSize);
    // The lower right corner is pinned, so a longer number grows to the left and stays inside the
    // frame's right edge.
    soulCountLabel_->setAnchorPoint({1, 0});
    const eng::Rect box = frame->boundingBox();
    soulCountLabel_->setPosition(
        gffy(box.maxX() + kSoulCountFromFrameCorner.x, box.minY() + kSoulCountFromFrameCorner.y, kSoulCountFontSize));
    addChild(soulCountLabel_, 1);
}

void CardAdvancePanel::addTickBox(const Card& card, Callback tick) {
    std::vector<layout::Row> rows = kTickRows;
    // The picture follows the item number 800 + 10 x star: star 3 gives Prop830.png.
    const std::string universal = numberedName(kUniversalPicture, card.star);
    rows[kUniversalRow] = rows[kUniversalRow].withFile(universal.c_str());
    const layout::Placed placed =
        layout::place(this, rows, layout::MenuPlacement(0, kMenuPriority, [] { return MyMenu2::create(); }));
    tickBox_ = placed.get<eng::MenuItemImage>(kTickRow);
    tickBox_->setCallback(std::move(tick));
    universalLabel_ = placed.get<eng::LabelTTF>(kUniversalLabelRow);
}

void CardAdvancePanel::addBar(const Card& card) {
    eng::Sprite* back = eng::Sprite::create(kBarBack);
    // The bar's back is placed from the card's frame, at (-15, 180 - 155) = (-15, 25) from the
    // window centre, so it moves along if the frame's row changes.
    back->setPosition(cardFrame_->getPosition() + kBarFromCardFrame);
    addChild(back);
    bar_ = leftToRightBar(kBar);
    // The bar and the label are children of the back, so half its size centres them on it; the
    // label's z of 1 keeps the text over the fill.
    bar_->setPosition({back->getContentSize().width / 2, back->getContentSize().height / 2});
    back->addChild(bar_);
    ownLabel_ = eng::LabelTTF::create("", "Arial", kOwnFontSize);
    ownLabel_->setPosition({back->getContentSize().width / 2, back->getContentSize().height / 2});
    back->addChild(ownLabel_, 1);
    // The top grade has no next cost to count towards, so the label is hidden and the bar stands
    // full.
    if (card.hierarchy >= CardAdvanceRules::kTopGrade) {
        ownLabel_->setVisible(false);
        bar_->setPercentage(100);
    }
}
