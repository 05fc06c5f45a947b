#include "Other/EarnPrizes.h"

#include "Other/BoxLayer.h"
#include "Other/GainBoxLayout.h"
#include "Other/GainsApplier.h"
#include "Other/ModalShape.h"
#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {
using L = GainBoxLayout;

constexpr int kMenuPriority = -301;
constexpr unsigned char kDimOpacity = 150;
constexpr float kDimSeconds = 0.25f;
const char* const kTitlePicture = "InterfaceUI/ControlPic/GainTitle.png";
const char* const kGainWord = "InterfaceUI/ControlPic/GainWord.png";
const char* const kDefaultFont = "Arial";
const eng::Color3B kTextColour{110, 74, 33};

eng::Point at(const eng::Point& design) { return ModalShape::designPoint(design.x, design.y); }
}  // namespace

EarnPrizes* EarnPrizes::create(int title, eng::Dictionary* gains, eng::String* text) {
    return eng::makeAutoreleased<EarnPrizes>(title, gains, text);
}

bool EarnPrizes::init(int title, eng::Dictionary* gains, eng::String* text) {
    if (!eng::Layer::init()) return false;
    title_ = title;
    setContentSize(eng::Director::instance().winSize());
    ModalShape::addDimmer(this, kDimOpacity, kDimSeconds, 0);
    cells_.reset(eng::Array::create());

    arrayAdd(gains);
    const int n = static_cast<int>(cells_->count());
    const std::string words = text ? text->str() : std::string();

    boxLayer_ = eng::Layer::create();
    boxLayer_->setContentSize(getContentSize());
    addChild(boxLayer_);
    const eng::Point titleAt = L::titlePoint(title_, n);
    eng::Sprite* titlePicture = eng::Sprite::create(kTitlePicture);
    titlePicture->setPosition(at(titleAt));
    boxLayer_->addChild(titlePicture);
    addText(words, n, titleAt.y);
    for (int i = 0; i < n; ++i) {
        auto* cell = cells_->at<BoxLayer>(static_cast<std::size_t>(i));
        cell->setPosition(at(L::cellPoint(title_, n, i, !words.empty())));
        boxLayer_->addChild(cell);
    }

    closeItem_ = ModalShape::addBlocker(this, kMenuPriority);
    closeItem_->setTag(kCloseItemTag);
    closeItem_->setTarget(this, &EarnPrizes::removeSelf);
    return true;
}

void EarnPrizes::arrayAdd(eng::Dictionary* gains) {
    const GainsApplier::Outcome applied = GainsApplier(GainsVariant::rewardList(), title_).apply(gains);
    for (const GainsApplier::Cell& cell : applied.cells) cells_->addObject(BoxLayer::create(cell.kind, cell.count, cell.id, true));
}

eng::Point EarnPrizes::boxPoint(int count, int index, bool hasText) { return L::boxPoint(count, index, hasText); }

void EarnPrizes::addText(const std::string& text, int count, float titleY) {
    if (text.empty()) return;
    const L::TextPlacement place = L::textPlacement(title_, count, titleY, true);
    eng::LabelTTF* label = eng::LabelTTF::create(text, kDefaultFont, L::kTextFontSize, place.area,
                                                 eng::TextHAlignment::Left, eng::TextVAlignment::Center);
    label->setColor(kTextColour);
    label->setPosition(at(place.at));
    boxLayer_->addChild(label);
    const L::WordPicture word = L::wordPicture(title_, count);
    if (!word.present) return;
    eng::Sprite* picture = eng::Sprite::create(kGainWord);
    picture->setPosition(at(word.at));
    picture->setVisible(word.visible);
    boxLayer_->addChild(picture);
}

void EarnPrizes::removeSelf(eng::Object*) {
    eng::KeepAlive alive(this);
    removeFromParentAndCleanup(true);
}
