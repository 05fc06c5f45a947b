// The one-second tick of the listener: started by UserInfo when the server time arrives. It
// keeps the server clock, counts the beat time and the timed god down, regenerates vigour and
// sends the timed refresh requests; the arithmetic lives in GlobalTickRules.
#include "Frame/BarPercent.h"
#include "Frame/GlobalTickRules.h"
#include "Frame/Globals.h"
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
constexpr float kBarSeconds = 0.1f;
constexpr int kCountdownNextPointTag = 1;
constexpr int kCountdownUntilFullTag = 2;
constexpr int kCountdownPeriodTag = 3;

// Nothing is clamped: 120 with a cap of 100 reads "120/100".
std::string vigourText(int vigour, int cap) { return std::to_string(vigour) + "/" + std::to_string(cap); }

// A child that is missing or shows no text is skipped. The panel itself must not be null, which
// fillCountdown checks first.
void setChildText(eng::Node* panel, int tag, const std::string& text) {
    if (auto* label = dynamic_cast<eng::HasText*>(panel->getChildByTag(tag))) label->setString(text);
}

void fillCountdown(eng::Node* panel, const VigourCountdown::Texts& texts) {
    if (!panel) return;
    setChildText(panel, kCountdownNextPointTag, texts.nextPoint);
    setChildText(panel, kCountdownUntilFullTag, texts.untilFull);
    setChildText(panel, kCountdownPeriodTag, texts.period);
}
}  // namespace

// The old timer is removed first, so repeated starts leave one timer under this key. Two would
// move the server clock twice a second.
void MyListener::restartGlobalTick() {
    eng::Scheduler& scheduler = eng::Director::instance().scheduler();
    scheduler.unschedule(this, kTickKey);
    scheduler.schedule(this, kTickKey, [this](float dt) { globalSchedule(dt); }, kTickInterval);
}

// The tag serves twice: appended to the server address it is the path, and passed alone it picks
// the route of the reply.
void MyListener::sendTimedRequest(const char* tag) { sendRequest(serverUrl_str + tag, tag, false); }

// Copies the player's values into a TickState, lets GlobalTickRules::step change it, writes the
// results back and then acts on the outcome flags. The elapsed time is ignored: each call counts
// as one step. God, level cap, period and scene are inputs and are not written back.
void MyListener::globalSchedule(float) {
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
    // The write-back must come before the actions below: showVigour and refreshVigourCountdown
    // read the vigour from the player, not from state, and would otherwise show the value of the
    // previous tick.
    player->serverTime = state.serverTime;
    player->nextBeatTime = state.nextBeatTime;
    player->godRemainTime = state.godSeconds;
    player->dices = state.vigour;
    mallTime_int = state.mallTime;

    // The period returns to its default before the countdown is refreshed further down, so the
    // texts of this same tick already use it. The step above still counted with the old period.
    if (outcome.godLeaves) {
        farewellGod();
        vigourPeriod_ = GlobalTickRules::kDefaultPeriod;
    }
    if (outcome.sendUserInfo) sendTimedRequest("gu!gainUserInfo");
    if (outcome.sendNewInfoAtEight) sendTimedRequest("gu!gainNewInfo");
    if (outcome.vigourAdded) showVigour(true);
    if (outcome.refreshCountdown) refreshVigourCountdown(outcome.time.minute, outcome.time.second);
    if (outcome.sendPeriodicNewInfo) sendTimedRequest("gu!gainNewInfo");
}

// Puts the current vigour on each registered screen that has a gauge link. With runBar the main
// bar slides to its new value, otherwise it jumps there.
void MyListener::showVigour(bool runBar) {
    UserInfo* player = UserInfo::shareSingleton();
    const int cap = backVigorCaps(player->level);
    const std::string text = vigourText(player->dices, cap);
    // The gauges are asked for again on each call and not kept, so no pointer to a label is held
    // after its screen has gone.
    if (registry.mainInterface && links.hudGauges) {
        const HudGauges hud = links.hudGauges(registry.mainInterface);
        if (hud.vigourLabel) hud.vigourLabel->setString(text);
        auto* bar = dynamic_cast<eng::HasPercentage*>(hud.vigourBar);
        if (bar && runBar) {
            // The slide starts from the percentage now shown, so a change that arrives during an
            // earlier slide does not make the bar jump back.
            hud.vigourBar->runAction(
                eng::ProgressFromTo::create(kBarSeconds, bar->percentage(), BarPercent::of(player->dices, cap)));
        } else if (bar) {
            bar->setPercentage(BarPercent::of(player->dices, cap));
        }
    }
    // This screen gets the text alone; no bar is moved here.
    if (registry.zhuXianZhen && links.zhuXianZhenGauges) {
        const VigourGauges gauges = links.zhuXianZhenGauges(registry.zhuXianZhen);
        if (gauges.vigourLabel) gauges.vigourLabel->setString(text);
    }
}

// The texts are worked out once and given to both screens, so their countdowns agree. A screen
// without a panel is skipped inside fillCountdown.
void MyListener::refreshVigourCountdown(int minute, int second) {
    UserInfo* player = UserInfo::shareSingleton();
    const VigourCountdown::Texts texts =
        VigourCountdown::texts(vigourPeriod_, minute, second, player->dices, backVigorCaps(player->level));
    if (registry.mainInterface && links.hudGauges) fillCountdown(links.hudGauges(registry.mainInterface).vigourPanel, texts);
    if (registry.zhuXianZhen && links.zhuXianZhenGauges)
        fillCountdown(links.zhuXianZhenGauges(registry.zhuXianZhen).vigourPanel, texts);
}
