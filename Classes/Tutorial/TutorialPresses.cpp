/*
 * Maps a tutorial step to the host control that is pressed for it. The tags are followed one level
 * at a time: step 9 goes from the pop-out menu to child 201, then to its child 1, then to that
 * node's child 4. An empty path means the starting part is itself the control.
 */
#include "Tutorial/TutorialPresses.h"

namespace tutorial {

namespace {

const std::vector<Press> kPresses = {
    {9, Part::HudPopOut, {201, 1, 4}, Then::Nothing},
    {10, Part::ItemBagDiceCell, {}, Then::Nothing},
    {16, Part::InnCardButton, {}, Then::NextLayout},
    {21, Part::HudBottomMenu, {8}, Then::Nothing},
    {22, Part::ChooserList, {1, 1, 1}, Then::NextLayout},
    {23, Part::ChooserList, {2, 1, 1}, Then::NextLayout},
    {24, Part::ChooserList, {3, 1, 1}, Then::NextLayout},
    {25, Part::ChooserList, {4, 1, 1}, Then::NextLayoutAnyway},
    {33, Part::CityContent, {8888, 3}, Then::NextLayoutAnyway},
    {34, Part::CityUpgrade, {}, Then::Nothing},
    {35, Part::CityCollectMenu, {30}, Then::Nothing},
    {39, Part::MarketRoot, {1, 677, 677, kFirstSpecialtyTag}, Then::NextLayoutAnyway},
    {40, Part::MarketBuy, {}, Then::Nothing},
    {110, Part::BattleRoot, {205, 98}, Then::CloseLayer},
    {134, Part::BattleRoot, {204, 99}, Then::NextLayout},
    {137, Part::BattleRoot, {204, 99}, Then::CloseLayer},
    {140, Part::BattleRoot, {205, 98}, Then::CloseLayer},
};

}  // namespace

// Gives null for a step that presses nothing; other results point into the constant table.
const Press* findPress(int step) {
    for (const Press& press : kPresses)
        if (press.step == step) return &press;
    return nullptr;
}

}  // namespace tutorial
