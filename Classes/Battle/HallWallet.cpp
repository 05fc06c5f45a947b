/*
 * Finds the registered duel hall and walks from its assembly panel to the wallet strip to rewrite
 * one label.
 */
#include "Battle/HallWallet.h"

#include "Battle/ImmortalAssembly.h"
#include "Frame/MyListener.h"
#include "engine/ui/LabelTTF.h"

ImmortalAssembly* HallWallet::hall() { return MyListener::sharedListener()->registry.immortalAssembly; }

void HallWallet::show(int tag, const std::string& text) {
    ImmortalAssembly* owner = hall();
    eng::Node* panel = owner ? owner->getChildByTag(ImmortalAssembly::kPanelTag) : nullptr;
    eng::Node* strip = panel ? panel->getChildByTag(ImmortalAssembly::kWalletTag) : nullptr;
    // A missing hall, panel, strip or label ends as null, leaving nothing written.
    if (auto* label = dynamic_cast<eng::LabelTTF*>(strip ? strip->getChildByTag(tag) : nullptr)) label->setString(text);
}
