/*
 * Plain lookups that turn an item id, a menu kind or a pair of prices into a picture path, a menu
 * choice or a colour; no state is kept between calls. Picture ids pass through treasurePictureId,
 * so several ids can share one picture, while name pictures use the id unchanged. The menu choice
 * comes from a constant table, after the variants that ignore the kind have been answered.
 */
#include "Other/PropsBoxRules.h"
#include "Frame/NumberedName.h"

#include <cstdio>

namespace {
using Choice = PropsBoxRules::MenuChoice;
using Variant = PropsBoxRules::Variant;

// Menu kinds 1 to 5 per variant; any other kind is the plain menu.
struct MenuRow {
    Variant variant;
    Choice byKind[5];
};
// SellSpecialty and SoulStone have no row, since menuFor answers them before it searches here. The
// column is the kind less one: OwnedTreasure with kind 4 reads byKind[3], PlainText.
const MenuRow kMenuRows[] = {
    {Variant::Treasure, {Choice::MyMenu1, Choice::MyMenu, Choice::Plain, Choice::Plain, Choice::Plain}},
    {Variant::OwnedTreasure, {Choice::MyMenu1, Choice::MyMenu, Choice::MyMenuHigh, Choice::PlainText, Choice::MyMenu5High}},
    {Variant::Specialty, {Choice::MyMenu1, Choice::MyMenu, Choice::MyMenu3, Choice::Plain, Choice::Plain}},
    {Variant::MallSpecial, {Choice::MyMenu1, Choice::MyMenuHigh, Choice::Plain, Choice::Plain, Choice::Plain}},
};

constexpr int kFirstDiscounted = 910, kLastDiscounted = 950, kDiscountShift = 300;
constexpr int kDiscountedChest = 710, kChest = 700;
constexpr int kFirstSmall = 610, kLastSmall = 650;

bool isDiscounted(int id) { return id >= kFirstDiscounted && id <= kLastDiscounted; }
}  // namespace

PropsBoxRules::MenuChoice PropsBoxRules::menuFor(Variant variant, int menuKind) {
    if (variant == Variant::SellSpecialty) return Choice::MyMenu3;
    if (variant == Variant::SoulStone) return Choice::MyMenu;
    // Must stay ahead of the table search: kind 0 would index byKind[-1] and kind 6 would read
    // past the row.
    if (menuKind < 1 || menuKind > 5) return Choice::Plain;
    for (const MenuRow& row : kMenuRows)
        if (row.variant == variant) return row.byKind[menuKind - 1];
    return Choice::Plain;
}

int PropsBoxRules::treasurePictureId(int id) {
    if (isDiscounted(id)) return id - kDiscountShift;
    if (id == kDiscountedChest) return kChest;
    return id;
}

std::string PropsBoxRules::treasurePicture(int id) { return numberedName("OtherPic/PropPic/Prop%d.png", treasurePictureId(id)); }

// Takes the raw id, so treasure 910 shows Prop610.png but keeps its own PropName910.png.
std::string PropsBoxRules::treasureNamePicture(int id) { return numberedName("OtherPic/PropNamePic/PropName%d.png", id); }

bool PropsBoxRules::hasDiscountMark(int id) { return isDiscounted(id) || id == kDiscountedChest; }

// The second range is the first one shifted by 300, so a picture is drawn small under either of
// its ids.
bool PropsBoxRules::isSmallOwnedPicture(int id) { return (id >= kFirstSmall && id <= kLastSmall) || isDiscounted(id); }

bool PropsBoxRules::showsZeroWhenGrey(int id) { return id == 110 || id == 180 || id == 190; }

std::string PropsBoxRules::specialtyPicture(int id) { return numberedName("OtherPic/SpecialtyPic/Specialty%da.png", id); }

std::string PropsBoxRules::specialtyNamePicture(int id) {
    return numberedName("OtherPic/SpecialtyNamePic/SpecialtyName%d.png", id);
}

eng::Color3B PropsBoxRules::sellPriceColour(int boughtPrice, int sellPrice) {
    if (sellPrice > boughtPrice) return eng::Color3B(33, 179, 22);
    if (sellPrice < boughtPrice) return eng::Color3B(255, 127, 0);
    return eng::Color3B(255, 255, 255);
}

std::string PropsBoxRules::sellPlate(int boughtPrice, int sellPrice, int style) {
    // Equal prices are no gain: 100 bought and 100 offered take the K plate, with the white price
    // colour.
    const bool gain = boughtPrice < sellPrice;
    if (style == 0) return gain ? "InterfaceUI/ControlPic/SellCoinBgY.png" : "InterfaceUI/ControlPic/SellCoinBgK.png";
    return gain ? "InterfaceUI/ControlPic/SellCoinBgY1.png" : "InterfaceUI/ControlPic/SellCoinBgK1.png";
}

std::string PropsBoxRules::boughtPlate(int style) {
    return style != 0 ? "InterfaceUI/ControlPic/BuyCoinBg1.png" : "InterfaceUI/ControlPic/BuyCoinBg.png";
}
