/*
 * Builds list cells that show a treasure, specialty or soul stone as a framed, tappable picture
 * with a name, price or quantity. Each create function fills fields of a new cell and hands its
 * own init step to make, which sets the variant and drops the cell on failure. An init step reads
 * texts from the global tables, adds the frame through addMenuItem and then places pictures and
 * labels, often by the frame's size. The refresh methods later change numbers through labels that
 * were kept or tagged during building.
 */
#include "Other/PropsBox.h"

#include <cstdio>

#include "Frame/CardLevelUp.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/Globals.h"
#include "Frame/TableRow.h"
#include "Frame/UserInfo.h"
#include "Other/BYGraySprite.h"
#include "Other/CardRules.h"
#include "Other/MyMenu.h"
#include "Other/MyMenu1.h"
#include "Other/MyMenu3.h"
#include "Other/MyMenu5.h"
#include "Other/SoulAdvanceRule.h"
#include "Other/Layout.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/LabelTTF.h"

namespace {
const char* const kFrameNormal = "InterfaceUI/ControlPic/PropsBox0.png";
const char* const kFrameSelected = "InterfaceUI/ControlPic/PropsBox1.png";
const char* const kFont = "Arial";
const eng::Color3B kBlack{0, 0, 0};
const char* const kGoldPlate = "InterfaceUI/ControlPic/GoldBg.png";
const char* const kCopperPlate = "InterfaceUI/ControlPic/coinBg.png";
constexpr float kPriceSize = 24;
constexpr float kPriceShift = 10;
constexpr float kCountSize = 26;
const eng::Point kCountAt{132, 30};
constexpr float kNameBelowTop = 9;

// Treasure cell.
const layout::Row kDiscountMark = layout::picture("OtherPic/PropNamePic/DaZheIcon.png", {140, 54});
constexpr float kTreasurePlateY = 8;

// Owned-treasure cell.
const eng::Point kOwnedItemAt{-7, -16};
constexpr float kOwnedPictureShift = 10;
constexpr float kOwnedPictureScale = 0.9f;
// Multiplies kOwnedPictureScale for the small pictures: 0.9 * 0.6 = 0.54.
constexpr float kOwnedSmallShare = 0.6f;
constexpr float kOwnedNameShiftX = 5;
constexpr float kOwnedNameBelowTop = 25;
constexpr float kOwnedCountSize = 23;
constexpr float kOwnedCountFromRight = 17;
constexpr float kOwnedCountAbove = 15;

// Specialty cell.
const eng::Point kSpecialtyPlateAt{70, 9};

// Mall special cell, laid out around its origin.
const char* const kMallNormal = "InterfaceUI/ControlPic/MallSpecial0.png";
const char* const kMallSelected = "InterfaceUI/ControlPic/MallSpecial1.png";
const eng::Point kMallNameAt{0, -87};
const char* const kMallGoldPlate = "InterfaceUI/Mall/unitBg1.png";
const char* const kMallCopperPlate = "InterfaceUI/Mall/unitBg2.png";
const eng::Point kMallPlateAt{0, -115};
constexpr float kMallPriceSize = 23;
constexpr float kMallPriceShift = -23;
const eng::Color3B kMallPriceColour{139, 100, 50};
const char* const kLimitPlate = "InterfaceUI/Mall/limitBg.png";
const eng::Point kLimitPlateAt{0, 87};
constexpr float kLimitX = 20;
constexpr float kLimitSize = 21;
// The size passed to gffy for the remaining count, which is itself drawn at kLimitSize.
constexpr float kLimitPlacementSize = 23;

// Sell cell.
const layout::Row kSellBackground = layout::picture("InterfaceUI/ControlPic/SellBoxBg.png", {68, 35});
const eng::Point kSellItemAt{-5, -5};
const eng::Point kSellPictureAt{68, 70};
constexpr float kSellNameShiftX = 20;
constexpr float kSellNameAbove = 13;
const eng::Point kBoughtPlateAt{65, -18};
const eng::Point kSellPlateAt{65, -53};
const eng::Point kPlateTextShift{14, -1};
constexpr float kPlateTextSize = 23;
constexpr float kLargePriceSize = 20;
constexpr float kGiftSize = 18;
// The highest price still drawn at kPlateTextSize. 99999 is drawn at 23, 100000 at 20.
constexpr int kLargePrice = 99999;
const char* const kGiftText = "系统赠送";
const layout::Row kLocalMark = layout::picture("InterfaceUI/ControlPic/TeIcon.png", {145, 145});

// Soul-stone cell.
const eng::Point kSoulItemAt{0, -16};
constexpr float kSoulPictureBelowCentre = 10;
constexpr float kSoulHeadScale = 0.84f;
const eng::Point kSoulHeadAt{73, 59};
constexpr float kSoulCountSize = 23;
constexpr float kSoulCountFromRight = 18;
constexpr float kSoulCountY = -1;
const layout::Row kSoulMark = layout::picture("InterfaceUI/UpLevelPic/SoulIcon.png", {-10, -14}, 0, layout::kNoTag, {0, 0});
const char* const kStarPicture = "InterfaceUI/ControlPic/Stars.png";
constexpr float kFirstStarX = 30;
constexpr float kStarStep = 20;
constexpr float kStarY = 115;
const layout::Row kAdvanceMark =
    layout::picture("InterfaceUI/ControlPic/jinJieIcon.png", {140, 123}, 3, layout::kNoTag, {1, 1}).scaled(0.9f);
const char* const kSoulStoneText = "卡牌灵石，可用来进阶或者升级该卡牌。";

std::string remainingText(int remaining, int limit) {
    // Two 32-bit ints need at most 11 characters each, plus the slash and the end mark: 24 in all,
    // so 32 is enough.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d/%d", remaining, limit);
    return buffer;
}
}  // namespace

template <class Init>
PropsBox* PropsBox::make(PropsBoxRules::Variant variant, Init init) {
    // variant_ must be set before init runs, because addMenuItem chooses the menu by it. The cell
    // is autoreleased after both steps have succeeded, so a failing one can be deleted directly
    // with no release pending.
    auto* box = new PropsBox();
    box->variant_ = variant;
    if (!box->eng::Layer::init() || !init(*box)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

// The fields are set before initProps, which reads id for the table row and the pictures, and
// price and count to decide which labels exist.
PropsBox* PropsBox::createProps(int id, int price, bool isGold, int menuKind, int count) {
    return make(PropsBoxRules::Variant::Treasure, [=](PropsBox& box) {
        box.id = id;
        box.price = price;
        box.isGold = isGold;
        box.count = count;
        return box.initProps(menuKind);
    });
}

PropsBox* PropsBox::createPropsNum(int id, int count, int menuKind, bool gray) {
    return make(PropsBoxRules::Variant::OwnedTreasure, [=](PropsBox& box) {
        box.id = id;
        box.count = count;
        return box.initPropsNum(menuKind, gray);
    });
}

PropsBox* PropsBox::createSpecialty(int id, int price, bool isGold, int menuKind, int count) {
    return make(PropsBoxRules::Variant::Specialty, [=](PropsBox& box) {
        box.id = id;
        box.price = price;
        box.isGold = isGold;
        box.count = count;
        return box.initSpecialty(menuKind);
    });
}

PropsBox* PropsBox::createSpecialProps(int id, int price, bool isGold, int menuKind, int limit, int remaining) {
    return make(PropsBoxRules::Variant::MallSpecial, [=](PropsBox& box) {
        box.id = id;
        box.price = price;
        box.isGold = isGold;
        box.limit = limit;
        box.remaining = remaining;
        return box.initSpecialProps(menuKind);
    });
}

// The prices travel as arguments, since the bought price is needed while building alone. The init
// step keeps the selling price in the price field.
PropsBox* PropsBox::createSellSpecialty(int id, int boughtPrice, int sellPrice, bool localSpecialty, int style) {
    return make(PropsBoxRules::Variant::SellSpecialty, [=](PropsBox& box) {
        box.id = id;
        return box.initSellSpecialty(boughtPrice, sellPrice, localSpecialty, style);
    });
}

// The souls argument counts for a universal soul stone. For a card's own stone the quantity comes
// from the player's card record instead.
PropsBox* PropsBox::createLingShi(int id, int souls) {
    return make(PropsBoxRules::Variant::SoulStone, [=](PropsBox& box) {
        box.id = id;
        return box.initLingShi(souls);
    });
}

// ---- Shared steps ----

void PropsBox::readTreasure() {
    // Without a row for the id, description and name keep the values they had, and the cell is
    // still built.
    if (const eng::Dictionary* entry = findRow(propsGlobal_array.get(), id)) {
        description = "\t" + entry->stringForKey("memo");
        name = entry->stringForKey("name");
    }
}

void PropsBox::readSpecialty() {
    if (const eng::Dictionary* entry = findRow(productGlobal_array.get(), id)) {
        description = "\t" + entry->stringForKey("comment");
        name = entry->stringForKey("name");
    }
}

// Wraps the frame in the menu class that menuFor picks for this variant and menuKind. The menu
// sits at the cell's origin, so the item's position is also its position in the cell. Callers set
// the item's anchor and position afterwards.
void PropsBox::addMenuItem(const char* normal, const char* selected, int menuKind) {
    menuItem = eng::MenuItemImage::create(normal, selected);
    using Choice = PropsBoxRules::MenuChoice;
    switch (PropsBoxRules::menuFor(variant_, menuKind)) {
        case Choice::MyMenu: menu_ = MyMenu::createWithItem(menuItem); break;
        case Choice::MyMenuHigh: {
            MyMenu* high = MyMenu::createWithItem(menuItem);
            // Set through the concrete type before the menu goes into the more general menu_, and
            // before it is added to the cell.
            high->highPriority = true;
            menu_ = high;
            break;
        }
        case Choice::MyMenu1: menu_ = MyMenu1::createWithItem(menuItem); break;
        case Choice::MyMenu3: menu_ = MyMenu3::createWithItem(menuItem); break;
        case Choice::MyMenu5High: {
            MyMenu5* high = MyMenu5::createWithItem(menuItem);
            high->highPriority = true;
            menu_ = high;
            break;
        }
        // The two plain kinds use the same menu class and differ in touch priority alone.
        case Choice::PlainText:
            menu_ = eng::Menu::createWithItem(menuItem);
            menu_->setTouchPriority(PropsBoxRules::kTextMenuPriority);
            break;
        case Choice::Plain:
            menu_ = eng::Menu::createWithItem(menuItem);
            menu_->setTouchPriority(PropsBoxRules::kPlainMenuPriority);
            break;
    }
    menu_->setAnchorPoint(eng::Point(0, 0));
    menu_->setPosition(eng::Point(0, 0));
    addChild(menu_);
}

// Empty until addMenuItem has run, so an init step that lays out by the frame calls that first.
// Otherwise positions such as width / 2 would all fall on 0.
eng::Size PropsBox::frameSize() const { return menuItem ? menuItem->getContentSize() : eng::Size(); }

eng::Sprite* PropsBox::addPicture(const std::string& file, const eng::Point& at) {
    return layout::place(this, {layout::picture(file.c_str(), at)}).get<eng::Sprite>(0);
}

eng::LabelTTF* PropsBox::addLabel(const std::string& text, float fontSize, const eng::Point& at) {
    return addLabel(text, fontSize, at, fontSize);
}

// fontSize is the size of the drawn text, placementSize the one gffy adjusts the position for. The
// shorter overload uses one size for both. The remaining count differs, drawn at 21 but placed as
// a text of 23.
eng::LabelTTF* PropsBox::addLabel(const std::string& text, float fontSize, const eng::Point& at, float placementSize) {
    return layout::place(this, {layout::label(text.c_str(), kFont, fontSize, gffy(at, placementSize))}).get<eng::LabelTTF>(0);
}

void PropsBox::addPricePlate(const char* goldPlate, const char* copperPlate, const eng::Point& plateAt, float textShift) {
    // A negative price means no plate at all, while 0 still gets a plate and a number.
    if (price < 0) return;
    addPicture(isGold ? goldPlate : copperPlate, plateAt);
    eng::LabelTTF* priceLabel = addLabel(numConver(price), kPriceSize, eng::Point(plateAt.x + textShift, plateAt.y));
    priceLabel->setColor(kBlack);
}

// ---- Treasure for sale ----

bool PropsBox::initProps(int menuKind) {
    readTreasure();
    addMenuItem(kFrameNormal, kFrameSelected, menuKind);
    menuItem->setAnchorPoint(eng::Point(0, 0));
    menuItem->setPosition(eng::Point(0, 0));
    const eng::Size frame = frameSize();
    addPicture(PropsBoxRules::treasurePicture(id), eng::Point(frame.width / 2, frame.height / 2));
    addPicture(PropsBoxRules::treasureNamePicture(id), eng::Point(frame.width / 2, frame.height - kNameBelowTop));
    if (PropsBoxRules::hasDiscountMark(id)) layout::place(this, {kDiscountMark});
    // For a frame 140 wide the plate is at (70, 8), and the price's position is worked out from
    // (70 + 10, 8) = (80, 8).
    addPricePlate(kGoldPlate, kCopperPlate, eng::Point(frame.width / 2, kTreasurePlateY), kPriceShift);
    // A cell built with count 0 has no label, so a later settingQty changes its field without
    // showing a number.
    if (count > 0) countLabel = addLabel(numConver(count), kCountSize, kCountAt);
    return true;
}

// ---- Owned treasure ----

bool PropsBox::initPropsNum(int menuKind, bool gray) {
    // The item is shifted by kOwnedItemAt, but the pictures are placed in the cell's own
    // coordinates. That is why the owned cell has shifts of its own for picture, name and quantity
    // instead of those of the sale cell.
    readTreasure();
    addMenuItem(kFrameNormal, kFrameSelected, menuKind);
    menuItem->setAnchorPoint(eng::Point(0, 0));
    menuItem->setPosition(kOwnedItemAt);
    // Grey and still owned: the treasure cannot be used here.
    if (gray && count != 0) menuItem->setEnabled(false);

    const eng::Size frame = frameSize();
    const std::string file = PropsBoxRules::treasurePicture(id);
    // The grey sprite of the texture cache's picture, so a cell shows even without its art.
    eng::Sprite* picture = gray ? BYGraySprite::createWithTexture(eng::TextureCache::instance().addImage(file))
                                : eng::Sprite::create(file);
    picture->setPosition(frame.width / 2 - kOwnedPictureShift, frame.height / 2 - kOwnedPictureShift);
    picture->setScale(PropsBoxRules::isSmallOwnedPicture(id) ? kOwnedPictureScale * kOwnedSmallShare
                                                             : kOwnedPictureScale);
    addChild(picture);
    addPicture(PropsBoxRules::treasureNamePicture(id),
               eng::Point(frame.width / 2 - kOwnedNameShiftX, frame.height - kOwnedNameBelowTop));

    // Three outcomes: one or more left shows the number; none left in a grey cell still creates
    // the label, with its text chosen by showsZeroWhenGrey; the rest return early, leaving
    // countLabel without a label from this step.
    std::string shown;
    if (count >= 1) shown = numConver(count);
    else if (count == 0 && gray) shown = PropsBoxRules::showsZeroWhenGrey(id) ? "0" : "";
    else return true;  // none left and not grey, or a negative count: no quantity
    const eng::Point itemAt = menuItem->getPosition();
    // With the item at (-7, -16) and an unscaled frame 140 wide, the point given to gffy is (-7 +
    // 140 - 17, -16 + 15) = (116, -1).
    countLabel = addLabel(shown, kOwnedCountSize,
                          eng::Point(itemAt.x + frame.width * menuItem->getScale() - kOwnedCountFromRight,
                                     itemAt.y + kOwnedCountAbove));
    // Anchored at its right end, so a longer number grows to the left and keeps its distance from
    // the frame's edge.
    countLabel->setAnchorPoint(eng::Point(1, 0));
    return true;
}

// ---- Specialty ----

bool PropsBox::initSpecialty(int menuKind) {
    readSpecialty();
    addMenuItem(kFrameNormal, kFrameSelected, menuKind);
    menuItem->setAnchorPoint(eng::Point(0, 0));
    menuItem->setPosition(eng::Point(0, 0));
    const eng::Size frame = frameSize();
    addPicture(PropsBoxRules::specialtyPicture(id), eng::Point(frame.width / 2, frame.height / 2));
    addPicture(PropsBoxRules::specialtyNamePicture(id), eng::Point(frame.width / 2, frame.height - kNameBelowTop));
    // This plate has a fixed place, unlike the treasure cell's, which follows the frame's width.
    addPricePlate(kGoldPlate, kCopperPlate, kSpecialtyPlateAt, kPriceShift);
    if (count > 0) countLabel = addLabel(numConver(count), kCountSize, kCountAt);
    return true;
}

// ---- Mall special ----

bool PropsBox::initSpecialProps(int menuKind) {
    readTreasure();
    addMenuItem(kMallNormal, kMallSelected, menuKind);
    // With a centred anchor the frame spreads around the cell's origin, so the coordinates below
    // are distances from its middle: the name at y = -87 is under it, the limit plate at y = 87
    // above it.
    menuItem->setAnchorPoint(eng::Point(0.5f, 0.5f));
    menuItem->setPosition(eng::Point(0, 0));
    addPicture(PropsBoxRules::treasurePicture(id), eng::Point(0, 0));
    addPicture(PropsBoxRules::treasureNamePicture(id), kMallNameAt);
    if (price >= 0) {
        addPicture(isGold ? kMallGoldPlate : kMallCopperPlate, kMallPlateAt);
        eng::LabelTTF* priceLabel =
            addLabel(numConver(price), kMallPriceSize, eng::Point(kMallPlateAt.x + kMallPriceShift, kMallPlateAt.y));
        // Anchored at its left end, so prices start at the same x whatever their length.
        priceLabel->setAnchorPoint(eng::Point(0, 0.5f));
        priceLabel->setColor(kMallPriceColour);
    }
    // Either number above 0 brings the plate, so an item with remaining 0 and limit 5 still shows
    // 0/5.
    if (remaining > 0 || limit > 0) {
        addPicture(kLimitPlate, kLimitPlateAt);
        eng::LabelTTF* left =
            addLabel(remainingText(remaining, limit), kLimitSize, eng::Point(kLimitX, kLimitPlateAt.y), kLimitPlacementSize);
        // refreshReaminTime finds the label by this tag, as no field points to it.
        left->setTag(kRemainingLabelTag);
    }
    return true;
}

// ---- Specialty offered for sale ----

bool PropsBox::initSellSpecialty(int boughtPrice, int sellPrice, bool localSpecialty, int style) {
    // Takes the selling price into the field. The bought price is used below for texts, plates and
    // colour, and is not stored.
    price = sellPrice;
    if (const eng::Dictionary* entry = findRow(productGlobal_array.get(), id))
        description = "\t" + entry->stringForKey("comment");
    layout::place(this, {kSellBackground});
    addMenuItem(kFrameNormal, kFrameSelected, 0);
    menuItem->setAnchorPoint(eng::Point(0, 0));
    menuItem->setPosition(kSellItemAt);

    eng::Sprite* picture = addPicture(PropsBoxRules::specialtyPicture(id), kSellPictureAt);
    const eng::Size pictureSize = picture->getContentSize();
    // Placed from the specialty picture's size, not from where that picture sits. A picture of 100
    // by 100 puts the name at (50 + 20, 100 + 13) = (70, 113), and the anchor set below makes this
    // the middle of its bottom edge.
    eng::Sprite* namePicture = addPicture(PropsBoxRules::specialtyNamePicture(id),
                                          eng::Point(pictureSize.width / 2 + kSellNameShiftX, pictureSize.height + kSellNameAbove));
    namePicture->setAnchorPoint(eng::Point(0.5f, 0));

    addPicture(PropsBoxRules::boughtPlate(style), kBoughtPlateAt);
    // A bought price of exactly 0 marks a gift, which shows kGiftText in a smaller size instead of
    // a number.
    const bool gift = boughtPrice == 0;
    const float boughtSize = gift ? kGiftSize : boughtPrice > kLargePrice ? kLargePriceSize : kPlateTextSize;
    // The text sits at (65 + 14, -18 - 1) = (79, -19) before gffy's adjustment. The selling price
    // uses the same shift from its own plate.
    addLabel(gift ? kGiftText : numConver(boughtPrice), boughtSize, kBoughtPlateAt + kPlateTextShift);

    // The plate and the text colour both depend on how the selling price compares with the bought
    // one, so both calls need the same pair of prices.
    addPicture(PropsBoxRules::sellPlate(boughtPrice, sellPrice, style), kSellPlateAt);
    const float sellSize = sellPrice > kLargePrice ? kLargePriceSize : kPlateTextSize;
    eng::LabelTTF* sell = addLabel(numConver(sellPrice), sellSize, kSellPlateAt + kPlateTextShift);
    sell->setColor(PropsBoxRules::sellPriceColour(boughtPrice, sellPrice));

    if (localSpecialty) layout::place(this, {kLocalMark});
    return true;
}

// ---- Soul stone ----

bool PropsBox::initLingShi(int souls) {
    // A universal soul stone is a row of the treasure table and carries no card data. Other ids
    // are card ids, whose stones also show stars and perhaps the advance mark.
    const bool universal = PropsBoxRules::isUniversalSoul(id);
    eng::Sprite* picture = nullptr;
    if (universal) {
        count = souls;
        if (const eng::Dictionary* entry = findRow(propsGlobal_array.get(), id))
            description = "\t" + entry->stringForKey("memo");
        picture = eng::Sprite::create(PropsBoxRules::treasurePicture(id));
    } else {
        const UserInfo* player = UserInfo::shareSingleton();
        // The player's cards are searched by baseId. If the player has no such card, count, level,
        // experience and hierarchy keep their initial values.
        if (const eng::Dictionary* card = findRow(player->cards.get(), id, "baseId")) {
            count = card->intForKey("soul");
            level = card->intForKey("level");
            experience = card->intForKey("experience");
            hierarchy = card->intForKey("hierarchy");
        }
        // The star count comes from the card template, not the player's record. It must be read
        // before the stars are drawn and before advanceSouls, which picks the universal souls by
        // it.
        if (const eng::Dictionary* cardType = CardLevelUp::findTemplate(cardGlobal_array.get(), id)) {
            star = cardType->intForKey("star");
            description = "\t" + cardType->stringForKey("name") + kSoulStoneText;
        }
        picture = eng::Sprite::create(CardRules::headPicture(id));
        picture->setScale(kSoulHeadScale);
    }

    addMenuItem(kFrameNormal, kFrameSelected, 0);
    menuItem->setAnchorPoint(eng::Point(0, 0));
    menuItem->setPosition(kSoulItemAt);
    const eng::Size frame = frameSize();
    // The picture was created earlier but is placed here, because the universal one is centred by
    // the frame's size, known once addMenuItem has run. A card's head has a fixed place.
    picture->setPosition(universal ? eng::Point(frame.width / 2, frame.height / 2 - kSoulPictureBelowCentre) : kSoulHeadAt);
    addChild(picture);

    countLabel = addLabel(numConver(count), kSoulCountSize, eng::Point(frame.width - kSoulCountFromRight, kSoulCountY));
    // Right-aligned like the owned treasure's quantity, so more digits extend to the left.
    countLabel->setAnchorPoint(eng::Point(1, 0));
    // Stars, soul mark and advance mark belong to a particular card, so a universal stone is
    // finished here.
    if (universal) return true;

    layout::place(this, {kSoulMark});
    // Stars run from left to right: three of them stand at x = 30, 50 and 70.
    for (int i = 0; i < star; ++i) addPicture(kStarPicture, eng::Point(kFirstStarX + kStarStep * i, kStarY));
    addAdvanceMarkIfDue();
    return true;
}

// Universal souls of the card's star rank count towards its advance as well. With 30 of its own
// and 12 universal ones the sum is 42. Without a universal row it is the card's own count alone.
int PropsBox::advanceSouls() const {
    const UserInfo* player = UserInfo::shareSingleton();
    const eng::Dictionary* universal =
        findRow(player->universalSouls.get(), PropsBoxRules::universalSoulOf(star), "baseId");
    return count + (universal ? universal->intForKey("quantity") : 0);
}

void PropsBox::addAdvanceMarkIfDue() {
    // The check on advanceMark_ lets this be called after each refresh without stacking a second
    // mark. Both count and hierarchy must be up to date before the call.
    if (advanceMark_ || !SoulAdvanceRule::reachesNextStep(hierarchy, advanceSouls())) return;
    advanceMark_ = layout::place(this, {kAdvanceMark}).get<eng::Sprite>(0);
}

// ---- Refreshes ----

void PropsBox::settingQty(int newCount) {
    count = newCount;
    if (countLabel) countLabel->setString(numConver(count));
}

void PropsBox::refreshReaminTime() {
    // Set remaining, and limit if it changed, before calling this, as the text is made from the
    // fields. In a cell without the tagged label the cast yields null and nothing changes.
    if (auto* label = dynamic_cast<eng::LabelTTF*>(getChildByTag(kRemainingLabelTag)))
        label->setString(remainingText(remaining, limit));
}

void PropsBox::refreshLingShiStatus(int souls, int newHierarchy) {
    // Stored first, because advanceSouls starts from count when the mark is checked below.
    count = souls;
    if (countLabel) countLabel->setString(numConver(souls));
    // The quantity is already refreshed for whatever cell this is. The rest concerns a card's own
    // stone, as a universal one has no hierarchy to compare.
    if (variant_ != PropsBoxRules::Variant::SoulStone || PropsBoxRules::isUniversalSoul(id)) return;
    hierarchy = newHierarchy;
    addAdvanceMarkIfDue();
}
