/*
 * Builds a treasure entry in two steps, allocation and then init; a failed init deletes it and
 * yields null.
 */
#include "Battle/Props.h"

Props* Props::create(int propId, int num) {
    auto* props = new Props();
    if (!props->init(propId, num)) {
        delete props;
        return nullptr;
    }
    props->autorelease();
    return props;
}

bool Props::init(int id, int quantity) {
    if (!eng::Layer::init()) return false;
    propId = id;
    num = quantity;
    usedCount = 0;
    return true;
}
