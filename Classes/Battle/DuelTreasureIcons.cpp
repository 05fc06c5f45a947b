/*
 * Creates, lays out and expires the small treasure icons. An icon starts large, shrinks in place
 * and then glides to its spot in a column on the card or a row by the head. Each icon is held
 * twice, as a child node for display and in a list for counting and layout, so adding and removing
 * must touch both. Every removal pass lays the remaining icons out again, which closes the gaps.
 */
#include "Battle/DuelTreasureIcons.h"

#include <vector>

#include "Battle/SmallPropIcon.h"
#include "Other/BattleCardLayer.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"

namespace {
constexpr int kCardIconZ = 199;
constexpr int kHeadIconZ = 51;
constexpr float kShrink = 0.5f;
constexpr float kSettle = 0.3f;
constexpr float kCardIconScale = 0.25f;
constexpr float kHeadIconScale = 0.2f;
constexpr float kIconStep = 40;

// A use spent; true when the icon has no round left.
bool spendRound(SmallPropIcon& icon) {
    // An icon with 2 rounds drops to 1 and stays; one with 1 drops to 0 and goes.
    const bool last = icon.getUseTime() <= 1;
    icon.setUseTime(icon.getUseTime() - 1);
    return last;
}

// Returns a separate vector, so callers can remove icons from the list while looping. The pointers
// do not keep the icons alive; the list does. A null list gives an empty result.
std::vector<SmallPropIcon*> iconsIn(const eng::Array* list) {
    std::vector<SmallPropIcon*> icons;
    if (!list) return icons;
    for (const auto& entry : *list)
        if (auto* icon = dynamic_cast<SmallPropIcon*>(entry.get())) icons.push_back(icon);
    return icons;
}
}  // namespace

SmallPropIcon* DuelTreasureIcons::make(int propId, int type, bool isForever, int useTime) {
    SmallPropIcon* icon = SmallPropIcon::create(propId);
    if (!icon) return nullptr;
    icon->setIsForever(isForever);
    icon->setUseTime(useTime);
    icon->setPropType(type);
    return icon;
}

void DuelTreasureIcons::addSmallIconOnCard(int propId, BattleCardLayer* card, bool isForever, int useTime) {
    // A card without a list gets no icon at all, since the icon could be neither counted nor
    // removed later.
    if (!card || !card->duelArray) return;
    SmallPropIcon* icon = make(propId, kOnCard, isForever, useTime);
    if (!icon) return;
    const eng::Size size = card->getContentSize();
    icon->setPosition({size.width / 2, size.height / 2});
    card->addChild(icon, kCardIconZ);
    card->duelArray->addObject(icon);
    // The card may be gone before the half-second shrink ends, so the callback checks a weak
    // reference before the layout.
    const eng::WeakRef<BattleCardLayer> weak(card);
    icon->runAction(eng::Sequence::create(eng::ScaleTo::create(kShrink, kCardIconScale), eng::CallFunc::create([weak] {
        if (BattleCardLayer* face = weak.get()) setSmallIconPositionOnCard(face);
    })));
}

void DuelTreasureIcons::setSmallIconPositionOnCard(BattleCardLayer* card) {
    if (!card) return;
    const eng::Size size = card->getContentSize();
    int k = 0;
    for (SmallPropIcon* icon : iconsIn(card->duelArray)) {
        if (icon->getPropType() != kOnCard) continue;
        // Counted from the card's centre, the first icon rests 70 points up, the second 30 up and
        // the third 10 down. k grows only for on-card icons, so others leave no hole.
        const eng::Point rest{size.width / 2 + 55, size.height / 2 + 70 - kIconStep * static_cast<float>(k++)};
        icon->runAction(eng::MoveTo::create(kSettle, rest));
    }
}

void DuelTreasureIcons::removeSmallIconOnCard(BattleCardLayer* card, int mode) {
    if (!card || !card->duelArray) return;
    for (SmallPropIcon* icon : iconsIn(card->duelArray)) {
        // Permanent icons are passed over before spendRound, so their count never changes. In any
        // mode but kExpire every icon in the list goes, permanent ones included.
        if (mode == kExpire && (icon->getIsForever() || !spendRound(*icon))) continue;
        icon->removeFromParent();
        // Until this call the list still holds the icon, which keeps it alive after it has left
        // its parent.
        card->duelArray->removeObject(icon);
    }
    setSmallIconPositionOnCard(card);
}

void DuelTreasureIcons::addSmallIconOnHead(int propId, bool isForever, int useTime) {
    SmallPropIcon* icon = make(propId, kOnHead, isForever, useTime);
    if (!icon || !screen_) return;
    const eng::Size w = eng::Director::instance().winSize();
    icon->setPosition({w.width / 2 - 95, 65});
    screen_->addChild(icon, kHeadIconZ);
    head_->addObject(icon);
    // The screen owns this panel: while the screen lives, so does the panel.
    const eng::WeakRef<eng::Node> screen(screen_);
    icon->runAction(eng::Sequence::create(eng::ScaleTo::create(kShrink, kHeadIconScale), eng::CallFunc::create([this, screen] {
        if (screen.get()) setSmallIconPositionOnHead();
    })));
}

void DuelTreasureIcons::setSmallIconPositionOnHead() {
    const eng::Size w = eng::Director::instance().winSize();
    int k = 0;
    // On a screen 640 points wide the icons rest at x 215, 255, 295 and so on, all at y 137.
    for (SmallPropIcon* icon : iconsIn(head_.get()))
        icon->runAction(eng::MoveTo::create(kSettle, {w.width / 2 - 105 + kIconStep * static_cast<float>(k++), 137}));
}

void DuelTreasureIcons::removeSmallIconOnHead(int propId) {
    for (SmallPropIcon* icon : iconsIn(head_.get())) {
        // With 0 the permanent icons stay and the others lose a round. With an id, its icons go at
        // once, whatever rounds they have left.
        const bool goes = propId == 0 ? !icon->getIsForever() && spendRound(*icon) : icon->getPropId() == propId;
        if (!goes) continue;
        icon->removeFromParent();
        head_->removeObject(icon);
    }
    setSmallIconPositionOnHead();
}

void DuelTreasureIcons::clearHead() {
    for (SmallPropIcon* icon : iconsIn(head_.get())) icon->removeFromParent();
    head_->removeAllObjects();
}
