#pragma once
// The battle face of a card in the real-time duel: the same picture, badge, digits and marks
// as the card battle's face, with the duel screen's own per-card state. Only the flying mark
// is derived from the skills here; the duel replays what the server decided.
#include <cstdint>

#include "engine/base/Values.h"
#include "engine/core/Layer.h"
#include "engine/core/MenuItem.h"

namespace eng {
class LabelAtlas;
class Sprite;
}  // namespace eng

class BattleCardLayer : public eng::Layer {
public:
    // (baseId, level, hierarchy, tag, exp, menuType, highPriority), as CardLayer::battleCreate.
    static BattleCardLayer* battleCreate(int baseId, int level, int hierarchy, int tag, int exp, int menuType,
                                         bool highPriority);
    ~BattleCardLayer() override;
    const char* describe() const override { return "BattleCardLayer"; }

    void selectorMenu(eng::Object* sender);
    void attAndHpSet();
    void costSet(bool visible);
    void costSet(bool visible, int power);
    bool touchEnable() const { return touchEnabled; }
    void setCardShade(bool shade);
    void setAtkColor(const eng::Color3B& colour);
    void setDefColor(const eng::Color3B& colour);
    void setCardLight(bool on);
    void setFlyVisible(bool visible);

    // ---- The record ----
    eng::MenuItem* cardItem = nullptr;
    int baseId = 0;
    int level = 0;
    int exp = 0;
    int hp = 0;
    int attack = 0;
    int star = 0;
    int type = 0;
    int hierarchy = 0;
    eng::LabelAtlas* levelLabel = nullptr;
    eng::LabelAtlas* attackLabel = nullptr;
    eng::LabelAtlas* hpLabel = nullptr;
    eng::Sprite* hierarchyBadge = nullptr;
    int baseHp = 0;
    int shownHp = 0;
    int baseAttack = 0;
    int shownAttack = 0;
    int32_t duelState0 = 0;  // duel state
    int32_t duelState1 = 0;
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
    unsigned char duelMark0 = 0;  // duel marks
    unsigned char duelMark1 = 0;
    unsigned char duelMark2 = 0;
    unsigned char duelMark3 = 0;
    eng::Point homePosition;
    int slotTag = 0;
    int cost = 0;
    bool touchEnabled = false;
    int32_t duelCounter = 0;
    int group = 0;
    // For the duel screen's use; made and retained at creation.
    eng::Array* duelArray = nullptr;
    eng::Sprite* cardPicture = nullptr;

private:
    bool initFace(int tag, int menuType, bool highPriority);
};
