#pragma once
// Reference-counted base object of the engine layer, and the autorelease pool
// that is drained at the end of every frame.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    void retain() { ++refCount_; }
    // Drops one reference; the object is deleted when none is left.
    void release();
    // Hands one reference to the current autorelease pool, released when it drains.
    Object* autorelease();
    unsigned refCount() const { return refCount_; }
    // Unique serial, handy for stable ordering and for logs.
    unsigned long long objectId() const { return id_; }
    // Shared cell that holds this object's address until it is destroyed (weak references).
    const std::shared_ptr<Object*>& lifeCell();

private:
    std::shared_ptr<Object*> lifeCell_;
    unsigned refCount_ = 1;
    unsigned long long id_ = nextId();
    static unsigned long long nextId();
};

// Objects autoreleased since the last drain. The director drains it after every frame.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Object* object) { objects_.push_back(object); }
    void drain();
    std::size_t size() const { return objects_.size(); }
    bool contains(const Object* object) const;

private:
    std::vector<Object*> objects_;
};

// Owning smart pointer over the engine's reference count (retains on copy, releases on reset).
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
    RefPtr(const RefPtr& o) : p_(o.p_) { if (p_) p_->retain(); }
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U>
    RefPtr(const RefPtr<U>& o) : p_(o.get()) { if (p_) p_->retain(); }
    ~RefPtr() { if (p_) p_->release(); }
    RefPtr& operator=(RefPtr o) { std::swap(p_, o.p_); return *this; }
    void reset(T* p = nullptr) { RefPtr(p).swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }
    bool operator!=(const RefPtr& o) const { return p_ != o.p_; }

private:
    T* p_ = nullptr;
};

// Non-owning reference that turns null when its object is destroyed. Stored callbacks hold
// their targets this way, so a callback never reaches a destroyed target.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* p) : cell_(p ? p->lifeCell() : nullptr) {}
    T* get() const { return cell_ && *cell_ ? static_cast<T*>(*cell_) : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }

private:
    std::shared_ptr<Object*> cell_;
};

// A member function bound to a target through a weak reference: calling it after the target
// died does nothing. The target is kept alive for the duration of the call.
template <class T, class... Args>
std::function<void(Args...)> bindWeak(T* target, void (T::*method)(Args...));

// Keeps an object alive for a scope: used around every callback that may remove its own node.
class KeepAlive {
public:
    explicit KeepAlive(Object* o) : o_(o) { if (o_) o_->retain(); }
    ~KeepAlive() { if (o_) o_->release(); }
    KeepAlive(const KeepAlive&) = delete;
    KeepAlive& operator=(const KeepAlive&) = delete;

private:
    Object* o_;
};

template <class T, class... Args>
std::function<void(Args...)> bindWeak(T* target, void (T::*method)(Args...)) {
    WeakRef<T> weak(target);
    return [weak, method](Args... args) {
        T* t = weak.get();
        if (!t) return;
        KeepAlive alive(t);
        (t->*method)(args...);
    };
}

// Constructs T, calls its init(args...) and autoreleases it; null when init fails.
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace eng
