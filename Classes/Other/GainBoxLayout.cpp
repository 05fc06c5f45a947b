/*
 * Turns a title code and a cell count into points, text boxes, pictures and scales, using static
 * functions that keep no state of their own. One table gives each title its group and picture; the
 * group, or in some cases the code itself, then selects the formula. Cell points start from a
 * common grid and are shifted afterwards. The text placement also takes the title's y, so the
 * title has to be placed before its text.
 */
#include "Other/GainBoxLayout.h"

#include "Frame/GlobalHelpers.h"

namespace {
// ---- Title table: code, picture, group ----
struct TitleRow {
    int code;
    const char* picture;
    GainBoxLayout::Group group;
};
using G = GainBoxLayout::Group;
// Both groupOf and titlePicture search these rows by code, so a new title needs just one row here.
// The codes are not consecutive (71, 72, 99), which is why the row index cannot stand in for the
// code.
const TitleRow kTitles[] = {
    {1, "InterfaceUI/ControlPic/CunZhuangTitle.png", G::Building},
    {2, "InterfaceUI/ControlPic/ShiJianTitle.png", G::Plain},
    {3, "InterfaceUI/ControlPic/FuDiTitle.png", G::Building},
    {4, "InterfaceUI/ControlPic/JieBeiTitle.png", G::Building},
    {5, "InterfaceUI/ControlPic/XianRenDongTitle.png", G::Building},
    {6, "InterfaceUI/ControlPic/ShenXianTitle.png", G::Building},
    {7, "InterfaceUI/ControlPic/GainTitle.png", G::Plain},
    {71, "InterfaceUI/ControlPic/GainTitle2.png", G::Plain},
    {72, "InterfaceUI/ControlPic/GainTitle3.png", G::Plain},
    {8, "InterfaceUI/ControlPic/ShengLiTitle.png", G::Victory},
    {9, "InterfaceUI/ControlPic/SmallBoxG.png", G::Box},
    {10, "InterfaceUI/ControlPic/BaoXiangTitle.png", G::Chest},
    {11, "InterfaceUI/ControlPic/BaoXiangTitle2.png", G::Chest},
    {99, "battle/PVP/defeatBox.png", G::Box},
};

// ---- Points ----
const eng::Point kBoxTitleAt{320, 560};         // titles 9 and 99, and 8
const eng::Point kBuildingTitleAt{320, 622};    // building group, fewer than four cells
constexpr float kPlainTitleY = 586;
constexpr float kTitleRisePerRow = 70;
const eng::Point kFewCellsTextAt{320, 569};
const eng::Point kBuildingTextAt{380, 535};
const eng::Point kManyCellsTextAt{320, 605};
constexpr float kGodTextDx = 30, kGodTextDy = -80;
constexpr float kGodNoCellTextDx = 60;
constexpr float kGainsTextDy = -50;
const eng::Point kWordHighAt{115, 600};  // four or more cells, titles 8 and 10
const eng::Point kWordAt{115, 580};      // four or more cells, other titles
const eng::Point kWordLowAt{115, 504};   // one to three cells
constexpr float kBuildingCellDrop = 52;
constexpr float kTextCellDrop = 20;      // titles 8 and 9 with a text
constexpr float kRowY = 395;             // titles 8 and 9 without a text: one row
constexpr float kRowFirstX = 310, kRowCellShift = 47, kRowStep = 93;

// Title 11 is laid out exactly as title 10.
int layoutTitle(int title) { return title == GainBoxLayout::kChest2 ? GainBoxLayout::kChest : title; }
}  // namespace

const eng::Size GainBoxLayout::kTextArea{450, 200};
const eng::Size GainBoxLayout::kNarrowTextArea{350, 200};

GainBoxLayout::Group GainBoxLayout::groupOf(int title) {
    for (const TitleRow& row : kTitles)
        if (row.code == title) return row.group;
    // A code without a row is no building title, so it falls through to the plain grid and the
    // default text point.
    return Group::None;
}

std::string GainBoxLayout::titlePicture(int title, const eng::Dictionary* gains) {
    // The presence of "godId" decides, not its value; without it title 6 takes its picture from
    // the table like the others.
    if (title == kGod && gains && gains->objectForKey("godId"))
        return "InterfaceUI/Gods/godTitle" + std::to_string(gains->intForKey("godId")) + ".png";
    for (const TitleRow& row : kTitles)
        if (row.code == title) return row.picture;
    return "";
}

// Columns are 140 apart, and up to three cells start further left as their number grows: 260, 190,
// 120. Each extra row lifts the first one by 70 and every row sits 140 below the last, so the
// block grows evenly both ways. Cell 4 of 5 with a text: x = 120 + 140 = 260, y = 410 + 70 - 140 -
// 25 = 315.
eng::Point GainBoxLayout::boxPoint(int count, int index, bool hasText) {
    const int x = (count > 3 ? 120 : 330 - 70 * count) + (index % 3) * 140;
    int y = 410 + extraRows(count) * 70 - (index / 3) * 140;
    if (hasText && count <= 6) y -= 25;
    return eng::Point(static_cast<float>(x), static_cast<float>(y));
}

eng::Point GainBoxLayout::cellPoint(int title, int count, int index, bool hasText) {
    const eng::Point p = boxPoint(count, index, hasText);
    if (isBuilding(title)) return eng::Point(p.x, p.y - kBuildingCellDrop);
    if (title == kVictory || title == kSmallBox) {
        if (hasText) return eng::Point(p.x, p.y - kTextCellDrop);
        // A single row whatever the count: three cells start at 310 - 141 = 169 and go on to 262
        // and 355.
        return eng::Point(kRowFirstX - kRowCellShift * count + kRowStep * index, kRowY);
    }
    return p;
}

eng::Point GainBoxLayout::titlePoint(int title, int count) {
    if (title == kSmallBox || title == kDuelDefeat || title == kVictory) return kBoxTitleAt;
    if (count < 4) return isBuilding(title) ? kBuildingTitleAt : eng::Point(320, kPlainTitleY);
    // The title rises with the frame: four cells give 586 + 70 = 656, seven give 726.
    return eng::Point(320, kPlainTitleY + extraRows(count) * kTitleRisePerRow);
}

// The order of the cases matters: four or more cells win over the list rule, and the list rule
// over the building group. The later steps then overwrite that choice for titles 6 and 7.
GainBoxLayout::TextPlacement GainBoxLayout::textPlacement(int title, int count, float titleY, bool list) {
    TextPlacement t{kFewCellsTextAt, kTextArea};
    if (count >= 4) {
        t = {gffy(kManyCellsTextAt, kTextFontSize), kTextArea};
    } else if (list && count == 0) {
        t = title == kGod ? TextPlacement{gffy(kBuildingTextAt, kTextFontSize), kNarrowTextArea}
                          : TextPlacement{eng::Point(kCentreX, kCentreY), kTextArea};
    } else if (isBuilding(title)) {
        t = {gffy(kBuildingTextAt, kTextFontSize), kNarrowTextArea};
    }
    // Replaces the choice above for any count, since outside the list popup the god's text hangs
    // from the title.
    if (!list && title == kGod) t = {gffy(kCentreX + kGodTextDx, titleY + kGodTextDy, kTextFontSize), kNarrowTextArea};

    // Then the moves that do not depend on the word picture.
    if (title == kGains) {
        // Moves just the point; the area chosen above stays.
        t.at = gffy(kCentreX, titleY + kGainsTextDy, kTextFontSize);
    } else if (!list && count == 0 && title == kGod) {
        t = {gffy(kCentreX + kGodNoCellTextDx, titleY + kGodTextDy, kTextFontSize), kNarrowTextArea};
    }
    return t;
}

GainBoxLayout::WordPicture GainBoxLayout::wordPicture(int title, int count) {
    WordPicture w;
    if (title == kGains || count == 0) return w;
    const int laid = layoutTitle(title);
    w.present = true;
    if (count >= 4) {
        w.at = (laid == kVictory || laid == kChest) ? kWordHighAt : kWordAt;
        // A building or chest picture is still present and gets a point, but starts hidden. With
        // one to three cells a chest picture does show.
        w.visible = !isBuilding(title) && laid != kChest;
    } else {
        w.at = kWordLowAt;
        w.visible = !isBuilding(title);
    }
    return w;
}

GainBoxLayout::PopScales GainBoxLayout::popScales(int title, int count) {
    if (title == kVictory) return {1.1f, 0.8f};
    if (isBuilding(title)) return {1.1f, 0.88f};
    // Above six cells both scales are 1.0, so the cells do not overshoot.
    return {count <= 6 ? 1.2f : 1.0f, 1.0f};
}
