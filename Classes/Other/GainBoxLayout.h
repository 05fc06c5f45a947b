#pragma once
// Where the reward popups put things, by title code and cell count: the title groups and
// pictures, the cell grid, the title, text and word-picture points and the pop-in scales.
// Shared by the reward popup and the reward list popup; design points (640 x 960), no nodes.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Values.h"

class GainBoxLayout {
public:
    // GainBoxTitle codes.
    enum Title {
        kVillage = 1, kEvent = 2, kBlessedLand = 3, kBoundaryStone = 4, kImmortalCave = 5, kGod = 6,
        kGains = 7, kGains2 = 71, kGains3 = 72, kVictory = 8, kSmallBox = 9, kChest = 10, kChest2 = 11,
        kDuelDefeat = 99,
    };
    enum class Group { Building, Plain, Victory, Box, Chest, None };

    static Group groupOf(int title);
    static bool isBuilding(int title) { return groupOf(title) == Group::Building; }
    // The title picture ("" for a code outside the table); title 6 with "godId" shows the god's.
    static std::string titlePicture(int title, const eng::Dictionary* gains);

    // The grid: lower-left corner of cell `index` of `count`, rows of three centred on x 320.
    static eng::Point boxPoint(int count, int index, bool hasText);
    // The grid point with the title's own shifts (building group lower, victory and small box
    // in one row when there is no text).
    static eng::Point cellPoint(int title, int count, int index, bool hasText);
    static eng::Point titlePoint(int title, int count);

    // The text label: where it stands and the box it wraps in.
    struct TextPlacement {
        eng::Point at;
        eng::Size area;
    };
    // `list` chooses the reward list popup's two differences (no extra title-6 placement, and
    // with no cell the label stands at the window centre, or lower right under title 6).
    static TextPlacement textPlacement(int title, int count, float titleY, bool list);
    // The "GainWord" picture beside the cells, when there is a text.
    struct WordPicture {
        bool present = false;
        eng::Point at;
        bool visible = false;
    };
    static WordPicture wordPicture(int title, int count);

    // The pop-in of the cells: scale to `overshoot`, then to `rest`.
    struct PopScales {
        float overshoot;
        float rest;
    };
    static PopScales popScales(int title, int count);

    // Extra rows of three grow the framed popups: rows beyond the first.
    static int extraRows(int count) { return count > 0 ? (count - 1) / 3 : 0; }

    static constexpr float kTextFontSize = 24;
    static const eng::Size kTextArea;
    static const eng::Size kNarrowTextArea;
    static constexpr float kCentreX = 320;
    static constexpr float kCentreY = 480;
};
