#pragma once
// What a battle playback changes on a card face, whichever battle the face belongs to: the
// card battle's CardLayer and the duel's BattleCardLayer both offer it, so one player plays
// both battles' records.
#include "Other/CardFaceRecord.h"
#include "engine/base/Geometry.h"

namespace eng {
class Node;
}

class PlayedCardFace {
public:
    virtual ~PlayedCardFace() = default;
    virtual eng::Node& faceNode() = 0;
    virtual CardFaceRecord& faceRecord() = 0;
    virtual void attAndHpSet() = 0;
    virtual void costSet(bool visible) = 0;
    virtual void setAtkColor(const eng::Color3B& colour) = 0;
    virtual void setDefColor(const eng::Color3B& colour) = 0;
    virtual void setCardLight(bool on) = 0;
    virtual void setFlyVisible(bool visible) = 0;
};
