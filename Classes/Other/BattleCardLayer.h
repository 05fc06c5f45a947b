#pragma once
// The battle face of a card in the real-time duel: the same picture, badge, digits and marks
// as the card battle's face, with the duel screen's own per-card state. Only the flying mark
// is derived from the skills here; the duel replays what the server decided.
#include <cstdint>

#include "engine/base/Values.h"
#include "Other/CardFaceRecord.h"
#include "Other/PlayedCardFace.h"
#include "engine/core/Layer.h"
#include "engine/core/MenuItem.h"

namespace eng {
class LabelAtlas;
class Sprite;
}  // namespace eng

class BattleCardLayer : public eng::Layer, public CardFaceRecord, public PlayedCardFace {
public:
    // (baseId, level, hierarchy, tag, exp, menuType, highPriority), as CardLayer::battleCreate.
    static BattleCardLayer* battleCreate(int baseId, int level, int hierarchy, int tag, int exp, int menuType,
                                         bool highPriority);
    ~BattleCardLayer() override;
    const char* describe() const override { return "BattleCardLayer"; }

    void selectorMenu(eng::Object* sender);
    void attAndHpSet() override;
    eng::Node& faceNode() override { return *this; }
    CardFaceRecord& faceRecord() override { return *this; }
    void costSet(bool visible) override;
    void costSet(bool visible, int power);
    bool touchEnable() const { return touchEnabled; }
    void setCardShade(bool shade);
    void setAtkColor(const eng::Color3B& colour) override;
    void setDefColor(const eng::Color3B& colour) override;
    void setCardLight(bool on) override;
    void setFlyVisible(bool visible) override;

    // ---- Its own record, besides the shared CardFaceRecord ----
    int32_t duelState0 = 0;  // duel state
    int32_t duelState1 = 0;
    unsigned char duelMark0 = 0;  // duel marks
    unsigned char duelMark1 = 0;
    unsigned char duelMark2 = 0;
    unsigned char duelMark3 = 0;
    int32_t duelCounter = 0;
    // For the duel screen's use; made and retained at creation.
    eng::Array* duelArray = nullptr;

private:
    bool initFace(int tag, int menuType, bool highPriority);
};
