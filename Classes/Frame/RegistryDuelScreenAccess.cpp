/*
 * Answers the real-time dispatch's questions about duel screens. Registration is looked up in the
 * central listener's registry on each call, so a screen counts from the moment its slot is filled
 * until it is emptied. Deliveries are only logged, and the remaining queries answer with zero,
 * default values or null.
 */
#include "Frame/RegistryDuelScreenAccess.h"

#include "Frame/MyListener.h"
#include "engine/base/Log.h"

bool RegistryDuelScreenAccess::isRegistered(DuelSlot slot) const {
    // A reference, not a copy, and nothing is cached between calls.
    const ScreenRegistry& r = MyListener::sharedListener()->registry;
    // Without a default case a compiler can warn when a new DuelSlot has no line here.
    switch (slot) {
        case DuelSlot::PVPBattleLayer: return r.pvpBattleLayer != nullptr;
        case DuelSlot::FirstAttack: return r.firstAttack != nullptr;
        case DuelSlot::ReadyBattle: return r.readyBattle != nullptr;
        case DuelSlot::ImmortalAssembly: return r.immortalAssembly != nullptr;
        case DuelSlot::FightRank: return r.fightRank != nullptr;
        case DuelSlot::BuyMerchandise: return r.buyMerchandise != nullptr;
        case DuelSlot::SelectedCardPK: return r.selectedCardPK != nullptr;
        case DuelSlot::TicketsConvert: return r.ticketsConvert != nullptr;
        case DuelSlot::UserChat: return r.userChat != nullptr;
        case DuelSlot::MainMapLayer: return r.mainMapLayer != nullptr;
    }
    // Reached only by a value without a case; it counts as unregistered.
    return false;
}

// The duel screens add their handler calls here as they are built.
void RegistryDuelScreenAccess::deliver(RealtimeHandler handler, eng::Dictionary*) {
    // Logs the handler's integer value in RealtimeHandler, so inserting an enumerator can shift
    // the logged numbers.
    eng::log("实时回复的界面尚未实现: handler %d", static_cast<int>(handler));
}

void RegistryDuelScreenAccess::hallSetMyUserId(int) {}
// The empty braces give a default-initialised result, so the caller needs no null check.
DuelHallValues RegistryDuelScreenAccess::hallAdvancedValues() const { return {}; }
void RegistryDuelScreenAccess::hallAddCardPicking(eng::Dictionary*) {}
void RegistryDuelScreenAccess::hallCreateLabelSlide() {}
void RegistryDuelScreenAccess::hallMarkNewPrivateMessage() {}

int RegistryDuelScreenAccess::chatPage() const { return 0; }
ChatPartner RegistryDuelScreenAccess::chatPartner() const { return {}; }
void RegistryDuelScreenAccess::chatSwitchToPublicInterface() {}
void RegistryDuelScreenAccess::chatSwitchToPrivateInterface() {}
void RegistryDuelScreenAccess::chatShowPrivateMarker() {}

// The scene getters answer null, so a caller must test the result before using it.
eng::Scene* RegistryDuelScreenAccess::duelHallScene() { return nullptr; }
eng::Scene* RegistryDuelScreenAccess::duelScene(eng::Dictionary*) { return nullptr; }
eng::Scene* RegistryDuelScreenAccess::boardMapScene() { return nullptr; }
