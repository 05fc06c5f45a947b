// The one-second tick of the listener: started by UserInfo when the server time arrives. It
// keeps the server clock, counts the beat time and the timed god down, regenerates vigour and
// sends the timed refresh requests; the arithmetic lives in GlobalTickRules.
#include "Frame/GlobalTick.h"

#include "Frame/BarPercent.h"
#include "Frame/GlobalTickRules.h"
#include "Frame/Globals.h"
#include "Frame/GainsDisplay.h"
#include "Frame/MyListener.h"
#include "Frame/RuleFormulas.h"
#include "Frame/UserInfo.h"
#include "Frame/VigourCountdown.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/HasPercentage.h"
#include "engine/core/HasText.h"
#include "engine/core/Node.h"

namespace {
constexpr const char* kTickKey = "globalSchedule";
constexpr float kTickInterval = 1.0f;
}  // namespace

void GlobalTick::restart() {
    eng::Scheduler& scheduler = eng::Director::instance().scheduler();
    // Drops the earlier schedule under the same key first, so a repeated restart leaves one tick
    // running and the clock does not advance twice a second.
    scheduler.unschedule(&l_, kTickKey);
    // The closure holds a plain `this`, so this object must outlive the schedule. The rules count
    // one second per call, which ties them to kTickInterval.
    scheduler.schedule(&l_, kTickKey, [this](float dt) { step(dt); }, kTickInterval);
}

void GlobalTick::sendTimedRequest(const char* tag) { l_.sendRequest(serverUrl_str + tag, tag, false); }

void GlobalTick::step(float) {
    UserInfo* player = UserInfo::shareSingleton();
    eng::KeepAlive keepPlayer(player);
    TickState state;
    state.serverTime = player->serverTime;
    state.nextBeatTime = player->nextBeatTime;
    state.godSeconds = player->godRemainTime;
    state.god = player->god;
    state.vigour = player->dices;
    state.vigourCap = backVigorCaps(player->level);
    state.vigourPeriod = vigourPeriod_;
    state.sceneCode = currentScene_int;
    state.mallTime = mallTime_int;

    const TickOutcome outcome = GlobalTickRules::step(state);
    // Written back before the calls below, so that they see this second's values and nothing they
    // change on the player is overwritten afterwards.
    player->serverTime = state.serverTime;
    player->nextBeatTime = state.nextBeatTime;
    player->godRemainTime = state.godSeconds;
    player->dices = state.vigour;
    mallTime_int = state.mallTime;

    if (outcome.godLeaves) {
        l_.farewellGod();
        // state.vigourPeriod is not copied back, so the period the rules reset has to be repeated
        // here. Without it the departed god's 10 or 20 minutes would apply until detachGod runs.
        vigourPeriod_ = GlobalTickRules::kDefaultPeriod;
    }
    if (outcome.sendUserInfo) sendTimedRequest("gu!gainUserInfo");
    if (outcome.sendNewInfoAtEight) sendTimedRequest("gu!gainNewInfo");
    if (outcome.vigourAdded) l_.gains().showVigour(true);
    if (outcome.refreshCountdown) l_.gains().refreshVigourCountdown(outcome.time.minute, outcome.time.second);
    // Same request as at eight o'clock; the rules never ask for both in one tick.
    if (outcome.sendPeriodicNewInfo) sendTimedRequest("gu!gainNewInfo");
}
