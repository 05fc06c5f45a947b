#include "Other/BattleCardLayer.h"

#include "Other/CardFaceParts.h"
#include "Other/CardRules.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelAtlas.h"

BattleCardLayer* BattleCardLayer::battleCreate(int baseId, int level, int hierarchy, int tag, int exp, int menuType,
                                               bool highPriority) {
    auto* face = new BattleCardLayer();
    face->baseId = baseId;
    face->level = level;
    face->hierarchy = hierarchy;
    face->exp = exp;
    if (!face->initFace(tag, menuType, highPriority)) {
        delete face;
        return nullptr;
    }
    face->autorelease();
    return face;
}

BattleCardLayer::~BattleCardLayer() {
    if (duelArray) duelArray->release();
}

bool BattleCardLayer::initFace(int tag, int menuType, bool highPriority) {
    duelArray = eng::Array::create();
    duelArray->retain();
    if (!eng::Layer::init()) return false;
    setContentSize(CardFaceParts::kButtonSize);

    const CardFaceParts::Layout& layout = CardFaceParts::kBattleLayout;
    cardPicture = CardFaceParts::addPicture(this, CardRules::battleCardPicture(baseId), layout);
    hierarchyBadge = CardFaceParts::addBadge(cardPicture, baseId, hierarchy);
    setContentSize(CardFaceParts::kBattleSize);
    cardItem = CardFaceParts::addButton(this, tag, menuType, highPriority,
                                        eng::bindWeak(this, &BattleCardLayer::selectorMenu));
    flyMark = CardFaceParts::addFlyMark(this);

    const CardRules::Values values = CardRules::battleValues(baseId, level, hierarchy);
    attack = baseAttack = shownAttack = originalAttack = values.attack;
    hp = baseHp = shownHp = originalHp = values.hp;
    star = values.star;
    type = values.type;
    group = values.group;
    zeroSkill = values.zeroSkill;
    fiveSkill = values.fiveSkill;
    tenSkill = values.tenSkill;
    if (CardRules::marksOf(zeroSkill, fiveSkill, tenSkill).flying) {
        isFlying = 1;
        flyMark->setVisible(true);
    }

    costBadge = CardFaceParts::addCostBadge(this, costLabel);
    CardFaceParts::addLevelAndValueLabels(this, layout, level, attack, hp, levelLabel, attackLabel, hpLabel);
    lightFrame = CardFaceParts::addLightFrame(this);
    return true;
}

// A duel card has no hook; its button is the duel screen's to set.
void BattleCardLayer::selectorMenu(eng::Object*) {}

void BattleCardLayer::attAndHpSet() {
    if (attack < 0) attack = 0;
    if (hp < 0) hp = 0;
    CardFaceParts::showNumber(attackLabel, shownAttack);
    CardFaceParts::showNumber(hpLabel, shownHp);
}

void BattleCardLayer::costSet(bool visible) {
    costBadge->setVisible(visible);
    CardFaceParts::shade(costBadge, cardPicture, false);
    touchEnabled = true;
}

void BattleCardLayer::costSet(bool visible, int power) {
    costBadge->setVisible(visible);
    if (cost < 0) cost = 0;
    CardFaceParts::showNumber(costLabel, cost);
    const bool affordable = power >= cost;
    CardFaceParts::shade(costBadge, cardPicture, !affordable);
    touchEnabled = affordable;
}

void BattleCardLayer::setCardShade(bool shade) { CardFaceParts::shade(costBadge, cardPicture, shade); }

void BattleCardLayer::setAtkColor(const eng::Color3B& colour) { attackLabel->setColor(colour); }

void BattleCardLayer::setDefColor(const eng::Color3B& colour) { hpLabel->setColor(colour); }

void BattleCardLayer::setCardLight(bool on) { lightFrame->setVisible(on); }

void BattleCardLayer::setFlyVisible(bool visible) { flyMark->setVisible(visible); }
