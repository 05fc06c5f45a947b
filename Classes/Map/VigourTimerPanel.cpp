/*
 * Builds the vigour panel from a table of rows, then fills in its four values from the player's
 * state. The time of day comes from the server time, the period from the listener, and the
 * countdown texts from VigourCountdown. The static values method does the arithmetic without any
 * labels, so it can be called again later to refresh them.
 */
#include "Map/VigourTimerPanel.h"

#include <string>
#include <vector>

#include "Frame/MyListener.h"
#include "Frame/RuleFormulas.h"
#include "Frame/ServerClock.h"
#include "Frame/UserInfo.h"
#include "Frame/VigourCountdown.h"
#include "Other/Layout.h"
#include "engine/ui/LabelTTF.h"

namespace {
const char* const kFont = "Arial";
constexpr float kFontSize = 26;
const eng::Color3B kTextColour{139, 100, 50};
const char* const kFull = "00:00:00";
constexpr int kNormalPeriod = 15;

// The frame at (W/2, 200); captions 80 left of its centre, values 100 right, four lines 40 apart.
enum PanelRow { kFrameRow, kBoughtValueRow = 5, kNextValueRow, kFullValueRow, kPeriodValueRow };
const std::vector<layout::Row> kRows = {
    layout::picture("InterfaceUI/ControlPic/PopupBoxBg.png", {320, 200}),
    layout::label("已买体力次数:", kFont, kFontSize, {320 - 80, 200 + 60}).withColour(kTextColour),
    layout::label("下点体力恢复:", kFont, kFontSize, {320 - 80, 200 + 20}).withColour(kTextColour),
    layout::label("全部体力恢复:", kFont, kFontSize, {320 - 80, 200 - 20}).withColour(kTextColour),
    layout::label("恢复时间间隔:", kFont, kFontSize, {320 - 80, 200 - 60}).withColour(kTextColour),
    layout::label("", kFont, kFontSize, {320 + 100, 200 + 60}).withColour(kTextColour),
    layout::label("", kFont, kFontSize, {320 + 100, 200 + 20}, 0, VigourTimerPanel::kNextPointTag).withColour(kTextColour),
    layout::label("", kFont, kFontSize, {320 + 100, 200 - 20}, 0, VigourTimerPanel::kUntilFullTag).withColour(kTextColour),
    layout::label("", kFont, kFontSize, {320 + 100, 200 - 60}, 0, VigourTimerPanel::kPeriodTag).withColour(kTextColour),
};
}  // namespace

VigourTimerPanel* VigourTimerPanel::create() {
    auto* panel = new VigourTimerPanel();
    if (!panel->init()) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

VigourTimerPanel::Values VigourTimerPanel::values(int period, int minute, int second, int vigour, int cap) {
    // Only 10 and 20 pass unchanged. Any other period, 0 or 12 for instance, is treated as 15
    // before the countdown is computed.
    if (period != 10 && period != 20) period = kNormalPeriod;
    const VigourCountdown::Texts texts = VigourCountdown::texts(period, minute, second, vigour, cap);
    // Uses >= because vigour may exceed the cap: 120 against a cap of 100 shows 00:00:00 twice,
    // while the period text stays.
    if (vigour >= cap) return Values{kFull, kFull, texts.period};
    return Values{texts.nextPoint, texts.untilFull, texts.period};
}

bool VigourTimerPanel::init() {
    if (!eng::Layer::init()) return false;
    const layout::Placed placed = layout::place(this, kRows);
    const UserInfo* player = UserInfo::shareSingleton();
    const ServerClock::TimeOfDay now = ServerClock::breakDown(player->serverTime);
    // The player's `dices` serve as the vigour here, with the cap derived from the level.
    const Values shown = values(MyListener::sharedListener()->vigourPeriod(), now.minute, now.second, player->dices,
                                backVigorCaps(player->level));
    placed.get<eng::LabelTTF>(kBoughtValueRow)->setString(std::to_string(player->yqlUseTimes) + "次");
    placed.get<eng::LabelTTF>(kNextValueRow)->setString(shown.nextPoint);
    placed.get<eng::LabelTTF>(kFullValueRow)->setString(shown.untilFull);
    placed.get<eng::LabelTTF>(kPeriodValueRow)->setString(shown.period);
    return true;
}
