#pragma once
// The pieces that the card faces (CardLayer in its three variants, BattleCardLayer) are built
// of, written once: the card picture, its grade badge, the invisible button in its menu, the
// digit labels, the battle marks, and the shading of picture and cost badge.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/core/MenuItem.h"

namespace eng {
class LabelAtlas;
class Node;
class Sprite;
}  // namespace eng

class CardFaceParts {
public:
    // Where one variant puts its picture and labels.
    struct Layout {
        eng::Point pictureAnchor;
        eng::Point pictureAt;
        bool pictureTagged;  // the picture is the child with kPictureTag
        eng::Point levelAt;
        float levelScale;
        eng::Point attackAt;
        float attackScale;
        eng::Point hpAt;
        float hpScale;
    };

    static constexpr int kPictureTag = 99;
    static const eng::Size kButtonSize;  // 148 x 204, the face and its button
    static const eng::Size kBattleSize;  // a battle face's content size
    static const Layout kBattleLayout;   // shared by both battle faces
    static const eng::Color3B kFullColour;
    static const eng::Color3B kShadeColour;

    // The card picture at scale 0.8, placed as the layout says.
    static eng::Sprite* addPicture(eng::Node* face, const std::string& file, const Layout& layout);
    // The grade badge inside the picture, or null for grade 0.
    static eng::Sprite* addBadge(eng::Sprite* picture, int baseId, int hierarchy);
    // A changed grade: the badge's picture changes, or a badge is made when there is none; grade 0
    // takes the badge away. Returns the badge now shown (null for grade 0).
    static eng::Sprite* changeBadge(eng::Sprite* picture, eng::Sprite* badge, int baseId, int hierarchy);
    // The invisible button over the whole face, alone in its menu: menuType 1 a MyMenu (with the
    // given highPriority), 2 a MyMenu1, anything else the engine's plain menu.
    static eng::MenuItem* addButton(eng::Node* face, int tag, int menuType, bool highPriority,
                                    eng::MenuItem::Callback callback);
    // Digits of the face's atlas, centred at `at`.
    static eng::LabelAtlas* addDigits(eng::Node* parent, int value, const eng::Point& at, float scale);
    static void addLevelAndValueLabels(eng::Node* face, const Layout& layout, int level, int attack, int hp,
                                       eng::LabelAtlas*& levelLabel, eng::LabelAtlas*& attackLabel,
                                       eng::LabelAtlas*& hpLabel);
    static void showNumber(eng::LabelAtlas* label, int value);

    // The battle marks, each hidden.
    static eng::Sprite* addFlyMark(eng::Node* face);
    static eng::Sprite* addCostBadge(eng::Node* face, eng::LabelAtlas*& costLabel);
    static eng::Sprite* addLightFrame(eng::Node* face);
    // Cost badge and picture in full colour, or darkened.
    static void shade(eng::Node* costBadge, eng::Node* picture, bool dark);
};
