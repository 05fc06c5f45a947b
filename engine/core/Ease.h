#pragma once
// Eases: wrap an interval action and bend its progress curve.
#include "engine/core/Action.h"

namespace eng {

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* innerAction() const { return inner_.get(); }

protected:
    // A new autoreleased ease of kind E around `action`.
    template <class E>
    static E* make(ActionInterval* action) {
        auto* e = new E();
        e->initWithAction(action);
        e->autorelease();
        return e;
    }
    void initWithAction(ActionInterval* action);
    // The bent progress for t in 0..1.
    virtual float ease(float t) const = 0;
    RefPtr<ActionInterval> inner_;
};

// An ease whose curve is bent by a rate.
class RateEase : public ActionEase {
protected:
    template <class E>
    static E* make(ActionInterval* action, float rate) {
        E* e = ActionEase::make<E>(action);
        e->rate_ = rate;
        return e;
    }
    float rate_ = 2;
};

#define ENG_DECLARE_RATE_EASE(Name)                             \
    class Name : public RateEase {                              \
    public:                                                     \
        static Name* create(ActionInterval* action, float rate); \
    protected:                                                  \
        float ease(float t) const override;                     \
    };

// t^rate (rate 0.1 rises fast at first, as the screens use it).
ENG_DECLARE_RATE_EASE(EaseIn)
// t^(1/rate).
ENG_DECLARE_RATE_EASE(EaseOut)
ENG_DECLARE_RATE_EASE(EaseInOut)

#undef ENG_DECLARE_RATE_EASE

#define ENG_DECLARE_EASE(Name)                              \
    class Name : public ActionEase {                        \
    public:                                                 \
        static Name* create(ActionInterval* action);        \
    protected:                                              \
        float ease(float t) const override;                 \
    };

ENG_DECLARE_EASE(EaseSineIn)
ENG_DECLARE_EASE(EaseSineOut)
ENG_DECLARE_EASE(EaseSineInOut)
ENG_DECLARE_EASE(EaseExponentialIn)
ENG_DECLARE_EASE(EaseExponentialOut)
ENG_DECLARE_EASE(EaseExponentialInOut)
ENG_DECLARE_EASE(EaseBackIn)
ENG_DECLARE_EASE(EaseBackOut)
ENG_DECLARE_EASE(EaseBounceOut)

#undef ENG_DECLARE_EASE

class EaseElasticOut : public ActionEase {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
protected:
    float ease(float t) const override;
    float period_ = 0.3f;
};

}  // namespace eng
