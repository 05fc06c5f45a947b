// The duel screen's round cycle: round messages, the buttons, the ready message.
#include "Battle/DuelControlPanel.h"
#include "Battle/PVPBattleLayer.h"
#include "Frame/MyListener.h"
#include "engine/base/Log.h"
#include "engine/core/Node.h"

void PVPBattleLayer::getBattleDateFromServer(eng::Dictionary*) { eng::log("duel: the round cycle is not in this build"); }

void PVPBattleLayer::menuCallback(eng::Object* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (button == nullptr) return;
    if (button->getTag() == DuelControlPanel::kLeave)
        MyListener::sharedListener()->addWarnBox("退出战斗将进入托管状态，是否退出？",
                                                 eng::bindWeak(this, &PVPBattleLayer::runAwayCallback));
}
