// Plays the presentation queue a reward popup leaves: each presentation closes into the next
// one, the last one into the popup's final callback.
#include "Frame/GainsDisplay.h"

#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/SceneCode.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace {

// A presentation's button sits in a menu inside the popup: button -> menu -> popup.
void removePopupOfButton(eng::Object* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button || !button->getParent() || !button->getParent()->getParent()) return;
    eng::Node* popup = button->getParent()->getParent();
    if (popup->getParent()) popup->removeFromParent();
}
// The last presentation closes into the final callback and then goes itself, so that a final
// target that has gone meanwhile cannot leave it covering the window.
eng::MenuItem::Callback closingInto(eng::MenuItem::Callback final) {
    return [final](eng::Object* sender) {
        eng::KeepAlive alive(sender);
        if (final) final(sender);
        removePopupOfButton(sender);
    };
}
}  // namespace

void GainsDisplay::upLvAndNewCardAction(eng::Object* sender) {
    eng::KeepAlive alive(sender);
    removePopupOfButton(sender);
    const std::optional<PresentationQueue::Step> step = presentationQueue_.takeNext();
    if (!step) {
        // Nothing left to show: the popup's caller still gets its callback.
        if (const auto& done = presentationQueue_.finalCallback()) done(nullptr);
        return;
    }
    const eng::MenuItem::Callback onClose =
        step->last ? closingInto(presentationQueue_.finalCallback()) : eng::bindWeak(&l_, &MyListener::upLvAndNewCardAction);

    const ScreenLink<ScreenLinks::PresentationMaker>* make = nullptr;
    switch (step->kind) {
        case PresentationQueue::Kind::NewCard: make = &l_.links.newCardPresentation; break;
        case PresentationQueue::Kind::Unlock: make = &l_.links.unlockPresentation; break;
        case PresentationQueue::Kind::LevelUp: make = &l_.links.levelUpPresentation; break;
    }
    eng::Scene* scene = eng::Director::instance().runningScene();
    eng::Node* popup = (*make && scene) ? (*make)(step->record.get(), onClose) : nullptr;
    if (!popup) {
        // A presentation that cannot be shown must not stall the chain.
        eng::log("presentation of kind %d skipped", static_cast<int>(step->kind));
        if (onClose) onClose(nullptr);
        return;
    }
    if (step->kind == PresentationQueue::Kind::NewCard) {
        scene->addChild(popup, MyListener::kNewCardZOrder);
        return;
    }
    if (step->kind == PresentationQueue::Kind::LevelUp && step->last && currentScene_int == SceneCode::kMapEventBattle)
        popup->setTag(MyListener::kLastLevelUpInBattleTag);
    scene->addChild(popup);
}
