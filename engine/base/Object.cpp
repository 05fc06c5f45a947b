/*
 * Implements the reference count, the weak-reference cell and the autorelease pool. An object
 * starts with one reference; autorelease gives it to the pool, and drain drops it unless someone
 * retained the object.
 */
#include "engine/base/Object.h"

#include <algorithm>
#include <cassert>

namespace eng {

Object::~Object() {
    // Every WeakRef shares this cell and so turns null.
    if (lifeCell_) *lifeCell_ = nullptr;
}

const std::shared_ptr<Object*>& Object::lifeCell() {
    if (!lifeCell_) lifeCell_ = std::make_shared<Object*>(this);
    return lifeCell_;
}

unsigned long long Object::nextId() {
    // Neither this counter nor the reference count is atomic.
    static unsigned long long counter = 0;
    return ++counter;
}

void Object::release() {
    assert(refCount_ > 0 && "release of a dead object");
    if (--refCount_ == 0) delete this;
}

Object* Object::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    // Releasing may autorelease more objects; those wait for the next drain.
    std::vector<Object*> batch;
    batch.swap(objects_);
    for (Object* object : batch) object->release();
}

bool AutoreleasePool::contains(const Object* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace eng
