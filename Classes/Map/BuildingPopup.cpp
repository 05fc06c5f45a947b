/*
 * Builds a building's popup in two variants on one shared shape. Each factory first has the shape
 * set up: dimming, blocker with the close callback, scaling inner layer and background picture.
 * Only then does it add its own texts, because these hang on the picture and some are placed by
 * its size. A city popup also gets a row of cards on the inner layer, while a plain one looks its
 * description up in a property list by the building's type.
 */
#include "Map/BuildingPopup.h"

#include "Map/BoardSquares.h"
#include "Other/BoxLayer.h"
#include "Other/Layout.h"
#include "Other/ModalShape.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"
#include "engine/core/Sprite.h"
#include "engine/platform/PlistReader.h"
#include "engine/ui/LabelTTF.h"

namespace {
// ---- Layout (points in the popup's picture unless marked) ----
const char* const kFont = "Arial";

// The city popup: its picture at the window centre, the texts on the picture; the grade and
// the effect follow the name and the element on their right.
enum CityRow { kCityPictureRow };
const std::vector<layout::Row> kCityPicture = {
    layout::picture("InterfaceUI/ControlPic/cityPopBg.png", {0, 0}).fromCentre(),
};
// The values index the rows of the table below, so both must keep the same order.
enum CityTextRow { kNameRow, kGradeRow, kElementRow, kEffectRow };
// Grade and effect have their anchor at the left middle, so the x set later is where their text
// begins. The x given here is only provisional for these two.
const std::vector<layout::Row> kCityTexts = {
    layout::label("", kFont, 28, {248, 241}),
    layout::label("", kFont, 24, {248, 241}, 0, layout::kNoTag, {0, 0.5f}),
    layout::label("", kFont, 27, {248 - 75, 241 - 35}),
    layout::label("", kFont, 27, {248 - 75, 241 - 35}, 0, layout::kNoTag, {0, 0.5f}).withColour({33, 179, 22}),
};
constexpr float kCityGradeGap = 5;
const eng::Point kFirstDropCard{55, 332};  // design point
constexpr float kDropCardStep = 83;
constexpr int kCardCellKind = 8;

// The plain popup: its picture at the window centre, the name 50 below the picture's top edge
// between two ornaments 40 beyond its ends, the description in a box below the middle.
const eng::Color3B kPlainTextColour{139, 100, 50};
enum PlainRow { kPlainPictureRow };
const std::vector<layout::Row> kPlainPicture = {
    layout::picture("InterfaceUI/ControlPic/PopupBoxBg.png", {0, 0}).fromCentre(),
};
// Same order as the rows below; the zero positions there are replaced once the name's width is
// known.
enum PlainTextRow { kPlainNameRow, kOrnamentLeftRow, kOrnamentRightRow };
const std::vector<layout::Row> kPlainTexts = {
    layout::label("", kFont, 25, {0, 0}).withColour(kPlainTextColour),
    layout::picture("InterfaceUI/ControlPic/cityPopName2.png", {0, 0}),
    layout::picture("InterfaceUI/ControlPic/cityPopName1.png", {0, 0}),
};
constexpr float kPlainNameFromTop = 50;
constexpr float kOrnamentGap = 40;
constexpr float kDescriptionSize = 23;
const eng::Size kDescriptionBox{380, 130};
constexpr float kDescriptionBelowCentre = 10;

const char* const kDescriptions = "OtherPic/buildingDes.plist";

// The anchor tells which part of the width lies right of the position: a node at x 248, 100 wide
// and anchored at 0.5, ends at 298. The node's scale is not taken into account.
float rightEdge(const eng::Node* node) {
    return node->getPositionX() + node->getContentSize().width * (1 - node->getAnchorPoint().x);
}
}  // namespace

// The list is read on each call and the first entry of the type wins. Entries that are not
// dictionaries are passed over, and a missing list or type gives an empty text.
std::string BuildingPopup::description(int type) {
    const eng::Array* entries = eng::plist::readArray(kDescriptions);
    if (!entries) return "";
    for (const auto& item : *entries) {
        const auto* entry = dynamic_cast<const eng::Dictionary*>(item.get());
        if (entry && entry->intForKey("type") == type) return entry->stringForKey("comment");
    }
    return "";
}

bool BuildingPopup::initShape(eng::MenuItem::Callback close, const std::vector<layout::Row>& picture) {
    if (!eng::Layer::init()) return false;
    const eng::Size window = eng::Director::instance().winSize();
    eng::LayerColor* dimmer = eng::LayerColor::create(eng::Color4B(0, 0, 0, kDimming), window.width, window.height);
    addChild(dimmer);
    // The callback is moved on here, so it must not be used again further down.
    ModalShape::addBlocker(this, eng::kMenuDefaultPriority, std::move(close));
    inner_ = ModalShape::addInnerLayer(this);
    // Row 0 must be the background sprite; both picture tables hold just that row.
    picture_ = layout::place(inner_, picture).get<eng::Sprite>(0);
    // The scale has to be zero before the opening starts, or the content would show at full size
    // first.
    inner_->setScale(0);
    ModalShape::runOpening(inner_);
    return true;
}

BuildingPopup* BuildingPopup::createCity(const Facts& facts, eng::MenuItem::Callback close) {
    auto* popup = new BuildingPopup();
    if (!popup->initShape(std::move(close), kCityPicture)) {
        // Until autorelease is called nothing else owns the popup, so a failed setup deletes it
        // directly. After that the pool holds it, and the caller must add it to a parent or retain
        // it.
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    popup->addCityTexts(facts);
    popup->addDropCards(facts.dropCards);
    return popup;
}

BuildingPopup* BuildingPopup::createPlain(const Facts& facts, eng::MenuItem::Callback close) {
    auto* popup = new BuildingPopup();
    if (!popup->initShape(std::move(close), kPlainPicture)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    popup->addPlainTexts(facts);
    return popup;
}

void BuildingPopup::addCityTexts(const Facts& facts) {
    const layout::Placed texts = layout::place(picture_, kCityTexts);
    nameLabel_ = texts.get<eng::LabelTTF>(kNameRow);
    nameLabel_->setString(facts.name);
    auto* grade = texts.get<eng::LabelTTF>(kGradeRow);
    grade->setString(BoardSquares::gradeText(facts.type));
    // The name must have its text by now, since its right edge depends on the width of that text.
    grade->setPositionX(rightEdge(nameLabel_) + kCityGradeGap);
    auto* element = texts.get<eng::LabelTTF>(kElementRow);
    element->setString(BoardSquares::elementText(facts.element));
    auto* effect = texts.get<eng::LabelTTF>(kEffectRow);
    effect->setString(BoardSquares::effectText(facts.element));
    // The element's text is set first for the same reason; here no gap is added.
    effect->setPositionX(rightEdge(element));
}

void BuildingPopup::addDropCards(const std::vector<int>& cards) {
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // The index also counts cards whose cell could not be created, so such a card leaves an
        // empty place and the others keep theirs.
        BoxLayer* cell = BoxLayer::create(kCardCellKind, 1, cards[i], false);
        if (!cell) continue;
        cell->setScale(kDropCardScale);
        // The third card stands at x 55 + 2 * 83 = 221. Positions are design points, which is why
        // the cells go on the inner layer and not on the picture.
        cell->setPosition(layout::designPoint(kFirstDropCard.x + kDropCardStep * static_cast<float>(i), kFirstDropCard.y));
        inner_->addChild(cell);
    }
}

void BuildingPopup::addPlainTexts(const Facts& facts) {
    const eng::Size size = picture_->getContentSize();
    const layout::Placed texts = layout::place(picture_, kPlainTexts);
    nameLabel_ = texts.get<eng::LabelTTF>(kPlainNameRow);
    nameLabel_->setString(BoardSquares::popupText(facts.name, facts.type, facts.element));
    const eng::Point nameAt(size.width / 2, size.height - kPlainNameFromTop);
    nameLabel_->setPosition(nameAt);
    // Measured from the name's middle, so the text must be set before: a name 100 wide puts the
    // ornaments 50 + 40 = 90 to either side.
    const float reach = nameLabel_->getContentSize().width / 2 + kOrnamentGap;
    texts.at(kOrnamentLeftRow)->setPosition(nameAt - eng::Point(reach, 0));
    texts.at(kOrnamentRightRow)->setPosition(nameAt + eng::Point(reach, 0));
    eng::LabelTTF* text = eng::LabelTTF::create(description(facts.type), kFont, kDescriptionSize, kDescriptionBox,
                                                eng::TextHAlignment::Center, eng::TextVAlignment::Center);
    text->setColor(kPlainTextColour);
    text->setPosition(eng::Point(size.width / 2, size.height / 2 - kDescriptionBelowCentre));
    picture_->addChild(text);
}
