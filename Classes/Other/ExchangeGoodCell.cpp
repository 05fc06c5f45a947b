/*
 * Builds the box of one good: a button with its picture, its name or card marks, and a price
 * beside it. add creates the box and hands it to addIcon, which chooses the pictures by the kind
 * of the id; cards go on to addCardMarks. The box belongs to the menu, but the price and its
 * points mark belong to the container, so removing the box alone leaves them standing.
 */
#include "Other/ExchangeGoodCell.h"

#include <algorithm>
#include <string>

#include "Frame/GlobalHelpers.h"
#include "Frame/Globals.h"
#include "Frame/NumberedName.h"
#include "Frame/TableRow.h"
#include "Frame/UserInfo.h"
#include "Other/ExchangeGoods.h"
#include "Other/Layout.h"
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

// On the box: the good's picture in its middle, its name near the top (an element's) or at a
// fixed height (a treasure's), a card's new mark and stars.
const layout::Row kIcon = layout::picture("", {0, 0}).fromCentre();
// Rows with an empty file name are templates: addOnBox fills in the picture and the scale for each
// good.
const layout::Row kElementNameRow = layout::picture("", {0, 12}).fromTopCentre();
const layout::Row kTreasureNameRow = layout::picture("", {0, 130}).fromBottomCentre();
const layout::Row kNewMarkRow = layout::picture(kNewMark, {120, 115}, 1);
constexpr float kMoneyScale = 1.5f, kCardHeadScale = 0.83f;
constexpr float kFirstStarX = 8, kStarStep = 22, kStarY = 110;
constexpr int kMostStars = 5;  // a table value beyond the game's stars draws no more than these
const eng::Point kPointsMarkShift{-3, -15};
const eng::Point kPriceShift{80, 8};
constexpr float kPriceFont = 22;
constexpr int kPriceZ = 2;  // over the boxes' menu, whose bottom edge the price overlaps

void addOnBox(eng::Node* box, const layout::Row& row, const std::string& picture, float scale = 1) {
    layout::placeOn(box, {row.withFile(picture.c_str()).scaled(scale)});
}
}  // namespace

eng::MenuItemImage* ExchangeGoodCell::add(eng::Node* container, eng::Menu* menu, int goodId, int price,
                                          const eng::Point& corner, const eng::Color3B& priceColour,
                                          eng::MenuItem::Callback onChoose) {
    eng::MenuItemImage* box = eng::MenuItemImage::create(kBoxNormal, kBoxPressed, std::move(onChoose));
    // Anchored at the bottom left, so corner is the box's lower left point and the price is
    // measured from it: a corner of (100, 200) puts the points mark at (97, 185) and the price at
    // (180, 208).
    box->setAnchorPoint({0, 0});
    box->setPosition(corner);
    // The good's id is the tag, which lets one callback tell from its sender which good was
    // chosen.
    menu->addChild(box, 0, goodId);
    addIcon(box, goodId);

    // A named string, so that the characters passed by c_str stay valid during the place call.
    const std::string shown = numConver(price);
    layout::place(container, {layout::picture(kPointsMark, corner + kPointsMarkShift, kPriceZ, layout::kNoTag, {0, 0}),
                              layout::label(shown.c_str(), "Arial", kPriceFont, corner + kPriceShift, kPriceZ)
                                  .withColour(priceColour)});
    return box;
}

// Elements and cards are numbered by offsetId, souls and treasures by the good's id itself. Gold,
// copper and vigour have one fixed picture each, enlarged 1.5 times, and no name. The switch has
// no default, so a new kind stays blank until it gets a case.
void ExchangeGoodCell::addIcon(eng::MenuItemImage* box, int goodId) {
    switch (ExchangeGoods::kindOf(goodId)) {
        case Kind::Element:
            addOnBox(box, kIcon, numberedName(kElementFrame, ExchangeGoods::offsetId(goodId)));
            addOnBox(box, kElementNameRow, numberedName(kElementName, ExchangeGoods::offsetId(goodId)));
            break;
        case Kind::Soul:
            addOnBox(box, kIcon, numberedName(kTreasurePicture, goodId));
            // Souls share one name picture, although their icons differ by id.
            addOnBox(box, kTreasureNameRow, kSoulName);
            break;
        case Kind::Treasure:
            addOnBox(box, kIcon, numberedName(kTreasurePicture, goodId));
            addOnBox(box, kTreasureNameRow, numberedName(kTreasureName, goodId));
            break;
        case Kind::Gold: addOnBox(box, kIcon, kGoldPicture, kMoneyScale); break;
        case Kind::Copper: addOnBox(box, kIcon, kCopperPicture, kMoneyScale); break;
        case Kind::Vigour: addOnBox(box, kIcon, kVigourPicture, kMoneyScale); break;
        case Kind::Card:
            addOnBox(box, kIcon, numberedName(kCardHead, ExchangeGoods::offsetId(goodId)), kCardHeadScale);
            addCardMarks(box, ExchangeGoods::offsetId(goodId));
            break;
    }
}

// A card type the player owns none of carries the new mark; every card shows its stars.
void ExchangeGoodCell::addCardMarks(eng::MenuItemImage* box, int cardType) {
    // Owned cards are matched by their baseId field, and a single copy is enough to drop the mark.
    if (!findRow(UserInfo::shareSingleton()->cards.get(), cardType, "baseId")) layout::place(box, {kNewMarkRow});
    const eng::Dictionary* row = findRow(cardGlobal_array.get(), cardType);
    // A card without a table row shows no stars, and a table value of 7 shows 5.
    const int stars = std::min(row ? row->intForKey("star") : 0, kMostStars);
    // The first star stands at x = 8 and the fifth at 8 + 22 x 4 = 96.
    for (int s = 1; s <= stars; ++s) layout::place(box, {layout::picture(kStar, {kFirstStarX + kStarStep * (s - 1), kStarY}, 1)});
}
