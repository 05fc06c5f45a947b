// The battle's buttons and its playback speed.
#include "Battle/BattleControlPanel.h"
#include "Battle/BattleLayer.h"
#include "Battle/BattlePlayback.h"
#include "Battle/Rules/Battle.h"
#include "Frame/GlobalHelpers.h"
#include "Frame/MyListener.h"
#include "Frame/UserInfo.h"
#include "engine/base/Log.h"
#include "engine/core/Menu.h"
#include "engine/platform/UserDefault.h"

namespace {
// The player level from which the fast speed is open; it gates both the button and the stored
// choice.
constexpr int kFastSpeedLevel = 10;
}

// The menu item's tag picks the action. A sender that is not a node, or a press after the battle
// has ended, does nothing.
void BattleLayer::menuCallback(eng::Object* sender) {
    auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item || ended_) return;
    switch (item->getTag()) {
        case BattleControlPanel::kSurrender:
            MyListener::sharedListener()->addWarnBox("确定要认输吗？", eng::bindWeak(this, &BattleLayer::defeatCallback));
            break;
        case BattleControlPanel::kSkip: startSkip(); break;
        case BattleControlPanel::kTreasure:
            openTreasurePicker();
            break;
        case BattleControlPanel::kSpeed: switchSpeed(); break;
        case BattleControlPanel::kAuto: startAuto(); break;
        case BattleControlPanel::kStart: pressStart(); break;
        default: break;
    }
}

void BattleLayer::menuEnbale(int menuTag, bool enable) {
    if (controls_) controls_->enableMenu(menuTag, enable);
}

// Any stored value other than exactly kFastSpeed means normal speed, including the 0 read when
// nothing is stored. A stored fast speed at level 9 also reads as normal, and the stored value is
// left as it is.
void BattleLayer::readSpeed() {
    const float stored = eng::UserDefault::instance().getFloatForKey(kSpeedKey, 0);
    const bool fast = stored == kFastSpeed && UserInfo::shareSingleton()->level >= kFastSpeedLevel;
    speed_ = fast ? kFastSpeed : kNormalSpeed;
    controls_->showFastSpeed(fast);
}

void BattleLayer::switchSpeed() {
    if (speed_ == kNormalSpeed) {
        // The level gate applies to speeding up alone; going back to normal works at any level.
        if (UserInfo::shareSingleton()->level < kFastSpeedLevel) {
            MyListener::sharedListener()->addPopBox(lang("battle.speed"));
            return;
        }
        speed_ = kFastSpeed;
    } else {
        speed_ = kNormalSpeed;
    }
    controls_->showFastSpeed(speed_ == kFastSpeed);
    playback_->setSpeed(speed_);
    eng::UserDefault::instance().setFloatForKey(kSpeedKey, speed_);
    eng::UserDefault::instance().flush();
}

// Works from mode 0 alone, so a second press after the mode has changed does nothing.
void BattleLayer::startAuto() {
    if (battle_->mode() != 0) return;
    mayAct_ = false;
    menuEnbale(BattleControlPanel::kSideMenu, false);
    menuEnbale(BattleControlPanel::kStartMenu, false);
    const int defeatLevel = std::atoi(global_getConfByKey("battleDefeatLevel")->c_str());
    // From the configured level on, the surrender menu takes the place of the side menu.
    if (UserInfo::shareSingleton()->level >= defeatLevel) {
        menuEnbale(BattleControlPanel::kSurrenderMenu, true);
        controls_->showMenu(BattleControlPanel::kSurrenderMenu, true);
        controls_->showMenu(BattleControlPanel::kSideMenu, false);
    }
    // Read before the switch, so the choice rests on the phase in which the button was pressed.
    const bool waiting = battle_->phase() == battle::Battle::Phase::Placing;
    battle_->switchToAuto();
    // Mid-round the player's own placements so far stand; the rest is planned now.
    if (waiting) runPlacements();
}

void BattleLayer::startSkip() {
    if (!skipAllowed_) {
        MyListener::sharedListener()->addPopBox(lang("battle.skip"));
        return;
    }
    // Skipping needs a battle still in mode 0 that is waiting for placements.
    if (battle_->mode() != 0 || battle_->phase() != battle::Battle::Phase::Placing) return;
    mayAct_ = false;
    menuEnbale(BattleControlPanel::kSideMenu, false);
    menuEnbale(BattleControlPanel::kStartMenu, false);
    // The whole rest of the battle is fought in this one call; nothing is shown of it.
    battle_->skip();
    // No playback follows a skip, so the end of the battle has to be checked here.
    finishIfOver();
}

void BattleLayer::pressStart() {
    // mayAct_ is cleared on the first press, which turns a repeated press into a no-op.
    if (!mayAct_ || battle_->phase() != battle::Battle::Phase::Placing) return;
    mayAct_ = false;
    menuEnbale(BattleControlPanel::kSideMenu, false);
    menuEnbale(BattleControlPanel::kStartMenu, false);
    runPlacements();
}
