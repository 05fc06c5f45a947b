#include "Other/ExchangeGoodCell.h"

#include <algorithm>
#include <string>

#include "Frame/GlobalHelpers.h"
#include "Frame/Globals.h"
#include "Frame/NumberedName.h"
#include "Frame/TableRow.h"
#include "Frame/UserInfo.h"
#include "Other/ExchangeGoods.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

namespace {
using Kind = ExchangeGoods::Kind;

const char* const kElementFrame = "InterfaceUI/TitlePic/YYLelePic%d.png";
const char* const kElementName = "InterfaceUI/TitlePic/YYNamePic%d.png";
const char* const kTreasurePicture = "OtherPic/PropPic/Prop%d.png";
const char* const kTreasureName = "OtherPic/PropNamePic/PropName%d.png";
const char* const kSoulName = "OtherPic/PropNamePic/PropName810.png";
const char* const kGoldPicture = "InterfaceUI/ControlPic/bullionBox.png";
const char* const kCopperPicture = "InterfaceUI/ControlPic/coinBox.png";
const char* const kVigourPicture = "InterfaceUI/ControlPic/VigourIcon.png";
const char* const kCardHead = "OtherPic/CardsHeadPic/h%d.pvr.ccz";
const char* const kNewMark = "InterfaceUI/ControlPic/NewCion.png";
const char* const kStar = "InterfaceUI/ControlPic/Stars.png";
const char* const kPointsMark = "InterfaceUI/ZhuXianZhenPic/integral.png";

constexpr float kElementNameBelowTop = 12, kTreasureNameY = 130;
constexpr float kMoneyScale = 1.5f, kCardHeadScale = 0.83f;
const eng::Point kNewMarkAt{120, 115};
constexpr float kFirstStarX = 8, kStarStep = 22, kStarY = 110;
constexpr int kMostStars = 5;  // a table value beyond the game's stars draws no more than these
const eng::Point kPointsMarkShift{-3, -15};
const eng::Point kPriceShift{80, 8};
constexpr float kPriceFont = 22;
constexpr int kPriceZ = 2;  // over the boxes' menu, whose bottom edge the price overlaps

void addCentred(eng::Node* box, const std::string& picture, float scale = 1) {
    eng::Sprite* icon = eng::Sprite::create(picture);
    const eng::Size b = box->getContentSize();
    icon->setPosition(b.width / 2, b.height / 2);
    icon->setScale(scale);
    box->addChild(icon);
}

void addAt(eng::Node* box, const std::string& picture, const eng::Point& at, int z = 0) {
    eng::Sprite* sprite = eng::Sprite::create(picture);
    sprite->setPosition(at);
    box->addChild(sprite, z);
}
}  // namespace

eng::MenuItemImage* ExchangeGoodCell::add(eng::Node* container, eng::Menu* menu, int goodId, int price,
                                          const eng::Point& corner, const eng::Color3B& priceColour,
                                          eng::MenuItem::Callback onChoose) {
    eng::MenuItemImage* box = eng::MenuItemImage::create(kBoxNormal, kBoxPressed, std::move(onChoose));
    box->setAnchorPoint({0, 0});
    box->setPosition(corner);
    menu->addChild(box, 0, goodId);
    addIcon(box, goodId);

    eng::Sprite* mark = eng::Sprite::create(kPointsMark);
    mark->setAnchorPoint({0, 0});
    mark->setPosition(corner + kPointsMarkShift);
    container->addChild(mark, kPriceZ);
    eng::LabelTTF* label = eng::LabelTTF::create(numConver(price), "Arial", kPriceFont);
    label->setColor(priceColour);
    label->setPosition(corner + kPriceShift);
    container->addChild(label, kPriceZ);
    return box;
}

void ExchangeGoodCell::addIcon(eng::MenuItemImage* box, int goodId) {
    const eng::Size b = box->getContentSize();
    switch (ExchangeGoods::kindOf(goodId)) {
        case Kind::Element:
            addCentred(box, numberedName(kElementFrame, ExchangeGoods::offsetId(goodId)));
            addAt(box, numberedName(kElementName, ExchangeGoods::offsetId(goodId)), {b.width / 2, b.height - kElementNameBelowTop});
            break;
        case Kind::Soul:
            addCentred(box, numberedName(kTreasurePicture, goodId));
            addAt(box, kSoulName, {b.width / 2, kTreasureNameY});
            break;
        case Kind::Treasure:
            addCentred(box, numberedName(kTreasurePicture, goodId));
            addAt(box, numberedName(kTreasureName, goodId), {b.width / 2, kTreasureNameY});
            break;
        case Kind::Gold: addCentred(box, kGoldPicture, kMoneyScale); break;
        case Kind::Copper: addCentred(box, kCopperPicture, kMoneyScale); break;
        case Kind::Vigour: addCentred(box, kVigourPicture, kMoneyScale); break;
        case Kind::Card:
            addCentred(box, numberedName(kCardHead, ExchangeGoods::offsetId(goodId)), kCardHeadScale);
            addCardMarks(box, ExchangeGoods::offsetId(goodId));
            break;
    }
}

// A card type the player owns none of carries the new mark; every card shows its stars.
void ExchangeGoodCell::addCardMarks(eng::MenuItemImage* box, int cardType) {
    if (!findRow(UserInfo::shareSingleton()->cards.get(), cardType, "baseId")) addAt(box, kNewMark, kNewMarkAt, 1);
    const eng::Dictionary* row = findRow(cardGlobal_array.get(), cardType);
    const int stars = std::min(row ? row->intForKey("star") : 0, kMostStars);
    for (int s = 1; s <= stars; ++s) addAt(box, kStar, {kFirstStarX + kStarStep * (s - 1), kStarY}, 1);
}
