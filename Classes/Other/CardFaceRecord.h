#pragma once
// What both battle faces of a card keep (the card battle's CardLayer and the duel's
// BattleCardLayer): the card's values, the nodes showing them and its place in the battle.
// CardFaceParts builds and updates any face that has this record.
#include "engine/base/Geometry.h"

namespace eng {
class LabelAtlas;
class MenuItem;
class Sprite;
}  // namespace eng

struct CardFaceRecord {
    eng::MenuItem* cardItem = nullptr;
    int baseId = 0;
    int level = 0;
    int exp = 0;
    int hp = 0;
    int attack = 0;
    int star = 0;
    int type = 0;
    int hierarchy = 0;
    int group = 0;
    eng::LabelAtlas* levelLabel = nullptr;
    eng::LabelAtlas* attackLabel = nullptr;
    eng::LabelAtlas* hpLabel = nullptr;
    eng::Sprite* hierarchyBadge = nullptr;  // null while the grade is 0
    int baseHp = 0;
    int shownHp = 0;
    int baseAttack = 0;
    int shownAttack = 0;
    int originalAttack = 0;
    int originalHp = 0;
    int zeroSkill = 0;
    int fiveSkill = 0;
    int tenSkill = 0;
    eng::Sprite* lightFrame = nullptr;
    eng::Sprite* costBadge = nullptr;
    eng::LabelAtlas* costLabel = nullptr;
    eng::Sprite* flyMark = nullptr;
    unsigned char isFlying = 0;
    eng::Point homePosition;
    int slotTag = 0;
    int cost = 0;
    bool touchEnabled = false;
    // The card picture of every variant, so that a grade can always find where its badge goes.
    eng::Sprite* cardPicture = nullptr;
};
