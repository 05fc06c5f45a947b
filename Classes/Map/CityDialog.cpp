/*
 * Builds the city dialog from two layers: a dimmer over the board, and a content layer that holds
 * the rest, so the opening can scale the content while the dimmer only fades. The caller's facts
 * give the texts, pictures and cards, and the rules' plan decides which buttons show and where.
 * init places the information rows first, then the tap blocker, buttons, marks, crest and drop
 * cards. addButtons has to run before addMarks and the deck blink, since both reach the buttons
 * through buttons_.
 */
#include "Map/CityDialog.h"

#include <cstdio>

#include "Frame/NumberedName.h"
#include "Other/BoxLayer.h"
#include "Other/Layout.h"
#include "Other/ModalShape.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {
// ---- Layout (design points, the content layer fills the window) ----
const char* const kFont = "Arial";
const eng::Color3B kTextColour{143, 100, 50};
const eng::Color3B kEffectColour{33, 179, 22};

// 32 points under the element name at 522, more than the 26-point font size.
constexpr float kEffectY = 490;
// Indexes into kInfoRows, so a row added or moved there needs the same change here.
enum InfoRow { kBackgroundRow, kNameRow, kGradeRow, kCityPictureRow, kElementRow, kEffectRow, kCloseRow };
// The empty labels are filled by addTexts, and init swaps the city picture for the one of the
// city's type.
const std::vector<layout::Row> kInfoRows = {
    layout::picture("InterfaceUI/ControlPic/IntoCityDialogBg.png", {320, 480}).inDesign(),
    layout::label("", kFont, 26, {400, 616}).inDesign().withColour(kTextColour),
    layout::label("", kFont, 26, {400, 569}).inDesign().withColour(kTextColour),
    layout::picture("InterfaceUI/ControlPic/city210.png", {215, 565}).inDesign(),
    layout::label("", kFont, 26, {400, 522}).inDesign().withColour(kTextColour),
    // The effect stands a line below the element name (22 points apart, the two 26-point
    // lines would overlap).
    layout::label("", kFont, 26, {415, kEffectY}).inDesign().withColour(kEffectColour),
    layout::button("InterfaceUI/SettingPic/MailPic/closeBt1.png", "InterfaceUI/SettingPic/MailPic/closeBt2.png",
                   {558, 683})
        .inDesign(),
};
// Takes the square type: 230 gives city230.png.
const char* const kCityPicture = "InterfaceUI/ControlPic/city%d.png";
constexpr float kCityPictureScale = 0.8f;

// The seven buttons in the order of CityDialogRules::Button, at their first places.
const std::vector<layout::Row> kButtonRows = {
    layout::button("InterfaceUI/ControlPic/IntoCity0.png", "InterfaceUI/ControlPic/IntoCity1.png", {482, 275}).inDesign(),
    layout::button("InterfaceUI/ControlPic/Trade0.png", "InterfaceUI/ControlPic/Trade1.png", {387, 275}).inDesign(),
    layout::button("InterfaceUI/ControlPic/OffensiveCity0.png", "InterfaceUI/ControlPic/OffensiveCity1.png", {292, 275}, 0,
                   3)
        .inDesign(),
    layout::button("InterfaceUI/ControlPic/Training0.png", "InterfaceUI/ControlPic/Training1.png", {292, 275}, 0, 1)
        .inDesign(),
    layout::button("InterfaceUI/ControlPic/BattleAgain0.png", "InterfaceUI/ControlPic/BattleAgain1.png", {292, 275})
        .inDesign(),
    layout::button("InterfaceUI/ControlPic/Promote0.png", "InterfaceUI/ControlPic/Promote1.png", {197, 275}, 0, 2)
        .inDesign(),
    layout::button("InterfaceUI/ControlPic/FSBmenu0.png", "InterfaceUI/ControlPic/FSBmenu1.png", {96, 275}).inDesign(),
};
// The trade button when the city wants specialties the player carries.
const layout::Row kWantedTradeRow =
    layout::button("InterfaceUI/ControlPic/Trade3.png", "InterfaceUI/ControlPic/Trade4.png", {387, 275}).inDesign();
constexpr int kButtonsPriority = 0;

const char* const kNewMark = "InterfaceUI/ControlPic/ActivityCircle2.png";
// Measured from the button's top right corner: on a button of 90 by 60 the mark's position is (77,
// 47).
constexpr float kMarkInset = 13;

// The own city's crest: the star box with a star per grade, and the grade icon.
const layout::Row kStarBoxRow = layout::picture("InterfaceUI/ControlPic/StarBox.png", {80, 585}).inDesign();
const char* const kGradeIcon = "InterfaceUI/ControlPic/cityTypeIcon%d.png";
// The file named here only holds the place; addCrest puts in the icon of the city's grade.
const layout::Row kGradeIconRow = layout::picture("InterfaceUI/ControlPic/cityTypeIcon0.png", {330, 695}).inDesign();
const char* const kStar = "InterfaceUI/ControlPic/cityStar.png";
// The base of the star column inside the star box. addCrest adds a step even for the first star,
// so the stars stand at y 98, 125, 152 and so on.
const eng::Point kFirstStar{58, 71};
constexpr float kStarStep = 27;
// A foreign city's crest.
const layout::Row kForeignCrestRow = layout::picture("InterfaceUI/ControlPic/ChenChi.png", {330, 695}).inDesign();

// The cards the city may drop, and the mark of one the player does not own.
constexpr int kCardCellKind = 8;
constexpr float kDropCardScale = 0.7f;
// Card i stands at x 60 + 83 * i: 60, 143, 226.
const eng::Point kFirstDropCard{60, 305};
constexpr float kDropCardStep = 83;
const char* const kNewCardMark = "InterfaceUI/ControlPic/NewCion.png";
constexpr float kNewCardMarkScale = 0.8f;
// In the card cell's own coordinates, so the mark moves and shrinks with the cell.
const eng::Point kNewCardMarkAt{100, 100};
constexpr int kNewCardMarkZ = 3;

// The length of one half of the blink; fading out and in again takes two seconds.
constexpr float kBlinkSeconds = 1.0f;

}  // namespace

// Returns null when init fails. The dialog is autoreleased, so the caller must add it to a parent
// or retain it.
CityDialog* CityDialog::create(const Facts& facts, const CityDialogRules::Plan& plan, bool animated, Handlers handlers) {
    auto* dialog = new CityDialog();
    if (!dialog->init(facts, plan, animated, std::move(handlers))) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool CityDialog::init(const Facts& facts, const CityDialogRules::Plan& plan, bool animated, Handlers handlers) {
    if (!eng::Layer::init()) return false;
    const eng::Size window = eng::Director::instance().winSize();
    // With the opening animation the dimmer starts transparent and is faded in at the end of init;
    // otherwise it has its final opacity at once.
    dimmer_ = eng::LayerColor::create(eng::Color4B(0, 0, 0, animated ? 0 : kDimming), window.width, window.height);
    addChild(dimmer_);
    content_ = eng::Layer::create();
    content_->setContentSize(window);
    addChild(content_);

    // A copy, because the shared table is const and the picture differs by city. cityPicture is a
    // named local so that the pointer given to withFile stays valid until the rows are placed.
    std::vector<layout::Row> rows = kInfoRows;
    const std::string cityPicture = numberedName(kCityPicture, facts.type);
    rows[kCityPictureRow] = rows[kCityPictureRow].withFile(cityPicture.c_str());
    const layout::Placed info = layout::place(content_, rows);
    close_ = info.get<eng::MenuItemImage>(kCloseRow);
    // Moves out the close callback alone; the button callbacks are still whole for addButtons.
    close_->setCallback(std::move(handlers.close));
    info.at(kCityPictureRow)->setScale(kCityPictureScale);
    addTexts(info, facts);
    // Taps beside the buttons reach nothing below the dialog.
    ModalShape::addBlocker(content_, kButtonsPriority);
    addButtons(plan, handlers);
    addMarks(facts);
    addCrest(facts, plan);
    addDropCards(facts);

    if (plan.deckBlinks) {
        buttons_[CityDialogRules::kDeck]->runAction(
            eng::Sequence::create(eng::FadeOut::create(kBlinkSeconds), eng::FadeIn::create(kBlinkSeconds)));
    }
    // Without the animation nothing is left to do here: the content keeps its normal scale and the
    // dimmer was created at full dimming.
    if (animated) {
        content_->setScale(0);
        ModalShape::runOpening(content_);
        dimmer_->runAction(eng::FadeTo::create(kDimmingSeconds, kDimming));
    }
    return true;
}

// A type or property the rules do not know gives an empty text, so its label stays blank. The type
// serves both the grade text and the city picture.
void CityDialog::addTexts(const layout::Placed& info, const Facts& facts) {
    auto label = [&info](int row) { return info.get<eng::LabelTTF>(static_cast<std::size_t>(row)); };
    if (auto* name = label(kNameRow)) name->setString(facts.name);
    if (auto* grade = label(kGradeRow)) grade->setString(CityDialogRules::gradeText(facts.type));
    if (auto* element = label(kElementRow)) element->setString(CityDialogRules::elementName(facts.property));
    if (auto* effect = label(kEffectRow)) effect->setString(CityDialogRules::elementEffect(facts.property));
}

void CityDialog::addButtons(const CityDialogRules::Plan& plan, Handlers& handlers) {
    std::vector<layout::Row> rows = kButtonRows;
    // Swapped in before placing, so the trade button keeps its index whichever pictures it has.
    if (plan.tradeWanted) rows[CityDialogRules::kTrade] = kWantedTradeRow;
    const layout::Placed placed = layout::place(content_, rows, layout::MenuPlacement(0, kButtonsPriority));
    // Hidden buttons are created too, with their callback and place, so the indexes of buttons_
    // match the Button enum. The plan's x replaces the one in kButtonRows: in a foreign city trade
    // moves from 387 to 482.
    for (int i = 0; i < CityDialogRules::kButtonCount; ++i) {
        eng::MenuItemImage* item = placed.get<eng::MenuItemImage>(static_cast<std::size_t>(i));
        buttons_[i] = item;
        item->setCallback(std::move(handlers.buttons[i]));
        item->setVisible(plan.buttons[i].visible);
        item->setPosition(layout::designPoint(plan.buttons[i].x, CityDialogRules::kButtonY));
    }
}

void CityDialog::addMarks(const Facts& facts) {
    // The circle is a child of the button, so it follows the button's place and stays unseen when
    // the button is hidden.
    auto mark = [](eng::Node* button) {
        eng::Sprite* circle = eng::Sprite::create(kNewMark);
        const eng::Size size = button->getContentSize();
        circle->setPosition(eng::Point(size.width - kMarkInset, size.height - kMarkInset));
        button->addChild(circle);
    };
    if (facts.enterMarked) mark(buttons_[CityDialogRules::kEnter]);
    if (facts.tradeMarked) mark(buttons_[CityDialogRules::kTrade]);
}

void CityDialog::addCrest(const Facts& facts, const CityDialogRules::Plan& plan) {
    // A foreign city gets its fixed crest and no stars, whatever its hierarchy says.
    if (!plan.ownCrest) {
        layout::place(content_, {kForeignCrestRow});
        return;
    }
    const std::string gradeIcon = numberedName(kGradeIcon, facts.hierarchy);
    const layout::Placed crest = layout::place(content_, {kStarBoxRow, kGradeIconRow.withFile(gradeIcon.c_str())});
    eng::Node* starBox = crest.at(0);
    // Counts from 1 to the grade; a grade of 0 adds no star.
    for (int i = 1; i <= facts.hierarchy; ++i) {
        eng::Sprite* star = eng::Sprite::create(kStar);
        star->setPosition(eng::Point(kFirstStar.x, kStarStep * static_cast<float>(i) + kFirstStar.y));
        starBox->addChild(star, 1);
    }
}

// A card whose cell cannot be made is skipped but keeps its place empty, because the position
// follows the index in dropCards.
void CityDialog::addDropCards(const Facts& facts) {
    for (std::size_t i = 0; i < facts.dropCards.size(); ++i) {
        BoxLayer* cell = BoxLayer::create(kCardCellKind, 1, facts.dropCards[i], false);
        if (!cell) continue;
        cell->setScale(kDropCardScale);
        cell->setPosition(layout::designPoint(kFirstDropCard.x + kDropCardStep * static_cast<float>(i), kFirstDropCard.y));
        // The flags may be fewer than the cards; a card without a flag gets no mark.
        if (i < facts.dropCardIsNew.size() && facts.dropCardIsNew[i]) {
            eng::Sprite* mark = eng::Sprite::create(kNewCardMark);
            mark->setScale(kNewCardMarkScale);
            mark->setPosition(kNewCardMarkAt);
            cell->addChild(mark, kNewCardMarkZ);
        }
        content_->addChild(cell);
    }
}
