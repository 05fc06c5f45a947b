// The one-second tick of the listener: started by UserInfo when the server time arrives.
#include "Frame/MyListener.h"

#include "engine/core/Director.h"

namespace {
constexpr const char* kTickKey = "globalSchedule";
constexpr float kTickInterval = 1.0f;
}  // namespace

void MyListener::restartGlobalTick() {
    eng::Scheduler& scheduler = eng::Director::instance().scheduler();
    scheduler.unschedule(this, kTickKey);
    scheduler.schedule(this, kTickKey, [this](float dt) { globalSchedule(dt); }, kTickInterval);
}

void MyListener::globalSchedule(float dt) {
    // The tick's work (server clock, god time, vigour regeneration, timed refresh requests)
    // is added together with the attached god's handling.
    (void)dt;
}
