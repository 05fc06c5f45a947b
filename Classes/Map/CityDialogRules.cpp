/*
 * Works out the dialog's buttons without keeping any state: plan shows every button at its first
 * place, then own or foreign hides, shows and moves some of them for the scene the player comes
 * from and the battle's outcome. In both, the general settings come first and the scene's branches
 * override them, so the order of the assignments matters. The text functions look up a grade or an
 * element and give an empty string for an unknown code.
 */
#include "Map/CityDialogRules.h"

#include "Frame/SceneCode.h"

namespace {
// The two outcomes the rules look at; any other status keeps what the scene alone decides.
constexpr int kWon = 2;
constexpr int kLost = 3;

// The buttons' first places, in the order of CityDialogRules::Button.
constexpr float kFirstX[CityDialogRules::kButtonCount] = {482, 387, 292, 292, 292, 197, 96};
constexpr float kEnterX = 482;
constexpr float kTradeX = 387;
// Attack, training and fight again share this first place, so the rules must leave at most one of
// the three visible.
constexpr float kAttackX = 292;

struct Element {
    int property;
    const char* name;
    const char* effect;
};
const Element kElements[] = {
    {10, "金", "(钱庄出产+30％)"},    {20, "木", "(练兵经验+30%)"},         {30, "水", "(建设费用-20％)"},
    {40, "火", "(炼丹房经验+30％)"}, {50, "土", "(30％概率矿场双份收成)"},
};
// Indexed by (type - 210) / 10, so the order is that of the square types.
const char* const kGrades[] = {"初级城", "二级城", "三级城", "四级城", "主城"};

// Null for a code that is not in the table; the callers turn that into an empty text.
const Element* elementOf(int property) {
    for (const Element& element : kElements) {
        if (element.property == property) return &element;
    }
    return nullptr;
}

using B = CityDialogRules::Button;

void own(CityDialogRules::Plan& p, const CityDialogRules::Context& c) {
    auto& b = p.buttons;
    b[B::kAttack].visible = false;
    b[B::kFightAgain].visible = false;
    b[B::kRevitalise].visible = c.canRevitalise;
    // Back from trading, the battle status still counts: a win hides training, a loss puts fight
    // again in its place.
    if (c.sceneCode == SceneCode::kCityTrade) {
        if (c.battleStatus == kWon) b[B::kTraining].visible = false;
        if (c.battleStatus == kLost) {
            b[B::kTraining].visible = false;
            b[B::kFightAgain].visible = true;
        }
        b[B::kDeck].visible = false;
        b[B::kRevitalise].visible = false;
    } else if (c.sceneCode == SceneCode::kCityAttack) {
        b[B::kTraining].x = kAttackX;
        b[B::kFightAgain].x = kAttackX;
        if (c.battleStatus == kWon) {
            b[B::kTraining].visible = b[B::kFightAgain].visible = false;
            b[B::kDeck].visible = b[B::kRevitalise].visible = false;
        } else if (c.battleStatus == kLost) {
            b[B::kTraining].visible = false;
            b[B::kFightAgain].visible = true;
            b[B::kDeck].visible = true;
            b[B::kRevitalise].visible = false;
        }
    }
    p.ownCrest = true;
}

void foreign(CityDialogRules::Plan& p, const CityDialogRules::Context& c) {
    auto& b = p.buttons;
    b[B::kEnter].visible = b[B::kTraining].visible = false;
    b[B::kFightAgain].visible = b[B::kRevitalise].visible = false;
    // Enter is hidden in a foreign city, so the others close the gap: trade takes its place at 482
    // and the fight buttons take trade's at 387.
    b[B::kTrade].x = kEnterX;
    b[B::kAttack].x = b[B::kFightAgain].x = kTradeX;
    if (c.sceneCode == SceneCode::kCityTrade) {
        b[B::kAttack].visible = b[B::kFightAgain].visible = b[B::kDeck].visible = false;
    } else if (c.sceneCode == SceneCode::kCityAttack) {
        b[B::kTrade].visible = false;
        // Trade is hidden as well here, so the fight buttons move on to 482.
        b[B::kAttack].x = b[B::kFightAgain].x = kEnterX;
        if (c.battleStatus == kWon) {
            b[B::kAttack].visible = b[B::kFightAgain].visible = b[B::kDeck].visible = false;
        } else if (c.battleStatus == kLost) {
            p.deckBlinks = true;
            b[B::kAttack].visible = false;
            b[B::kFightAgain].visible = true;
        }
    }
}
}  // namespace

CityDialogRules::Plan CityDialogRules::plan(const Context& context) {
    Plan p;
    // Gives each slot a real place; a default Slot stands at x 0.
    for (int i = 0; i < kButtonCount; ++i) p.buttons[i] = Slot{true, kFirstX[i]};
    // The demand is not shown again straight after trading.
    p.tradeWanted = context.wantsSpecialties && context.sceneCode != SceneCode::kCityTrade;
    if (context.ownCity) own(p, context);
    else foreign(p, context);
    return p;
}

std::string CityDialogRules::gradeText(int squareType) {
    // Keeps the index inside kGrades: 230 gives 2, the third name, while 215 fails the step of ten
    // and 260 the range.
    if (squareType < 210 || squareType > 250 || squareType % 10 != 0) return "";
    return kGrades[(squareType - 210) / 10];
}

std::string CityDialogRules::elementName(int property) {
    const Element* element = elementOf(property);
    return element ? element->name : "";
}

std::string CityDialogRules::elementEffect(int property) {
    const Element* element = elementOf(property);
    return element ? element->effect : "";
}
