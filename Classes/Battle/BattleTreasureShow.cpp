/*
 * Turns the outcome of one treasure into actions on card faces, the board and the hero labels.
 * show() is the entry: it looks up faces by instance through the stage, skips a part whose face is
 * not there, and hands out the pictures, marks, blows, flights and numbers. What is short-lived is
 * added as a child, played through run() at a chosen speed, and ends its sequence by removing
 * itself. A mark instead repeats until another takes its tag. The flights come after the blows
 * because a flight stops what runs on the face.
 */
#include "Battle/BattleTreasureShow.h"

#include <string>

#include "Battle/BattleActions.h"
#include "Battle/Rules/ActionCode.h"
#include "Battle/Rules/TreasureEffects.h"
#include "Other/CardLayer.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelAtlas.h"

namespace {
constexpr int kOnTopZ = 110;
// Fixed speeds for number labels that do not follow the battle speed: 0.5 stretches an action to
// twice its length, 1.5 plays it in two thirds.
constexpr float kHalfSpeed = 0.5f;
constexpr float kHuoLongBiaoSpeed = 1.5f;
// The delay sits inside the sped-up sequence, so at battle speed 2 it lasts 0.25 seconds. Shake,
// flight and the later loss number share it and so start together.
constexpr float kHitDelay = 0.5f;
constexpr float kCardNumberScale = 0.7f;
constexpr float kHeroNumberScale = 0.6f;
constexpr float kMarkScale = 1.5f;
constexpr float kBlowScale = 1.42f;
const eng::Point kPictureAt{80, 100};
const eng::Point kMarkAt{80, 110};
const eng::Point kHeroNumberAt{100, 0};
const eng::Color3B kAttackGain(54, 173, 195);
const eng::Color3B kHpGain(77, 215, 40);

constexpr int kFanTianYin = 210;
constexpr int kTaiJiTu = 240;
constexpr int kJiuLongShenHuoZhao = 260;
constexpr int kSpread = 440;
constexpr int kHuoLongBiao = 480;
// These are codes for BattleActions::effect(), not treasure ids like the ones above.
constexpr int kCharmMark = 202;
constexpr int kLockMark = 201;
constexpr int kFire = 152;

// The treasures whose picture rises over the card they acted on.
bool showsPicture(int propId) {
    // None of the ids named above is listed here, so a treasure that marks, strikes or flies its
    // victim without delay shows no picture.
    switch (propId) {
        case 250: case 270: case 290: case 310: case 340: case 390: case 410: case 430:
        case 450: case 470: case 490:
            return true;
        default: return false;
    }
}
}  // namespace

void BattleTreasureShow::show(int propId, const battle::TreasureOutcome& outcome) const {
    // A target of 0 means no single card: picture, gains and marks are skipped, while blows, kills
    // and the hero number still play.
    if (CardLayer* face = outcome.target ? stage_.face(outcome.target) : nullptr) {
        if (showsPicture(propId)) treasurePicture(*face, propId);
        gains(*face, outcome);
        if (propId == kTaiJiTu) mark(*face, kCharmMark);
        if (propId == kJiuLongShenHuoZhao) mark(*face, kLockMark);
    }
    blows(propId, outcome);
    // Killed by a blow, the card flies once the blow has struck.
    const float delay = propId == kFanTianYin ? 0.0f : kHitDelay;
    // Must follow blows(): flyToGrave() stops the face's actions, and a shake started afterwards
    // would run against the flight.
    for (int killed : outcome.killed) flyToGrave(killed, delay);
    // The sign picks the hero: +300 rises by the own HP, -300 falls by the opponent's.
    if (outcome.heroChange != 0) heroNumber(outcome.heroChange > 0, outcome.heroChange);
}

void BattleTreasureShow::run(eng::Node* node, eng::FiniteTimeAction* action, float speed) const {
    if (!node || !action) return;
    auto* interval = dynamic_cast<eng::ActionInterval*>(action);
    // Speed needs an interval action, so an instant one is wrapped in a sequence with an empty
    // delay.
    if (!interval) interval = eng::Sequence::create(action, eng::DelayTime::create(0));
    node->runAction(eng::Speed::create(interval, speed));
}

void BattleTreasureShow::treasurePicture(CardLayer& face, int propId) const {
    const BattleActions actions(eng::Director::instance().winSize());
    eng::Sprite* picture = eng::Sprite::create("OtherPic/PropPic/Prop" + std::to_string(propId) + ".png");
    picture->setPosition(kPictureAt);
    face.addChild(picture, kOnTopZ);
    run(picture, eng::Sequence::create(actions.actionPlay(battle::ActionCode::centreBanner), eng::RemoveSelf::create()),
        stage_.speed());
}

void BattleTreasureShow::gains(CardLayer& face, const battle::TreasureOutcome& outcome) const {
    // The numbers go on the board at an offset from the card, so they neither move nor vanish with
    // the face.
    const eng::Point at = face.getPosition();
    if (outcome.attackGain) {
        // The colour outlasts the number; nothing in this class sets it back.
        face.setAtkColor(kAttackGain);
        number(stage_.board, outcome.attackGain, {at.x + 40, at.y + 60}, kCardNumberScale, battle::ActionCode::gainLabel,
               kHalfSpeed, 0);
    }
    if (outcome.hpGain) {
        face.setDefColor(kHpGain);
        number(stage_.board, outcome.hpGain, {at.x + 30, at.y + 15}, kCardNumberScale, battle::ActionCode::gainLabel,
               kHalfSpeed, 0);
    }
}

// A charm or lock mark plays on the card for as long as the card is shown.
void BattleTreasureShow::mark(CardLayer& face, int code) const {
    const BattleActions actions(eng::Director::instance().winSize());
    // Both marks share one tag, so a new mark replaces the old one instead of piling up on it.
    face.removeChildByTag(kMarkTag);
    eng::Sprite* sprite = eng::Sprite::create();
    sprite->setScale(kMarkScale);
    sprite->setPosition(kMarkAt);
    face.addChild(sprite, kOnTopZ, kMarkTag);
    // Run directly rather than through run(), so a mark keeps its own pace whatever the battle
    // speed.
    if (eng::ActionInterval* frames = actions.effect(code)) sprite->runAction(eng::RepeatForever::create(frames));
}

void BattleTreasureShow::blows(int propId, const battle::TreasureOutcome& outcome) const {
    if (propId != kHuoLongBiao && propId != kSpread) return;
    const BattleActions actions(eng::Director::instance().winSize());
    for (const auto& [instance, lost] : outcome.losses) {
        CardLayer* face = stage_.face(instance);
        if (!face) continue;
        const eng::Point at = face->getPosition();
        eng::Sprite* blow = eng::Sprite::create();
        blow->setScale(kBlowScale);
        blow->setPosition(kPictureAt);
        face->addChild(blow, kOnTopZ);
        const int blowCode = propId == kHuoLongBiao ? battle::ActionCode::attacked : kFire;
        run(blow, eng::Sequence::create(actions.effect(blowCode), eng::RemoveSelf::create()), stage_.speed());
        run(face, eng::Sequence::create(eng::DelayTime::create(kHitDelay), actions.actionPlay(battle::ActionCode::oppShake)),
            stage_.speed());
        // The first number appears at once at its fixed speed; the other waits for the hit and
        // follows the battle speed.
        if (propId == kHuoLongBiao)
            number(stage_.board, -lost, {at.x + 45, at.y + 15}, kCardNumberScale, battle::ActionCode::lossLabel,
                   kHuoLongBiaoSpeed, 0);
        else
            number(stage_.board, -lost, {at.x + 60, at.y + 15}, kCardNumberScale, battle::ActionCode::lossLabel,
                   stage_.speed(), kHitDelay);
    }
}

// The card the treasure killed left the field at once; its face flies into the grave pile as
// a death in the playback does.
void BattleTreasureShow::flyToGrave(int instance, float delay) const {
    CardLayer* face = stage_.face(instance);
    if (!face) return;
    const BattleActions actions(eng::Director::instance().winSize());
    // Actions still running would compete with the flight, and one of them may have left the face
    // hidden.
    face->stopAllActions();
    face->setVisible(true);
    // The face is hidden at the end, not removed, so it stays in the scene. The target is the
    // opponent's pile, as own is false.
    run(face,
        eng::Sequence::create(eng::DelayTime::create(delay), actions.graveMove(stage_.graveTarget(false)),
                              eng::Hide::create()),
        stage_.speed());
}

void BattleTreasureShow::heroNumber(bool ownHero, int change) const {
    const BattleActions actions(eng::Director::instance().winSize());
    const int code = change > 0 ? battle::ActionCode::gainLabel : battle::ActionCode::lossLabel;
    if (eng::Node* label = stage_.hpLabel(ownHero)) number(label, change, kHeroNumberAt, kHeroNumberScale, code, kHalfSpeed, 0);
    if (ownHero) return;
    // The opponent's head shakes twice under the blow.
    run(stage_.head(false),
        eng::Sequence::create(actions.actionPlay(battle::ActionCode::oppShake), actions.actionPlay(battle::ActionCode::oppShake)),
        stage_.speed());
}

void BattleTreasureShow::number(eng::Node* parent, int value, const eng::Point& at, float scale, int code,
                                float speed, float delay) const {
    if (!parent) return;
    const std::string text = (value >= 0 ? "+" : "-") + std::to_string(value >= 0 ? value : -value);
    // The atlas starts at '+', and its cells follow the character codes: '+' is cell 0, '-' cell 2
    // and '0' cell 5. A value of -250 gives "-250" in red; 0 counts as a gain.
    eng::LabelAtlas* label =
        eng::LabelAtlas::create(text, value >= 0 ? "battle/greenFont.png" : "battle/redFont.png", 33, 44, '+');
    if (!label) return;
    label->setScale(scale);
    label->setPosition(at);
    parent->addChild(label, kOnTopZ);
    const BattleActions actions(eng::Director::instance().winSize());
    run(label, eng::Sequence::create(eng::DelayTime::create(delay), actions.actionPlay(code), eng::RemoveSelf::create()),
        speed);
}
