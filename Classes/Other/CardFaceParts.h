#pragma once
// The pieces that the card faces (CardLayer in its three variants, BattleCardLayer) are built
// of, written once: the card picture, its grade badge, the invisible button in its menu, the
// digit labels, the battle marks, and the shading of picture and cost badge. The battle face
// and its operations are written once too, for any face class with the battle record's
// members (the card battle's CardLayer and the duel's BattleCardLayer).
#include <string>

#include "Other/CardRules.h"
#include "engine/base/Geometry.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelAtlas.h"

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
    // Null-safe: a plain face has no battle marks.
    static void setShown(eng::Node* node, bool visible);
    static void setColour(eng::Node* node, const eng::Color3B& colour);

    // The battle face on a face whose baseId, level and hierarchy are set: picture (monsters
    // show card 424), badge, button, flying mark, the record's values (the five and ten skills
    // only from levels 5 and 10), cost badge, digits and light frame. Answers the values read.
    template <class Face>
    static CardRules::Values buildBattleFace(Face& face, int tag, int menuType, bool highPriority,
                                             eng::MenuItem::Callback onTap);
    // The shown values go on the digits; negative attack and hit points become 0.
    template <class Face>
    static void attAndHpSet(Face& face);
    // Full colour and touchable.
    template <class Face>
    static void costSet(Face& face, bool visible);
    // Darkened and untouchable while the power does not cover the cost.
    template <class Face>
    static void costSet(Face& face, bool visible, int power);
};

template <class Face>
CardRules::Values CardFaceParts::buildBattleFace(Face& face, int tag, int menuType, bool highPriority,
                                                 eng::MenuItem::Callback onTap) {
    face.cardPicture = addPicture(&face, CardRules::battleCardPicture(face.baseId), kBattleLayout);
    face.hierarchyBadge = addBadge(face.cardPicture, face.baseId, face.hierarchy);
    face.setContentSize(kBattleSize);  // the button keeps the full 148 x 204
    face.cardItem = addButton(&face, tag, menuType, highPriority, std::move(onTap));
    face.flyMark = addFlyMark(&face);

    const CardRules::Values values = CardRules::battleValues(face.baseId, face.level, face.hierarchy);
    face.attack = face.baseAttack = face.shownAttack = face.originalAttack = values.attack;
    face.hp = face.baseHp = face.shownHp = face.originalHp = values.hp;
    face.star = values.star;
    face.type = values.type;
    face.group = values.group;
    face.zeroSkill = values.zeroSkill;
    face.fiveSkill = values.fiveSkill;
    face.tenSkill = values.tenSkill;
    if (CardRules::marksOf(values.zeroSkill, values.fiveSkill, values.tenSkill).flying) {
        face.isFlying = 1;
        face.flyMark->setVisible(true);
    }

    face.costBadge = addCostBadge(&face, face.costLabel);
    addLevelAndValueLabels(&face, kBattleLayout, face.level, face.attack, face.hp, face.levelLabel, face.attackLabel,
                           face.hpLabel);
    face.lightFrame = addLightFrame(&face);
    return values;
}

template <class Face>
void CardFaceParts::attAndHpSet(Face& face) {
    if (face.attack < 0) face.attack = 0;
    if (face.hp < 0) face.hp = 0;
    showNumber(face.attackLabel, face.shownAttack);
    showNumber(face.hpLabel, face.shownHp);
}

template <class Face>
void CardFaceParts::costSet(Face& face, bool visible) {
    setShown(face.costBadge, visible);
    shade(face.costBadge, face.cardPicture, false);
    face.touchEnabled = true;
}

template <class Face>
void CardFaceParts::costSet(Face& face, bool visible, int power) {
    setShown(face.costBadge, visible);
    if (face.cost < 0) face.cost = 0;
    showNumber(face.costLabel, face.cost);
    const bool affordable = power >= face.cost;
    shade(face.costBadge, face.cardPicture, !affordable);
    face.touchEnabled = affordable;
}
