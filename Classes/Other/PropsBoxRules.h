#pragma once
// The item cells' rules apart from nodes: which picture an item shows, which menu each variant
// and menu kind uses, and how a city's sell price compares with what was paid. (When a card's
// soul stones are enough to advance it is SoulAdvanceRule's, shared with the reward cells.)
#include <string>

#include "engine/base/Geometry.h"

class PropsBoxRules {
public:
    enum class Variant { Treasure, OwnedTreasure, Specialty, MallSpecial, SellSpecialty, SoulStone };
    // The menu a cell's item goes into.
    enum class MenuChoice { Plain, PlainText, MyMenu, MyMenuHigh, MyMenu1, MyMenu3, MyMenu5High };
    static constexpr int kPlainMenuPriority = 0;
    static constexpr int kTextMenuPriority = -129;

    static MenuChoice menuFor(Variant variant, int menuKind);

    // Treasures 910..950 show the picture of id - 300, 710 that of 700.
    static int treasurePictureId(int id);
    static std::string treasurePicture(int id);
    static std::string treasureNamePicture(int id);
    static bool hasDiscountMark(int id);
    // Treasures 610..650 and 910..950 are drawn smaller in the owned list.
    static bool isSmallOwnedPicture(int id);
    // Owned treasures that show "0" when none are left and the cell is grey.
    static bool showsZeroWhenGrey(int id);
    static std::string specialtyPicture(int id);
    static std::string specialtyNamePicture(int id);

    // Universal soul stones are treasures above 800; lower ids are card types.
    static bool isUniversalSoul(int id) { return id > kLastCardSoulId; }
    // The universal soul stone of a star class: 800 + 10 x star.
    static int universalSoulOf(int star) { return kLastCardSoulId + 10 * star; }

    // A sell cell's price colours: green when the city pays more than was paid, orange when less,
    // white when the same.
    static eng::Color3B sellPriceColour(int boughtPrice, int sellPrice);
    static std::string sellPlate(int boughtPrice, int sellPrice, int style);
    static std::string boughtPlate(int style);

    static constexpr int kLastCardSoulId = 800;
};
