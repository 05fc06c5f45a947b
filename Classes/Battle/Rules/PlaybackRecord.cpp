/*
 * Builds playback records from plain values, each starting from a default record so that fields
 * not set here keep their defaults. aim and name go through card first and then change the kind,
 * which leaves their attackAdd and hpSub at 0.
 */
#include "PlaybackRecord.h"

namespace battle {

PlaybackRecord PlaybackRecord::card(int side, int cardId, int instance, int actionTag, int attackAdd, int hpSub) {
    PlaybackRecord record;
    // cardTag carries the side here, but the hero's own tag in a record made by hero.
    record.cardTag = side;
    record.cardId = cardId;
    record.instance = instance;
    record.actionTag = actionTag;
    record.attackAdd = attackAdd;
    record.hpSub = hpSub;
    return record;
}

PlaybackRecord PlaybackRecord::aim(int side, int cardId, int instance, int targetId, int targetInstance,
                                   int actionTag) {
    PlaybackRecord record = card(side, cardId, instance, actionTag);
    // Must follow the call to card, whose record still has the default kind Card.
    record.kind = Kind::Aim;
    record.cardId2 = targetId;
    record.instance2 = targetInstance;
    return record;
}

PlaybackRecord PlaybackRecord::name(int side, int cardId, int instance, int actionTag, const std::string& picture) {
    PlaybackRecord record = card(side, cardId, instance, actionTag);
    record.kind = Kind::Name;
    record.nameStr = picture;
    return record;
}

PlaybackRecord PlaybackRecord::hero(int heroTag, int actionTag) {
    PlaybackRecord record;
    record.kind = Kind::Hero;
    record.cardTag = heroTag;
    record.actionTag = actionTag;
    return record;
}

}  // namespace battle
