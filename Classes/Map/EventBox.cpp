/*
 * Builds a popup for a wild-land event and applies the event's gains while doing so. init chooses
 * the frame from "eventType" and the picture from the event number, places the text, and then has
 * arrayAdd apply the gains and turn the resulting cells into icons. Building a box therefore
 * changes player data even if it is not shown afterwards. onEnter fades in the dimming layer that
 * init created, and a tap reaches removeSelf.
 */
#include "Map/EventBox.h"

#include <string>
#include <vector>

#include "Frame/GlobalHelpers.h"
#include "Other/BoxLayer.h"
#include "Other/GainsApplier.h"
#include "Other/GainsVariant.h"
#include "Other/Layout.h"
#include "Other/ModalShape.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Ease.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {

// ---- The frame by "eventType": long frame, information background, result icon ----
struct FrameRow {
    // 10 marks a gain and -10 a loss; frameFor gives kOtherFrame for other values, including the 0
    // read when the key is absent.
    int eventType;
    const char* frame;
    const char* infoBg;
    const char* icon;  // "" for none
};
const FrameRow kGainFrame{10, "InterfaceUI/ControlPic/longBox1.png", "InterfaceUI/EventPic/infoBg1.png",
                          "InterfaceUI/EventPic/gainIcon.png"};
const FrameRow kLossFrame{-10, "InterfaceUI/ControlPic/longBox2.png", "InterfaceUI/EventPic/infoBg2.png",
                          "InterfaceUI/EventPic/loseIcon.png"};
const FrameRow kOtherFrame{0, "InterfaceUI/ControlPic/longBox3.png", "InterfaceUI/EventPic/infoBg3.png", ""};
// Replaces the loss icon for event number 12, while the loss frame and background stay.
const char* const kLossButGainIcon = "InterfaceUI/EventPic/gainIcon1.png";
constexpr int kLossButGainEvent = 12;

// ---- Layout ----
constexpr int kZFrame = 0, kZInfo = 1, kZIcons = 2, kZResult = 3;
// The frame on the window's centre and the result icon at its left (pictures by the event).
const layout::Row kFrameRow = layout::picture("", {0, 0}, kZFrame).fromCentre();
const layout::Row kResultIconRow = layout::picture("", {100, 320}, kZResult).inDesign();
const eng::Point kPictureAt{320, 600};
// Part of the picture file that is shown. Its height also places the information background in
// init, so a change here moves the text too.
const eng::Rect kPictureRegion{0, 0, 502, 280};
const char* const kPictureFormat = "InterfaceUI/EventPic/eventPic%d.png";
constexpr int kPictures = 16;
const eng::Point kInfoBgFromPicture{-15, -20};
const eng::Size kTextArea{450, 140};
constexpr float kTextFontSize = 23;
constexpr float kTextLineFontSize = 24;
constexpr float kTextInset = 10;
const eng::Point kFirstIconAt{110, 210};
constexpr float kIconStep = 160;

// ---- Timing ----
constexpr unsigned char kDimOpacity = 170;
constexpr float kDimSeconds = 0.25f;
constexpr float kIconStartScale = 2.0f;
constexpr unsigned char kIconStartOpacity = 1;
constexpr float kIconFadeSeconds = 0.3f, kIconScaleSeconds = 0.5f, kIconEaseRate = 0.1f;

// Every key that carries a gain; none of them present means nothing to show.
const char* const kGainsKeys[] = {
    "addedGuExp", "addedCopper", "addedGold", "addedDices", "addedGoldEle", "addedWoodEle", "addedWaterEle",
    "addedFireEle", "addedEarthEle", "robbedSpecial", "specialId", "specials", "supSpecialId", "treasureId",
    "treasures", "card", "addSoul", "cards", "addedPvpPoint", "addedZxzPoint",
};

// Returns references to the constants themselves, not copies, because addFrame recognises the loss
// frame by its address.
const FrameRow& frameFor(int eventType) {
    if (eventType == kGainFrame.eventType) return kGainFrame;
    if (eventType == kLossFrame.eventType) return kLossFrame;
    return kOtherFrame;
}

// Numbers outside 1 to 16 fall back to picture 17: 16 gives eventPic16.png, while 0 and 20 both
// give eventPic17.png.
std::string pictureFor(int eventNumber) {
    const int n = eventNumber >= 1 && eventNumber <= kPictures ? eventNumber : kPictures + 1;
    char name[64];
    std::snprintf(name, sizeof name, kPictureFormat, n);
    return name;
}

}  // namespace

EventBox* EventBox::create(eng::Dictionary* dictionary, eng::String* text, int eventNumber) {
    return eng::makeAutoreleased<EventBox>(dictionary, text, eventNumber);
}

// The result reads opposite to the name: true means no gain key was found. Presence is what
// counts, so a key holding 0 still makes it false, and a null dictionary gives true.
bool EventBox::checkHasAwards(const eng::Dictionary* dictionary) {
    if (!dictionary) return true;
    for (const char* key : kGainsKeys) {
        if (dictionary->objectForKey(key)) return false;
    }
    return true;
}

bool EventBox::init(eng::Dictionary* dictionary, eng::String* text, int eventNumber) {
    if (!eng::Layer::init()) return false;
    // A null dictionary is replaced by an empty one, so the steps below need no null checks; the
    // reference keeps it alive until init returns.
    eng::RefPtr<eng::Dictionary> held(dictionary ? dictionary : eng::Dictionary::create());
    eng::log("dic count = %d", static_cast<int>(held->count()));
    setContentSize(eng::Director::instance().winSize());
    // A tap anywhere closes the box; nothing below it gets the touch.
    ModalShape::addBlocker(this, eng::kMenuDefaultPriority, eng::bindWeak(this, &EventBox::removeSelf));
    dimLayer_ = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0));
    addChild(dimLayer_);
    // A box without "eventType" shows the plain frame (no result icon).
    addFrame(held->intForKey("eventType"), eventNumber, checkHasAwards(held.get()));

    eng::Sprite* picture = eng::Sprite::create(pictureFor(eventNumber), kPictureRegion);
    picture->setPosition(layout::designPoint(kPictureAt));
    addChild(picture, kZFrame);
    // Centre of the information background, 20 points under the picture's bottom edge and 15 to
    // the left. For a picture at (320, 600) this gives x = 320 - 15 = 305 and y = 600 - (140 + 20)
    // = 440.
    const eng::Point infoAt = picture->getPosition() + eng::Point(kInfoBgFromPicture.x, 0) -
                              eng::Point(0, kPictureRegion.size.height / 2 - kInfoBgFromPicture.y);
    eng::Sprite* infoBg = eng::Sprite::create(frameFor(held->intForKey("eventType")).infoBg);
    infoBg->setPosition(infoAt);
    addChild(infoBg, kZInfo);

    textLabel_ = eng::LabelTTF::create(text ? text->str() : "", "", kTextFontSize, kTextArea,
                                       eng::TextHAlignment::Left, eng::TextVAlignment::Center);
    textLabel_->setColor(eng::Color3B(0, 0, 0));
    textLabel_->setPosition(gffy(infoAt.x + kTextInset, infoAt.y, kTextLineFontSize));
    addChild(textLabel_, kZInfo);

    // Comes last, after the frame and the gains check have read the dictionary, because apply
    // takes it as modifiable.
    arrayAdd(held.get(), eventNumber);
    return true;
}

// resultIcon_ stays null for the plain frame. For a gain or loss frame without gains the icon
// exists but is hidden.
void EventBox::addFrame(int eventType, int eventNumber, bool noGains) {
    const FrameRow& row = frameFor(eventType);
    layout::place(this, {kFrameRow.withFile(row.frame)});
    std::string icon = row.icon;
    if (&row == &kLossFrame && eventNumber == kLossButGainEvent) icon = kLossButGainIcon;
    if (icon.empty()) return;
    resultIcon_ = layout::place(this, {kResultIconRow.withFile(icon.c_str())}).get<eng::Sprite>(0);
    if (noGains) {
        resultIcon_->setVisible(false);
        return;
    }
    resultIcon_->setScale(kIconStartScale);
    resultIcon_->setOpacity(kIconStartOpacity);
    // The steps run one after another: 0.3 s of fading in at double size, then 0.5 s of shrinking
    // to normal size.
    resultIcon_->runAction(eng::Sequence::create(
        eng::DelayTime::create(0), eng::FadeIn::create(kIconFadeSeconds),
        eng::EaseOut::create(eng::ScaleTo::create(kIconScaleSeconds, 1.0f), kIconEaseRate)));
}

void EventBox::arrayAdd(eng::Dictionary* dictionary, int eventNumber) {
    const GainsApplier::Outcome outcome = GainsApplier(GainsVariant::wildLandEvent(), eventNumber).apply(dictionary);
    for (const GainsApplier::Cell& cell : outcome.cells) {
        BoxLayer* icon = BoxLayer::create(cell.kind, cell.count, cell.id, true);
        // A cell without an icon uses up no tag, so the tags stay gapless and the positioning loop
        // below can count through them.
        if (!icon) continue;
        ++iconCount_;
        icon->setTag(iconCount_);
        icon->setVisible(iconCount_ <= kIconsShown);
        addChild(icon, kZIcons);
    }
    // One row of three; the icons beyond the third stay hidden (their gains were applied).
    for (int n = 1; n <= std::min(iconCount_, kIconsShown); ++n) {
        // The x positions are 110, 270 and 430 for tags 1, 2 and 3, one kIconStep apart.
        if (eng::Node* icon = getChildByTag(n))
            icon->setPosition(layout::designPoint(kFirstIconAt.x + kIconStep * static_cast<float>(n - 1), kFirstIconAt.y));
    }
}

void EventBox::onEnter() {
    eng::Layer::onEnter();
    // dimLayer_ comes from the init with three arguments, so a box has to be built through create
    // before it enters a scene.
    dimLayer_->runAction(eng::FadeTo::create(kDimSeconds, kDimOpacity));
}

void EventBox::removeSelf(eng::Object*) {
    eng::log("关闭事件层");
    // Leaving the parent may drop the last reference to the box, so it is held until this method
    // has finished.
    eng::KeepAlive alive(this);
    removeFromParent();
}
