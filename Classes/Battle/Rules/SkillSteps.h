#pragma once
// Builders of the records the skills queue: the moves of a card (lunge, return, shake), effect
// frames, number labels and name pictures, each for the card's side.
#include <string>

#include "ActionCode.h"
#include "Battle.h"
#include "BattleCard.h"
#include "PlaybackRecord.h"

namespace battle {

// Queues the step `build` makes, built only while the battle keeps its playback: in skip mode
// nothing is shown, so a fight builds no records at all.
template <typename Build>
void queue(Battle& battle, Build&& build) {
    if (battle.recording()) battle.queueStep(build());
}
namespace steps {

inline int sideCode(bool isUser) { return isUser ? RecordTag::ownSide : RecordTag::oppSide; }

inline PlaybackRecord of(const BattleCard& card, bool isUser, int code, int attackAdd = 0, int hpSub = 0) {
    return PlaybackRecord::card(sideCode(isUser), card.cardId, card.instance, code, attackAdd, hpSub);
}
inline PlaybackRecord lunge(const BattleCard& card, bool isUser) {
    return of(card, isUser, isUser ? ActionCode::ownLunge : ActionCode::oppLunge);
}
inline PlaybackRecord back(const BattleCard& card, bool isUser) {
    return of(card, isUser, isUser ? ActionCode::ownReturn : ActionCode::oppReturn);
}
inline PlaybackRecord shake(const BattleCard& card, bool isUser) {
    return of(card, isUser, isUser ? ActionCode::ownShake : ActionCode::oppShake);
}
inline PlaybackRecord fx(const BattleCard& card, bool isUser, int code) { return of(card, isUser, code); }
inline PlaybackRecord lossHp(const BattleCard& card, bool isUser, int hp) {
    return of(card, isUser, ActionCode::lossLabel, 0, hp);
}
inline PlaybackRecord lossAttack(const BattleCard& card, bool isUser, int attack) {
    return of(card, isUser, ActionCode::lossLabel, attack, 0);
}
inline PlaybackRecord gainHp(const BattleCard& card, bool isUser, int hp) {
    return of(card, isUser, ActionCode::gainLabel, 0, hp);
}
inline PlaybackRecord gainAttack(const BattleCard& card, bool isUser, int attack) {
    return of(card, isUser, ActionCode::gainLabel, attack, 0);
}
// A name picture of the folder battle/skillName, given by its bare name ("XiuXian").
inline PlaybackRecord name(const BattleCard& card, bool isUser, int code, const char* picture) {
    return PlaybackRecord::name(sideCode(isUser), card.cardId, card.instance, code,
                                std::string("battle/skillName/") + picture + ".png");
}
// A flight from the card to a target card.
inline PlaybackRecord aim(const BattleCard& from, bool isUser, const BattleCard& to, int code) {
    return PlaybackRecord::aim(sideCode(isUser), from.cardId, from.instance, to.cardId, to.instance, code);
}
// A flight from the card to a hero (60 own, 70 opponent).
inline PlaybackRecord aimHero(const BattleCard& from, bool isUser, int heroTag, int code) {
    return PlaybackRecord::aim(sideCode(isUser), from.cardId, from.instance, heroTag, 0, code);
}

}  // namespace steps
}  // namespace battle
