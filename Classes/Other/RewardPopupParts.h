#pragma once
// The node pieces that the reward popups build alike, written once: the reward icon cells made
// from the applied gains, their places on the cell grid, and the optional text with the
// "GainWord" picture beside the cells. Where things go is GainBoxLayout's.
#include <string>
#include <vector>

#include "Other/GainsApplier.h"
#include "engine/base/Values.h"
#include "engine/core/Node.h"

class RewardPopupParts {
public:
    // One reward icon cell (rare frames allowed) per applied gain, appended to `cells`; cells
    // that pop in later start at scale 0.
    static void addCells(eng::Array* cells, const std::vector<GainsApplier::Cell>& gained, bool popIn);
    // Puts every cell of `cells` on the title's grid point, inside `boxLayer`.
    static void placeCells(eng::Node* boxLayer, const eng::Array* cells, int title, bool hasText);
    // The text label and, where the layout has one, the word picture; nothing for an empty
    // text. `list` chooses the reward list popup's placement.
    static void addText(eng::Node* boxLayer, const std::string& text, int title, int count, float titleY, bool list);
};
