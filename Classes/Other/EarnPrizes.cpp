/*
 * Applies the gains while the popup is being built and lists the resulting cells. The order in
 * init matters: arrayAdd fills cells_, the count of cells then places the title and text, and the
 * blocker that closes the popup is added last. As the gains are applied during init, creating a
 * second popup from the same dictionary applies them again.
 */
#include "Other/EarnPrizes.h"

#include "Other/GainBoxLayout.h"
#include "Other/GainsApplier.h"
#include "Other/ModalShape.h"
#include "Other/RewardPopupParts.h"
#include "Other/Layout.h"
#include "engine/core/Director.h"
#include "engine/core/Sprite.h"

namespace {
using L = GainBoxLayout;

constexpr int kMenuPriority = -301;
constexpr unsigned char kDimOpacity = 150;
constexpr float kDimSeconds = 0.25f;
const char* const kTitlePicture = "InterfaceUI/ControlPic/GainTitle.png";

eng::Point at(const eng::Point& design) { return layout::designPoint(design.x, design.y); }
}  // namespace

EarnPrizes* EarnPrizes::create(int title, eng::Dictionary* gains, eng::String* text) {
    return eng::makeAutoreleased<EarnPrizes>(title, gains, text);
}

bool EarnPrizes::init(int title, eng::Dictionary* gains, eng::String* text) {
    if (!eng::Layer::init()) return false;
    // Set before arrayAdd, which passes it to GainsApplier.
    title_ = title;
    setContentSize(eng::Director::instance().winSize());
    ModalShape::addDimmer(this, kDimOpacity, kDimSeconds, 0);
    cells_.reset(eng::Array::create());

    arrayAdd(gains);
    const int n = static_cast<int>(cells_->count());
    // A null text counts as an empty one, and the cells are then placed as for a popup without
    // text.
    const std::string words = text ? text->str() : std::string();

    boxLayer_ = eng::Layer::create();
    boxLayer_->setContentSize(getContentSize());
    addChild(boxLayer_);
    const eng::Point titleAt = L::titlePoint(title_, n);
    eng::Sprite* titlePicture = eng::Sprite::create(kTitlePicture);
    titlePicture->setPosition(at(titleAt));
    boxLayer_->addChild(titlePicture);
    RewardPopupParts::addText(boxLayer_, words, title_, n, titleAt.y, true);
    RewardPopupParts::placeCells(boxLayer_, cells_.get(), title_, !words.empty());

    closeItem_ = ModalShape::addBlocker(this, kMenuPriority);
    closeItem_->setTag(kCloseItemTag);
    closeItem_->setTarget(this, &EarnPrizes::removeSelf);
    return true;
}

// A call after init applies the gains and extends cells_ but draws nothing, since only init places
// the cells.
void EarnPrizes::arrayAdd(eng::Dictionary* gains) {
    const GainsApplier::Outcome applied = GainsApplier(GainsVariant::rewardList(), title_).apply(gains);
    RewardPopupParts::addCells(cells_.get(), applied.cells, false);
}

eng::Point EarnPrizes::boxPoint(int count, int index, bool hasText) { return L::boxPoint(count, index, hasText); }

void EarnPrizes::removeSelf(eng::Object*) {
    // The removal may drop the last reference while the button's callback is still running, so the
    // popup is held until the method returns.
    eng::KeepAlive alive(this);
    removeFromParentAndCleanup(true);
}
