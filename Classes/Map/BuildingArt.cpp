/*
 * Turns a building's picture number into positions and builds picture file names from numbers,
 * with nothing kept between calls. Two constant tables hold the data, and plate and flag points
 * both go through the same row lookup. A number in no row gives a place of zeros, or a null
 * animation.
 */
#include "Map/BuildingArt.h"
#include "Frame/NumberedName.h"

#include <cstdio>

namespace {
// Both ends of the range are inclusive, and the first matching row wins, so ranges must not
// overlap.
struct PlateRow {
    int firstPic, lastPic;
    BuildingArt::PlatePlace place;
};

// One row a range of pictures.
const PlateRow kPlates[] = {
    {5, 6, {100, 110, 30, 110}},
    {7, 8, {110, 110, 40, 110}},
    {28, 28, {128, 130, 58, 130}},
    {29, 29, {124, 100, 54, 100}},
    {30, 30, {102, 110, 32, 116}},
    {31, 31, {94, 110, 24, 110}},
    {32, 34, {105, 125, 35, 125}},
    {37, 40, {125, 130, 55, 130}},
    {45, 48, {92, 100, 22, 100}},
};

struct AnimationRow {
    int pic;
    BuildingArt::Animation animation;
};

// The offset's meaning hangs on the flag before it: with true it is measured from the item's
// centre and may be negative.
const AnimationRow kAnimations[] = {
    {21, {"LTaction%d.png", false, {123, 127}}},
    {23, {"MXDaction%d.png", true, {0, 0}}},
    {25, {"WWQaction%d.png", true, {-15, 20}}},
    {27, {"NWMaction%d.png", true, {-5, 50}}},
    {36, {"TYFaction%d.png", true, {2, 25}}},
};

constexpr float kPlateLift = 2;
constexpr float kNarrowPlateShift = 15;

}  // namespace

BuildingArt::PlatePlace BuildingArt::platePlace(int pic) {
    for (const PlateRow& row : kPlates)
        if (pic >= row.firstPic && pic <= row.lastPic) return row.place;
    return PlatePlace{};
}

eng::Point BuildingArt::platePoint(int pic, float plateWidth) {
    const PlatePlace place = platePlace(pic);
    // Picture 5 with a plate 60 wide gives x 100 - 15 = 85 and y 110 + 2 = 112; a width of exactly
    // 70 is not shifted.
    const float x = plateWidth < kNarrowPlateWidth ? place.plateX - kNarrowPlateShift : place.plateX;
    return eng::Point(x, place.plateBaseY + kPlateLift);
}

eng::Point BuildingArt::flagPoint(int pic) {
    const PlatePlace place = platePlace(pic);
    return eng::Point(place.flagX, place.flagY);
}

// The pointer leads into the constant table, so it stays valid and must not be deleted.
const BuildingArt::Animation* BuildingArt::animation(int pic) {
    for (const AnimationRow& row : kAnimations)
        if (row.pic == pic) return &row.animation;
    return nullptr;
}

eng::Point BuildingArt::animationPoint(const Animation& animation, const eng::Size& itemSize) {
    if (!animation.fromCentre) return animation.offset;
    // Picture 25 on an item of 200 x 100 gives (100 - 15, 50 + 20) = (85, 70).
    return eng::Point(itemSize.width / 2 + animation.offset.x, itemSize.height / 2 + animation.offset.y);
}

std::string BuildingArt::animationFrame(const Animation& animation, int frame) {
    return numberedName(animation.frameFormat, frame);
}

std::string BuildingArt::buildingFrame(int pic) { return numberedName("build%da.png", pic); }

std::string BuildingArt::plateFrame(int square) { return numberedName("CityN%d.png", square); }

std::string BuildingArt::flagFrame(int flagState) {
    if (flagState == 1) return "MyBuildingFlag.png";
    if (flagState == 2) return "MyBuildingFullFlag.png";
    return "";
}

std::string BuildingArt::flagStars(int grade) { return numberedName("InterfaceUI/ControlPic/flagStars%d.png", grade); }
