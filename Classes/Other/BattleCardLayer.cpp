/*
 * Holds the values and nodes of one duel card and leaves building and changing its face to
 * CardFaceParts. battleCreate sets the card's values before initFace, because the builder receives
 * the object itself and needs them in place.
 */
#include "Other/BattleCardLayer.h"

#include "Other/CardFaceParts.h"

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
    // Balances the retain in initFace.
    if (duelArray) duelArray->release();
}

bool BattleCardLayer::initFace(int tag, int menuType, bool highPriority) {
    // Made before the base init, so the array exists even when that fails; battleCreate then
    // deletes the face and the destructor releases it. The retain keeps it beyond the autorelease
    // pool.
    duelArray = eng::Array::create();
    duelArray->retain();
    if (!eng::Layer::init()) return false;
    setContentSize(CardFaceParts::kButtonSize);
    CardFaceParts::buildBattleFace(*this, tag, menuType, highPriority, eng::bindWeak(this, &BattleCardLayer::selectorMenu));
    return true;
}

// A duel card has no hook; its button is the duel screen's to set.
void BattleCardLayer::selectorMenu(eng::Object*) {}

void BattleCardLayer::attAndHpSet() { CardFaceParts::attAndHpSet(*this); }

void BattleCardLayer::costSet(bool visible) { CardFaceParts::costSet(*this, visible); }

void BattleCardLayer::costSet(bool visible, int power) { CardFaceParts::costSet(*this, visible, power); }

// Shading reaches only the cost badge and the picture; the attack and hp labels keep their
// colours.
void BattleCardLayer::setCardShade(bool shade) { CardFaceParts::shade(costBadge, cardPicture, shade); }

void BattleCardLayer::setAtkColor(const eng::Color3B& colour) { CardFaceParts::setColour(attackLabel, colour); }

void BattleCardLayer::setDefColor(const eng::Color3B& colour) { CardFaceParts::setColour(hpLabel, colour); }

void BattleCardLayer::setCardLight(bool on) { CardFaceParts::setShown(lightFrame, on); }

void BattleCardLayer::setFlyVisible(bool visible) { CardFaceParts::setShown(flyMark, visible); }
