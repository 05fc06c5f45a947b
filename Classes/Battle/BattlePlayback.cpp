/*
 * Plays a computed round on the board as steps of records. Records of one step start together, and
 * the last one carries the turn: when it is done, runBattleAction() starts the next step.
 * startRecord() sorts records by card tag to handlers, which pass the turn on through run(),
 * runAndRemove() or nextAtOnce(). The shown HP, attack and power are counted here and on the
 * faces, apart from the battle's own values, and a shown hero HP below 1 ends the playback early.
 * Placements run through a second chain with its own index, and stop() breaks both chains.
 */
#include "Battle/BattlePlayback.h"

#include <algorithm>
#include <cstdio>

#include "Battle/Rules/ActionCode.h"
#include "Battle/SmallPropIcon.h"
#include "Other/PlayedCardFace.h"
#include "engine/base/Log.h"
#include "engine/core/Actions.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelAtlas.h"

namespace {
// Most numbers and effects on cards carry one of these base tags plus the step index, by which
// removeAnimate() finds them again: the effect of step 3 has tag 503.
constexpr int kNumberTag = 131;
constexpr int kEffectTag = 500;
constexpr int kMovingZ = 88;
constexpr int kOwnPlacedZ = 99;
constexpr int kIconZ = 199;
constexpr int kOwnGraveTag = 122;
constexpr int kOppGraveTag = 123;
constexpr float kCentreBannerWait = 0.5f;
constexpr float kMarkWait = 0.5f;
const eng::Color3B kRaisedAttack(54, 173, 195);
const eng::Color3B kHpAbove(77, 215, 40);
const eng::Color3B kHpBelow(203, 179, 10);
const eng::Color3B kHpLow(255, 0, 0);

// Where each effect stands and the scale it starts at, with its z: on the acting card's face
// (from the face's lower left corner) unless it says otherwise. The effects are blank sprites
// their frames animate, numbers of a digit font and pictures named by the record.
struct Spot {
    eng::Point at;
    int z;
    float scale;
};
const Spot kSkillNameSpot{{80, 80}, 110, 1.4f};
const Spot kHighNameSpot{{110, 150}, 110, 1.4f};
const Spot kCardEffectSpot{{80, 100}, 0, 1.42f};  // a skill's effect, a treasure's picture
const Spot kBoltSpot{{80, 100}, 110, 1.42f};      // on the board, from the card's position
// Added to the target's position: the first for a bolt that flies at a card, the second for one
// that flies at a hero's head.
const eng::Point kBoltTargetOnCard{83, 110};
const eng::Point kBoltTargetAboveHead{0, 20};
const Spot kMarkSpot{{83, 100}, 0, 1.5f};
const Spot kBoardNameSpot{{85, 210}, 100, 0.7f};  // on the board, from the card's position
const Spot kHpNumberSpot{{100, 30}, 110, 0.6f};
const Spot kAttackNumberSpot{{100, 65}, 111, 0.7f};
const Spot kHeroEffectSpot{{60, 50}, 100, 1};      // on the hero's head
const Spot kBloodNumberSpot{{100, 10}, 110, 0.6f};  // on the hero's HP label
const Spot kHealSpot{{40, 25}, 109, 1};
const Spot kPowerNumberSpot{{100, 0}, 110, 0.8f};  // on the MP label
const Spot kManaSpot{{60, 20}, 109, 1};
const Spot kBannerSpot{{320, 385}, 110, 1};  // on the board

// `node` tagged, scaled and added to `parent` at its spot, moved by `from`.
template <class T>
T* attach(T* node, eng::Node* parent, const Spot& spot, int tag, const eng::Point& from = {}) {
    node->setTag(tag);
    node->setPosition(from + spot.at);
    node->setScale(spot.scale);
    parent->addChild(node, spot.z);
    return node;
}

// The listed effects leave the card's light as it is. The caller asks for codes 150 to 189 alone.
bool highlightsCard(int code) {
    switch (code) {
        case 151: case 152: case 153: case 156: case 157: case 158: case 160: case 161: case 162: case 165:
            return false;
        default: return true;
    }
}

// In motion() these two runs of five codes put a card back to its initial values.
bool isHandTag(int code) { return (code >= 21 && code <= 25) || (code >= 31 && code <= 35); }
}  // namespace

BattlePlayback::BattlePlayback(Stage stage) : stage_(std::move(stage)), actions_(stage_.window) {}

// Both values must be at least 1 when play() starts, or its first step ends the playback at once.
void BattlePlayback::setShownHeroHp(int own, int opponent) {
    ownShownHp_ = own;
    oppShownHp_ = opponent;
}

void BattlePlayback::setShownPower(bool isUser, int mp, int mpMax) {
    // Index 0 is the player's side and 1 the opponent's, as in powerRecord().
    shownMp_[isUser ? 0 : 1] = mp;
    shownMpMax_[isUser ? 0 : 1] = mpMax;
}

// The later tests override the earlier ones, so the low test has to follow the below test. With an
// initial HP of 1000, 1000 is white, 999 and 200 take the below colour, 199 the low colour and
// 1001 the above colour.
eng::Color3B BattlePlayback::hpColour(int shownHp, int initialHp) {
    eng::Color3B colour = eng::Color3B::white();
    if (shownHp < initialHp) colour = kHpBelow;
    if (shownHp < initialHp / 5) colour = kHpLow;
    if (shownHp > initialHp) colour = kHpAbove;
    return colour;
}

// ---- Running actions ----

void BattlePlayback::runThen(eng::Node* node, eng::FiniteTimeAction* action, std::function<void()> then,
                             float speed) {
    eng::FiniteTimeAction* chained = action;
    // The callback sits in the same sequence, so it fires when the action ends and is sped up
    // along with it.
    if (then) chained = eng::Sequence::create(action, eng::CallFunc::create(std::move(then)));
    auto* interval = dynamic_cast<eng::ActionInterval*>(chained);
    // Speed needs an interval action. An instant one is wrapped with a zero delay to become one.
    if (!interval) interval = eng::Sequence::create(chained, eng::DelayTime::create(0));
    node->runAction(eng::Speed::create(interval, speed));
}

void BattlePlayback::run(eng::Node* node, eng::FiniteTimeAction* action, bool last) {
    // A missing node or action counts as already finished, so that the round goes on without it.
    if (!node || !action) {
        nextAtOnce(last);
        return;
    }
    // Only the last record of a step gets the callback. The next step begins when that one ends,
    // even if other animations of the step are still running.
    runThen(node, action, last ? std::function<void()>([this] { runBattleAction(); }) : nullptr, speed_);
}

void BattlePlayback::runAndRemove(eng::Node* node, eng::FiniteTimeAction* action, bool last) {
    if (!node || !action) {
        // With no action to wait for, the node is removed straight away.
        if (node) node->removeFromParent();
        nextAtOnce(last);
        return;
    }
    // The node may be removed by something else while its action is pending, so the callback holds
    // it weakly.
    eng::WeakRef<eng::Node> weak(node);
    runThen(node, action,
            [this, weak, last] {
                if (eng::Node* gone = weak.get()) gone->removeFromParent();
                if (last) runBattleAction();
            },
            speed_);
}

// Each path that shows nothing has to come through here or start the next step itself, or the
// playback would stand still.
void BattlePlayback::nextAtOnce(bool last) {
    if (last) runBattleAction();
}

// ---- The round's playback ----

void BattlePlayback::play(std::vector<battle::PlaybackStep> steps, Done done) {
    steps_ = std::move(steps);
    done_ = std::move(done);
    // The index counts from 1 and is raised before use, so it starts at 0. stopped_ is left as it
    // is here; playPlacements() is what clears it.
    actionIdx_ = 0;
    playing_ = true;
    if (stage_.bannerLeft) run(stage_.bannerLeft, actions_.actionPlay(battle::ActionCode::bannerRight), false);
    if (stage_.bannerRight) run(stage_.bannerRight, actions_.actionPlay(battle::ActionCode::bannerLeft), false);
    // This wait starts the first step. The banners are run without the turn, so they cannot start
    // it a second time.
    runThen(stage_.layer, eng::DelayTime::create(stage_.bannerWait), [this] { runBattleAction(); }, speed_);
}

// Animations already running go on to their end, but their callbacks find the chain stopped. The
// done callback is not called.
void BattlePlayback::stop() {
    stopped_ = true;
    playing_ = false;
}

void BattlePlayback::finish(End end) {
    playing_ = false;
    // Copied because the callback may call play() again, which replaces done_ while it is still
    // running.
    Done done = done_;
    if (done) done(end);
}

// The heroes' shown HP is tested before each step, the player's own first, so once a hero has
// fallen the remaining steps are left unplayed.
void BattlePlayback::runBattleAction() {
    if (stopped_ || !playing_) return;
    if (ownShownHp_ < 1) {
        finish(End::OwnHeroFell);
        return;
    }
    if (oppShownHp_ < 1) {
        finish(End::OpponentHeroFell);
        return;
    }
    actionIdx_ += 1;
    if (actionIdx_ > static_cast<int>(steps_.size())) {
        // The index is now one past the last step: after 3 steps it is 4, and the offsets 0 to 3
        // cover every tag the round gave out.
        removeAnimate(actionIdx_);
        actionIdx_ = 0;
        finish(End::Finished);
        return;
    }
    // A copy: the last record may start the next step, or end the round, before we return.
    const battle::PlaybackStep step = steps_[static_cast<std::size_t>(actionIdx_) - 1];
    // A step needs at least one record: with none, nothing would carry the turn and the round
    // would stop here.
    for (std::size_t i = 0; i < step.size(); ++i) startRecord(step[i], i + 1 == step.size());
}

void BattlePlayback::startRecord(const battle::PlaybackRecord& record, bool last) {
    // The two side tags are tested first, and any other tag below 50 is logged and skipped. Above
    // that, 50 to 99 are heroes, 100 to 109 hero HP, 110 to 119 power and 120 to 129 banners, so
    // tag 115 goes to powerRecord(). A skipped record still passes the turn on.
    const int tag = record.cardTag;
    if (tag == battle::RecordTag::ownSide || tag == battle::RecordTag::oppSide) {
        cardRecord(record, last);
    } else if (tag < 50) {
        eng::log("in runAction, the tag is out of range,should be 10 or 0 ");
        nextAtOnce(last);
    } else if (tag < 100) {
        heroRecord(record, last);
    } else if (tag < 110) {
        bloodRecord(record, last);
    } else if (tag < 120) {
        powerRecord(record, last);
    } else if (tag < 130) {
        bannerRecord(record, last);
    } else {
        eng::log("tag is out of range");
        nextAtOnce(last);
    }
}

void BattlePlayback::cardRecord(const battle::PlaybackRecord& record, bool last) {
    PlayedCardFace* face = stage_.face ? stage_.face(record.instance) : nullptr;
    if (!face) {
        nextAtOnce(last);
        return;
    }
    const int code = record.actionTag;
    // Each test relies on the ones before it, so their order matters. Below 120 the card moves,
    // 120 to 139 are numbers, 140 to 149 name pictures, 150 to 189 effects on the card, 190 to 199
    // bolts, 200 to 209 lasting marks and 210 to 219 names on the board. Treasures add their id to
    // 1000 for the icon or to 2000 for the effect: 1380 is the icon of treasure 380. Anything else
    // is logged and skipped.
    if (code < 120) {
        motion(*face, record, last);
    } else if (code < 140) {
        number(*face, record, last);
    } else if (code < 150) {
        const Spot& spot = code == battle::ActionCode::highName ? kHighNameSpot : kSkillNameSpot;
        eng::Sprite* picture =
            attach(eng::Sprite::create(record.nameStr), &face->faceNode(), spot, kNumberTag + actionIdx_);
        run(picture, actions_.actionPlay(code), last);
    } else if (code < 190) {
        if (highlightsCard(code)) face->setCardLight(true);
        eng::Sprite* sprite =
            attach(eng::Sprite::create(), &face->faceNode(), kCardEffectSpot, kEffectTag + actionIdx_);
        run(sprite, actions_.effect(code), last);
    } else if (code < 200) {
        face->setCardLight(true);
        // The bolt is a child of the board, not of the face, because it flies from one place to
        // another; it starts at the card's position plus the spot.
        eng::Sprite* bolt = attach(eng::Sprite::create(), stage_.board, kBoltSpot, kEffectTag + actionIdx_,
                                   face->faceNode().getPosition());
        eng::Point target;
        // A second id above 99 means the target is a card, found by its instance. Otherwise the id
        // is the tag of a hero's head on the layer.
        if (record.cardId2 > 99) {
            PlayedCardFace* aim = stage_.face ? stage_.face(record.instance2) : nullptr;
            if (aim) target = aim->faceNode().getPosition() + kBoltTargetOnCard;
        } else if (eng::Node* head = stage_.layer->getChildByTag(record.cardId2)) {
            // The head belongs to the layer and the bolt to the board, so the point is converted
            // through world space.
            const eng::Point world = stage_.layer->convertToWorldSpace(head->getPosition() + kBoltTargetAboveHead);
            target = stage_.board->convertToNodeSpace(world);
        }
        eng::ActionInterval* frames = actions_.effect(code);
        // The flight and the frames run side by side, and the bolt is removed when the longer of
        // the two is over. A bolt that carries the turn flies for 0.3 seconds, any other for half
        // of that.
        runAndRemove(bolt, eng::Spawn::create(eng::MoveTo::create(last ? 0.3f : 0.15f, target), frames), last);
    } else if (code < 210) {
        eng::Sprite* mark = attach(eng::Sprite::create(), &face->faceNode(), kMarkSpot, kEffectTag + actionIdx_);
        // The mark repeats without end, so it cannot carry the turn; the wait on the face below
        // does that. The mark stays until removeAnimate() takes it away.
        if (eng::ActionInterval* frames = actions_.effect(code))
            mark->runAction(eng::RepeatForever::create(frames));
        if (last) run(&face->faceNode(), eng::DelayTime::create(kMarkWait), true);
    } else if (code < 220) {
        eng::Sprite* picture = attach(eng::Sprite::create(record.nameStr), stage_.board, kBoardNameSpot,
                                      kNumberTag + actionIdx_, face->faceNode().getPosition());
        runAndRemove(picture, actions_.actionPlay(code), last);
    } else if (code > 1000 && code < 2000) {
        treasureIcon(*face, code - 1000, last);
    } else if (code > 2000 && code < 3000) {
        treasureEffect(*face, code, last);
    } else {
        eng::log("the actionTag is out of rang,it should be small than 150");
        nextAtOnce(last);
    }
}

// A used treasure's small icon settles beside the card, one below the other.
void BattlePlayback::treasureIcon(PlayedCardFace& face, int propId, bool last) {
    eng::Node& card = face.faceNode();
    // Starts at 1 to count the new icon, which is not yet a child of the card.
    int icons = 1;
    for (eng::Node* child : card.getChildren())
        if (dynamic_cast<SmallPropIcon*>(child)) ++icons;
    SmallPropIcon* icon = SmallPropIcon::create(propId);
    if (!icon) {
        nextAtOnce(last);
        return;
    }
    const eng::Size size = card.getContentSize();
    icon->setPosition({size.width / 2, size.height / 2});
    card.addChild(icon, kIconZ);
    // Each further icon rests 40 lower: the first at 70 above the card's middle, the second at 30,
    // the third at 10 below it.
    const eng::Point rest{size.width / 2 + 55, size.height / 2 + 70 - 40.0f * static_cast<float>(icons - 1)};
    run(icon, eng::Sequence::create(eng::ScaleTo::create(0.5f, 0.25f), eng::MoveTo::create(0.3f, rest)), last);
}

// A treasure's effect on the card: its picture flashes, grows or shrinks and fades.
void BattlePlayback::treasureEffect(PlayedCardFace& face, int code, bool last) {
    char file[64];
    std::snprintf(file, sizeof file, "OtherPic/PropPic/Prop%d.png", code - 2000);
    eng::Sprite* sprite = attach(eng::Sprite::create(file), &face.faceNode(), kCardEffectSpot, kEffectTag + actionIdx_);
    // Treasures 380 and 420 grow from the starting scale of 1.42 to 1.5; the others shrink to 0.5.
    const float grown = code == 2380 || code == 2420 ? 1.5f : 0.5f;
    run(sprite, eng::Sequence::create(eng::DelayTime::create(0.15f), eng::ScaleTo::create(0.75f, grown),
                                      eng::FadeOut::create(0.05f)),
        last);
}

void BattlePlayback::motion(PlayedCardFace& face, const battle::PlaybackRecord& record, bool last) {
    const int code = record.actionTag;
    const std::optional<CardValues> card = stage_.card ? stage_.card(record.instance) : std::nullopt;
    // Codes 2 and 12 raise the shown attack by a tenth, from 250 to 275, and codes 4 and 14 below
    // raise the shown HP by 15 percent, from 200 to 230. These are changes to the display; the
    // battle's own values are not touched.
    if (code == 2 || code == 12) {
        face.faceRecord().shownAttack = static_cast<int>(face.faceRecord().shownAttack + face.faceRecord().shownAttack / 10);
        face.setAtkColor(kRaisedAttack);
    }
    if (code == 4 || code == 14) {
        face.faceRecord().shownHp = static_cast<int>(face.faceRecord().shownHp + face.faceRecord().shownHp * 0.15);
        face.setDefColor(kHpAbove);
    }
    // A moving card is lifted in the drawing order so that it passes over cards with a lower z.
    if (face.faceNode().getParent()) face.faceNode().getParent()->reorderChild(&face.faceNode(), kMovingZ);
    if (code == battle::ActionCode::ownReturn || code == battle::ActionCode::oppReturn) face.setCardLight(false);
    // A card that goes back to a hand loses its gains and damage, so the face returns to the
    // initial values in white. Without the battle's values for the card the face keeps what it
    // shows.
    if (isHandTag(code) && card) {
        face.faceRecord().shownHp = card->initialHp;
        face.faceRecord().shownAttack = card->initialAttack;
        face.setAtkColor(eng::Color3B::white());
        face.setDefColor(eng::Color3B::white());
    }
    if ((isHandTag(code) || code == battle::ActionCode::ownToStack || code == battle::ActionCode::oppToStack) &&
        stage_.refreshCounters)
        stage_.refreshCounters();
    // Called after the changes above, so that the face shows the new values.
    face.attAndHpSet();
    eng::FiniteTimeAction* action = nullptr;
    if (code == battle::ActionCode::ownToGrave || code == battle::ActionCode::oppToGrave) {
        // The way to the grave is worked out from where the pile stands now, so it needs its own
        // action with a target.
        action = actions_.graveMove(graveTarget(code == battle::ActionCode::ownToGrave));
    } else {
        action = actions_.actionPlay(code);
    }
    run(&face.faceNode(), action, last);
}

eng::Point BattlePlayback::graveTarget(bool own) const {
    eng::Node* pile = stage_.layer->getChildByTag(own ? kOwnGraveTag : kOppGraveTag);
    if (!pile) return {};
    // The pile is placed on the layer and the card moves on the board, so the board's height is
    // taken off. With an own pile at 600, 900 and 100 high, and the board at 200, the card goes to
    // 535, 540.
    const float boardY = stage_.board->getPosition().y;
    const float height = pile->getContentSize().height;
    return own ? eng::Point(pile->getPosition().x - 65, pile->getPosition().y - height - boardY - 60)
               : eng::Point(pile->getPosition().x, pile->getPosition().y - height - boardY - 50);
}

// The sign comes from the format or from the value itself: a loss is passed either as a positive
// amount with "-%d" or as a negative value with "%d".
eng::Node* BattlePlayback::numberLabel(const char* format, int value, bool gain) const {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return eng::LabelAtlas::create(text, gain ? "battle/greenFont.png" : "battle/redFont.png", 33, 44, '+');
}

// A record shows one number: an HP change comes first, and the attack change is looked at when
// hpSub is 0. If both are 0 the record is logged and the turn passed on.
void BattlePlayback::number(PlayedCardFace& face, const battle::PlaybackRecord& record, bool last) {
    const bool gain = record.actionTag == battle::ActionCode::gainLabel;
    const std::optional<CardValues> card = stage_.card ? stage_.card(record.instance) : std::nullopt;
    // Without the battle's values the face's original HP serves as the base for the colour, and a
    // computed HP of 0 switches off the correction for healed cards below.
    const int initialHp = card ? card->initialHp : face.faceRecord().originalHp;
    const int computedHp = card ? card->hp : 0;
    eng::Node* label = nullptr;
    if (record.hpSub != 0) {
        int amount = std::max(record.hpSub, 0);
        if (gain) {
            label = numberLabel("+%d", amount, true);
            face.faceRecord().shownHp += amount;
        } else {
            // Raised to 0 first, so that the cap below cannot produce a negative amount. A loss of
            // 200 on a card showing 120 then reads -120 and leaves 0.
            if (face.faceRecord().shownHp < 0) face.faceRecord().shownHp = 0;
            amount = std::min(amount, face.faceRecord().shownHp);
            label = numberLabel("-%d", amount, false);
            face.faceRecord().shownHp -= amount;
            // A card healed in the computation shows its real HP rather than a false death.
            if (face.faceRecord().shownHp <= 0 && computedHp > 0) face.faceRecord().shownHp = computedHp;
            if (face.faceRecord().shownHp < 0) face.faceRecord().shownHp = 0;
        }
        attach(label, &face.faceNode(), kHpNumberSpot, kNumberTag + actionIdx_);
        face.setDefColor(hpColour(face.faceRecord().shownHp, initialHp));
    } else if (record.attackAdd != 0) {
        if (gain) {
            label = numberLabel("+%d", record.attackAdd, true);
            face.setAtkColor(kRaisedAttack);
            face.faceRecord().shownAttack += record.attackAdd;
        } else {
            label = numberLabel("-%d", record.attackAdd, false);
            face.setAtkColor(eng::Color3B::white());
            // The label shows the full loss while the value stops at 0: a loss of 50 from a shown
            // 30 reads -50 and leaves 0.
            face.faceRecord().shownAttack = std::max(face.faceRecord().shownAttack - record.attackAdd, 0);
        }
        attach(label, &face.faceNode(), kAttackNumberSpot, kNumberTag);
    } else {
        eng::log("hp or atk value is out of range");
        nextAtOnce(last);
        return;
    }
    label->setAnchorPoint({0.5f, 0.5f});
    face.attAndHpSet();
    run(label, actions_.actionPlay(record.actionTag), last);
}

// The record's card tag is also the tag of the hero's head on the layer. Codes 100 to 149 move the
// head itself, 150 to 189 play an effect on it; a missing head or another code passes the turn on.
void BattlePlayback::heroRecord(const battle::PlaybackRecord& record, bool last) {
    eng::Node* head = stage_.layer->getChildByTag(record.cardTag);
    const int code = record.actionTag;
    if (head && code >= 100 && code < 150) {
        run(head, actions_.actionPlay(code), last);
    } else if (head && code >= 150 && code < 190) {
        eng::Sprite* sprite = attach(eng::Sprite::create(), head, kHeroEffectSpot, kEffectTag);
        run(sprite, actions_.effect(code), last);
    } else {
        eng::log("actionTag is out of range");
        nextAtOnce(last);
    }
}

void BattlePlayback::bloodRecord(const battle::PlaybackRecord& record, bool last) {
    // hpBox decides whose total changes, and hpValue carries its own sign. The new total is what
    // runBattleAction() tests before the next step.
    const bool own = record.hpBox == battle::RecordTag::ownHpFrame;
    (own ? ownShownHp_ : oppShownHp_) += record.hpValue;
    eng::Node* bar = stage_.layer->getChildByTag(record.cardTag);
    // The HP label's tag is one above that of its bar.
    eng::Node* label = stage_.layer->getChildByTag(record.cardTag + 1);
    if (auto* text = dynamic_cast<eng::HasText*>(label)) text->setString(record.bloodStr);
    eng::FiniteTimeAction* progress = eng::ProgressFromTo::create(0.2f, record.fromPercent, record.toPercent);
    // A change of 0 counts as a gain and shows +0 with the heal effect.
    const bool gain = record.hpValue >= 0;
    if (label) {
        eng::Node* number =
            attach(numberLabel(gain ? "+%d" : "%d", record.hpValue, gain), label, kBloodNumberSpot, kNumberTag);
        number->setAnchorPoint({0.5f, 0.5f});
        run(number, actions_.actionPlay(gain ? battle::ActionCode::gainLabel : battle::ActionCode::lossLabel), false);
    }
    // Exactly one animation may carry the turn. On a gain it is the heal effect; on a loss, or
    // without a label, it is the bar, and run() passes the turn on at once if there is no bar.
    if (gain && label) {
        eng::Sprite* sprite = attach(eng::Sprite::create(), label, kHealSpot, kEffectTag);
        run(sprite, actions_.effect(battle::ActionCode::heal), last);
        if (bar) run(bar, progress, false);
    } else {
        run(bar, progress, last);
    }
}

void BattlePlayback::powerRecord(const battle::PlaybackRecord& record, bool last) {
    const int side = record.cardTag == battle::RecordTag::ownMpBar ? 0 : 1;
    // The change moves the current and the largest power together. The largest is floored at 0
    // first, because clamp needs an upper bound that is not below the lower one. From 3/5 a change
    // of -4 gives 0/1.
    shownMp_[side] += record.changeValue;
    shownMpMax_[side] = std::max(shownMpMax_[side] + record.changeValue, 0);
    shownMp_[side] = std::clamp(shownMp_[side], 0, shownMpMax_[side]);
    eng::Node* label = stage_.layer->getChildByTag(record.cardTag + 1);
    // Tested after the totals are updated, so they stay right even when there is no label to show
    // them.
    if (!label) {
        nextAtOnce(last);
        return;
    }
    if (auto* text = dynamic_cast<eng::HasText*>(label)) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "%d/%d", shownMp_[side], shownMpMax_[side]);
        text->setString(shown);
    }
    const bool gain = record.changeValue >= 0;
    eng::Node* number =
        attach(numberLabel(gain ? "+%d" : "%d", record.changeValue, gain), label, kPowerNumberSpot, kNumberTag);
    run(number, actions_.actionPlay(gain ? battle::ActionCode::gainLabel : battle::ActionCode::lossLabel), false);
    eng::Sprite* sprite = attach(eng::Sprite::create(), label, kManaSpot, kEffectTag);
    // The mana effect carries the turn; the number beside it was run without it.
    run(sprite, actions_.effect(battle::ActionCode::mana), last);
}

void BattlePlayback::bannerRecord(const battle::PlaybackRecord& record, bool last) {
    eng::Sprite* banner = attach(eng::Sprite::create(record.nameStr), stage_.board, kBannerSpot, kNumberTag);
    eng::FiniteTimeAction* action = actions_.actionPlay(record.actionTag);
    // A banner that ends its step stays half a second longer before the next step starts. One with
    // other records after it gets no extra wait.
    if (last && action) action = eng::Sequence::create(action, eng::DelayTime::create(kCentreBannerWait));
    run(banner, action, last);
}

// Clears what the round left behind, by tag. `steps` is the number of tag offsets to try, starting
// at 0, so base tags without a step index are found as well.
void BattlePlayback::removeAnimate(int steps) {
    stage_.board->removeChildByTag(kEffectTag);
    for (int head : {battle::RecordTag::ownHero, battle::RecordTag::oppHero})
        if (eng::Node* node = stage_.layer->getChildByTag(head)) node->removeChildByTag(kEffectTag);
    for (int i = 0; i < steps; ++i) {
        if (eng::Node* attached = stage_.board->getChildByTag(kNumberTag + i)) {
            attached->stopAllActions();
            stage_.board->removeChild(attached);
        }
    }
    // Walks a copy of the child list, so the loop does not depend on the board's own list staying
    // unchanged.
    for (eng::Node* child : std::vector<eng::Node*>(stage_.board->getChildren().begin(), stage_.board->getChildren().end())) {
        auto* face = dynamic_cast<PlayedCardFace*>(child);
        if (!face) continue;
        for (int i = 0; i < steps; ++i) {
            if (eng::Node* effect = face->faceNode().getChildByTag(kEffectTag + i)) {
                // Marks repeat without end, so their action is stopped before they are removed.
                effect->stopAllActions();
                face->faceNode().removeChild(effect);
            }
            face->faceNode().removeChildByTag(kNumberTag + i);
        }
    }
}

// ---- The placements ----

void BattlePlayback::playPlacements(std::vector<battle::PlacementRecord> records, std::function<void()> done) {
    placements_ = std::move(records);
    placementsDone_ = std::move(done);
    placementIdx_ = 0;
    // Clears an earlier stop(), which would otherwise end this chain before its first record.
    stopped_ = false;
    runEmBattleAction();
}

// Plays one placement record and comes back for the next when its move is over. Like the round's
// index, this one counts from 1.
void BattlePlayback::runEmBattleAction() {
    if (stopped_) return;
    placementIdx_ += 1;
    if (placementIdx_ > static_cast<int>(placements_.size())) {
        placementIdx_ = 0;
        placements_.clear();
        if (stage_.refreshCounters) stage_.refreshCounters();
        // Copied because the callback may start new placements, which replaces placementsDone_
        // while it is running.
        std::function<void()> done = placementsDone_;
        if (done) done();
        return;
    }
    const battle::PlacementRecord record = placements_[static_cast<std::size_t>(placementIdx_) - 1];
    const auto next = [this] { runEmBattleAction(); };
    // A draw sends all its cards to the hand together, and the last card in the list starts the
    // next record. An empty draw goes straight on.
    if (record.player == battle::PlacementRecord::kDrawn) {
        if (record.cards.empty()) {
            runEmBattleAction();
            return;
        }
        for (std::size_t i = 0; i < record.cards.size(); ++i) {
            PlayedCardFace* face = stage_.face ? stage_.face(record.cards[i].instance) : nullptr;
            const bool lastCard = i + 1 == record.cards.size();
            if (!face) {
                // The last card has to pass the turn even when it has no face.
                if (lastCard) runEmBattleAction();
                continue;
            }
            eng::FiniteTimeAction* toHand = actions_.actionPlay(record.cards[i].cardTag);
            // The tripled speed covers both the move and the pause after it, so at speed 1 the
            // pause of one second takes a third of a second.
            if (lastCard)
                runThen(&face->faceNode(), eng::Sequence::create(toHand, eng::DelayTime::create(1.0f)), next, speed_ * 3);
            else
                runThen(&face->faceNode(), toHand, nullptr, speed_);
        }
        return;
    }
    const bool own = record.player == battle::PlacementRecord::kOwn;
    PlayedCardFace* face = stage_.face ? stage_.face(record.instance) : nullptr;
    const std::optional<CardValues> card = stage_.card ? stage_.card(record.instance) : std::nullopt;
    // Both the face and the battle's values are needed; a card that lacks either is skipped and
    // the next record starts.
    if (!face || !card) {
        eng::log("the cardId  is out of rang,so go to play next action");
        runEmBattleAction();
        return;
    }
    if (face->faceNode().getParent()) face->faceNode().getParent()->reorderChild(&face->faceNode(), own ? kOwnPlacedZ : kMovingZ);
    face->faceNode().setTag(record.cardTag);
    // The last digit of the tag is the box on either side: tags 2 and 12 are both box 2, which
    // colours the attack, and box 4 colours the HP.
    const int box = record.cardTag % 10;
    // Values are copied from the battle, not raised here as motion() does, or the box's bonus
    // would count twice.
    face->faceRecord().shownAttack = card->attack;
    face->faceRecord().shownHp = card->hp;
    if (box == 2) face->setAtkColor(kRaisedAttack);
    if (box == 4) face->setDefColor(kHpAbove);
    face->attAndHpSet();
    face->setFlyVisible(false);
    if (own) face->costSet(false);
    if (stage_.refreshPower) stage_.refreshPower(own);
    // The placement already raised the values a forward or mid box gives.
    eng::FiniteTimeAction* toBox = eng::Sequence::create(eng::MoveTo::create(0.2f, actions_.getCardPos(record.cardTag)),
                                                         eng::ScaleTo::create(own ? 0.1f : 0.15f, 0.89f));
    runThen(&face->faceNode(), toBox, next, speed_);
}
