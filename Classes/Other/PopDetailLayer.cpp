/*
 * Builds the detail popup for a reward given by a type code and two numbers. createBox runs
 * initDetail, which lays out dimming, tap blocker, panel, icon, name picture and text in one pass,
 * and onEnter then starts the opening on the inner layer. The static getItemName and getItemInfo
 * turn the same codes into a picture path and a text, and also work without a popup. An empty path
 * means that the picture is left out.
 */
#include "Other/PopDetailLayer.h"

#include <cstdio>

#include "Frame/GlobalHelpers.h"
#include "Frame/Globals.h"
#include "Frame/NumberedName.h"
#include "Frame/TableRow.h"
#include "Other/AwardBox.h"
#include "Other/ModalShape.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {
constexpr unsigned char kDimOpacity = 170;
constexpr int kCloseMenuPriority = 0;
const char* const kPanelPicture = "InterfaceUI/Mall/MallBox1.png";
const char* const kTitlePicture = "InterfaceUI/TitlePic/detailTitle.png";
constexpr float kTitleShiftX = 5;
constexpr float kTitleBelowTop = 20;
const char* const kIconFramePicture = "InterfaceUI/ControlPic/PropsBox0.png";
const eng::Point kIconFrameShift{-155, -10};  // from the panel's centre
constexpr int kIconZ = 1;
// Card icons take this fixed scale, while the other icons are fitted to the frame by kIconShare.
constexpr float kCardIconScale = 0.9f;
constexpr float kIconShare = 0.7f;
constexpr float kNameBelowFrameTop = 10;
constexpr int kNameZ = 1;
const char* const kTextFont = "Arial";
constexpr float kTextSize = 22;
const eng::Size kTextArea{325, 200};
const eng::Color3B kTextColour{139, 100, 50};
const eng::Point kTextShift{90, 10};

// RewardType codes.
constexpr int kGold = 10;
constexpr int kCopper = 20;
constexpr int kVigour = 30;
constexpr int kCard = 40;
constexpr int kElement = 50;
constexpr int kTreasure = 60;
constexpr int kSpecialty = 70;
constexpr int kFirstStar = 1, kLastStar = 5;
// The range check lets through each id from 10 to 50, not just the round tens.
constexpr int kFirstElement = 10, kLastElement = 50;

// The leading tab indents the paragraph. An id without a row gives an empty text with no tab.
std::string tableText(const eng::Array* table, int id, const char* key) {
    const eng::Dictionary* entry = findRow(table, id);
    return entry ? "\t" + entry->stringForKey(key) : std::string();
}
}  // namespace

// The layer joins the autorelease pool after initDetail has succeeded, so the failing path can
// delete it directly. The order here is type, paramInt, realId, while getItemName and getItemInfo
// take realId before paramInt. All are ints, so the compiler does not notice a swap.
PopDetailLayer* PopDetailLayer::createBox(int type, int paramInt, int realId) {
    auto* layer = new PopDetailLayer();
    if (!layer->initDetail(type, paramInt, realId)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Which number matters depends on the type: a card is told by its star count in paramInt, an
// element, treasure or specialty by realId, and the first three types by neither. For example (40,
// 0, 3) gives star3.png, while (40, 0, 6) gives an empty path because 6 is above kLastStar.
std::string PopDetailLayer::getItemName(int type, int realId, int paramInt) {
    switch (type) {
        case kGold: return "OtherPic/OtherNamePic/goldName.png";
        case kCopper: return "OtherPic/OtherNamePic/coinName.png";
        case kVigour: return "OtherPic/OtherNamePic/vigorName.png";
        case kCard:
            return paramInt >= kFirstStar && paramInt <= kLastStar ? numberedName("OtherPic/OtherNamePic/star%d.png", paramInt)
                                                                   : std::string();
        case kElement:
            return realId >= kFirstElement && realId <= kLastElement ? numberedName("OtherPic/OtherNamePic/ele%d.png", realId)
                                                                     : std::string();
        case kTreasure: return realId != 0 ? numberedName("OtherPic/PropNamePic/PropName%d.png", realId) : std::string();
        case kSpecialty:
            return realId != 0 ? numberedName("OtherPic/SpecialtyNamePic/SpecialtyName%d.png", realId) : std::string();
        default: return {};
    }
}

// Follows the same ranges as getItemName, so a card or element without a name picture has no text
// either. Treasures and specialties can also come back empty when their table has no row for the
// id.
std::string PopDetailLayer::getItemInfo(int type, int realId, int paramInt) {
    switch (type) {
        case kGold: return "元宝";
        case kCopper: return "铜钱";
        case kVigour: return "行动点";
        case kCard:
            return paramInt >= kFirstStar && paramInt <= kLastStar ? numberedName("可随机获得%d星卡牌", paramInt) : std::string();
        case kElement: return realId >= kFirstElement && realId <= kLastElement ? "卡牌升级所需材料" : std::string();
        case kTreasure: return realId != 0 ? tableText(propsGlobal_array.get(), realId, "memo") : std::string();
        case kSpecialty: return realId != 0 ? tableText(productGlobal_array.get(), realId, "comment") : std::string();
        default: return {};
    }
}

bool PopDetailLayer::initDetail(int type, int paramInt, int realId) {
    if (!eng::Layer::init()) return false;
    const eng::Size window = eng::Director::instance().winSize();
    setContentSize(window);
    addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, kDimOpacity), window.width, window.height));
    // A tap anywhere closes the popup, on the panel too.
    ModalShape::addBlocker(this, kCloseMenuPriority, eng::bindWeak(this, &PopDetailLayer::removeLayer));

    // The popup's content hangs on this layer, so the opening scales it as a whole while the
    // dimming and the tap area keep the window's size.
    inner_ = ModalShape::addInnerLayer(this);
    inner_->setScale(kOpeningScale);

    eng::Sprite* panel = eng::Sprite::create(kPanelPicture);
    panel->setPosition(ModalShape::windowCentre());
    inner_->addChild(panel);
    // The title, the icon frame and the text are placed from the panel's centre. With the panel at
    // (480, 320), the icon frame lands at (480 - 155, 320 - 10) = (325, 310).
    const eng::Point panelAt = panel->getPosition();
    const eng::Size panelSize = panel->getContentSize();
    eng::Sprite* title = eng::Sprite::create(kTitlePicture);
    // For a panel 300 high centred at y = 320, the title's y is 320 + 150 - 20 = 450.
    title->setPosition(panelAt.x + kTitleShiftX, panelAt.y + panelSize.height / 2 - kTitleBelowTop);
    inner_->addChild(title);
    eng::Sprite* iconFrame = eng::Sprite::create(kIconFramePicture);
    iconFrame->setPosition(panelAt + kIconFrameShift);
    inner_->addChild(iconFrame);
    const eng::Point frameAt = iconFrame->getPosition();
    const eng::Size frameSize = iconFrame->getContentSize();

    const std::string iconFile = global_picAddress(type, paramInt, realId);
    if (!iconFile.empty()) {
        eng::Sprite* icon = eng::Sprite::create(iconFile);
        icon->setPosition(frameAt);
        icon->setScale(type == kCard ? kCardIconScale : AwardBox::fitScale(icon->getContentSize(), frameSize, kIconShare));
        inner_->addChild(icon, kIconZ);
    }
    const std::string nameFile = getItemName(type, realId, paramInt);
    if (!nameFile.empty()) {
        eng::Sprite* name = eng::Sprite::create(nameFile);
        // Measured from the icon frame's top edge, so the name follows the frame if its picture
        // changes size.
        name->setPosition(frameAt.x, frameAt.y + frameSize.height / 2 - kNameBelowFrameTop);
        inner_->addChild(name, kNameZ);
    }
    // The fixed area wraps long descriptions. The label is added even when the text is empty.
    eng::LabelTTF* text = eng::LabelTTF::create(getItemInfo(type, realId, paramInt), kTextFont, kTextSize, kTextArea,
                                                eng::TextHAlignment::Left, eng::TextVAlignment::Center);
    text->setColor(kTextColour);
    text->setPosition(panelAt + kTextShift);
    inner_->addChild(text);
    return true;
}

void PopDetailLayer::onEnter() {
    eng::Layer::onEnter();
    // Takes inner_ from kOpeningScale, which initDetail has set, so the popup must have been built
    // by createBox before it enters.
    ModalShape::runOpening(inner_);
}

void PopDetailLayer::removeLayer(eng::Object*) {
    eng::log("remove layer");
    // Removal can release the last reference to the layer while its own method is still on the
    // stack.
    eng::KeepAlive alive(this);
    removeFromParentAndCleanup(true);
}
