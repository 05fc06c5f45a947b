#include "Map/BuildingPopup.h"

#include "Map/BoardSquares.h"
#include "Other/BoxLayer.h"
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
const char* const kCityPicture = "InterfaceUI/ControlPic/cityPopBg.png";
const eng::Point kCityNameAt{248, 241};
constexpr float kCityNameSize = 28;
constexpr float kCityGradeSize = 24;
constexpr float kCityGradeGap = 5;
const eng::Point kCityElementFromName{-75, -35};
constexpr float kCityElementSize = 27;
const eng::Color3B kCityEffectColour{33, 179, 22};
const eng::Point kFirstDropCard{55, 332};  // design point
constexpr float kDropCardStep = 83;
constexpr int kCardCellKind = 8;

const char* const kPlainPicture = "InterfaceUI/ControlPic/PopupBoxBg.png";
const char* const kOrnamentLeft = "InterfaceUI/ControlPic/cityPopName2.png";
const char* const kOrnamentRight = "InterfaceUI/ControlPic/cityPopName1.png";
constexpr float kPlainNameSize = 25;
constexpr float kPlainNameFromTop = 50;
constexpr float kOrnamentGap = 40;
constexpr float kDescriptionSize = 23;
const eng::Size kDescriptionBox{380, 130};
constexpr float kDescriptionBelowCentre = 10;
const eng::Color3B kPlainTextColour{139, 100, 50};

const char* const kDescriptions = "OtherPic/buildingDes.plist";

eng::LabelTTF* label(const std::string& text, float size, const eng::Point& anchor) {
    eng::LabelTTF* label = eng::LabelTTF::create(text, kFont, size);
    label->setAnchorPoint(anchor);
    return label;
}

float rightEdge(const eng::Node* node) { return node->getPositionX() + node->getContentSize().width * (1 - node->getAnchorPoint().x); }
}  // namespace

std::string BuildingPopup::description(int type) {
    const eng::Array* entries = eng::plist::readArray(kDescriptions);
    if (!entries) return "";
    for (const auto& item : *entries) {
        const auto* entry = dynamic_cast<const eng::Dictionary*>(item.get());
        if (entry && entry->intForKey("type") == type) return entry->stringForKey("comment");
    }
    return "";
}

bool BuildingPopup::initShape(eng::MenuItem::Callback close, const char* picture) {
    if (!eng::Layer::init()) return false;
    const eng::Size window = eng::Director::instance().winSize();
    eng::LayerColor* dimmer = eng::LayerColor::create(eng::Color4B(0, 0, 0, kDimming), window.width, window.height);
    addChild(dimmer);
    ModalShape::addBlocker(this, eng::kMenuDefaultPriority, std::move(close));
    inner_ = ModalShape::addInnerLayer(this);
    picture_ = eng::Sprite::create(picture);
    picture_->setPosition(ModalShape::windowCentre());
    inner_->addChild(picture_);
    inner_->setScale(0);
    ModalShape::runOpening(inner_);
    return true;
}

BuildingPopup* BuildingPopup::createCity(const Facts& facts, eng::MenuItem::Callback close) {
    auto* popup = new BuildingPopup();
    if (!popup->initShape(std::move(close), kCityPicture)) {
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
    nameLabel_ = label(facts.name, kCityNameSize, {0.5f, 0.5f});
    nameLabel_->setPosition(kCityNameAt);
    picture_->addChild(nameLabel_);
    eng::LabelTTF* grade = label(BoardSquares::gradeText(facts.type), kCityGradeSize, {0, 0.5f});
    grade->setPosition(eng::Point(rightEdge(nameLabel_) + kCityGradeGap, kCityNameAt.y));
    picture_->addChild(grade);
    eng::LabelTTF* element = label(BoardSquares::elementText(facts.element), kCityElementSize, {0.5f, 0.5f});
    element->setPosition(kCityNameAt + kCityElementFromName);
    picture_->addChild(element);
    eng::LabelTTF* effect = label(BoardSquares::effectText(facts.element), kCityElementSize, {0, 0.5f});
    effect->setColor(kCityEffectColour);
    effect->setPosition(eng::Point(rightEdge(element), element->getPositionY()));
    picture_->addChild(effect);
}

void BuildingPopup::addDropCards(const std::vector<int>& cards) {
    for (std::size_t i = 0; i < cards.size(); ++i) {
        BoxLayer* cell = BoxLayer::create(kCardCellKind, 1, cards[i], false);
        if (!cell) continue;
        cell->setScale(kDropCardScale);
        cell->setPosition(ModalShape::designPoint(kFirstDropCard.x + kDropCardStep * static_cast<float>(i), kFirstDropCard.y));
        inner_->addChild(cell);
    }
}

void BuildingPopup::addPlainTexts(const Facts& facts) {
    const eng::Size size = picture_->getContentSize();
    nameLabel_ = label(BoardSquares::popupText(facts.name, facts.type, facts.element), kPlainNameSize, {0.5f, 0.5f});
    nameLabel_->setColor(kPlainTextColour);
    nameLabel_->setPosition(eng::Point(size.width / 2, size.height - kPlainNameFromTop));
    picture_->addChild(nameLabel_);
    const float halfName = nameLabel_->getContentSize().width / 2;
    eng::Sprite* left = eng::Sprite::create(kOrnamentLeft);
    left->setPosition(eng::Point(size.width / 2 - halfName - kOrnamentGap, nameLabel_->getPositionY()));
    picture_->addChild(left);
    eng::Sprite* right = eng::Sprite::create(kOrnamentRight);
    right->setPosition(eng::Point(size.width / 2 + halfName + kOrnamentGap, nameLabel_->getPositionY()));
    picture_->addChild(right);
    eng::LabelTTF* text = eng::LabelTTF::create(description(facts.type), kFont, kDescriptionSize, kDescriptionBox,
                                                eng::TextHAlignment::Center, eng::TextVAlignment::Center);
    text->setColor(kPlainTextColour);
    text->setPosition(eng::Point(size.width / 2, size.height / 2 - kDescriptionBelowCentre));
    picture_->addChild(text);
}
