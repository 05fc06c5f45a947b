// The message and confirm boxes every screen shows through the listener, and the logout that
// follows a "res" 10 reply.
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Other/PopBox.h"
#include "Other/WarnBox.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/platform/TextureCache.h"

namespace {
constexpr int kLoginSceneCode = 15;
}  // namespace

void MyListener::addPopBox(const std::string& text, eng::MenuItem::Callback onClose, bool eventTitle, int tag,
                           bool stayOpen, eng::Node* parent) {
    PopBox* box = PopBox::create(text, std::move(onClose), eventTitle, tag, stayOpen);
    if (!box) return;
    if (parent) {
        parent->addChild(box, PopBox::kZOrderInParent);
    } else if (eng::Scene* scene = eng::Director::instance().runningScene()) {
        scene->addChild(box, PopBox::kZOrderInScene);
    }
}

void MyListener::addWarnBox(const std::string& text, eng::MenuItem::Callback onConfirm,
                            eng::MenuItem::Callback onCancel) {
    WarnBox* box = WarnBox::create(text, std::move(onConfirm), std::move(onCancel));
    if (!box) return;
    if (eng::Scene* scene = eng::Director::instance().runningScene()) scene->addChild(box, WarnBox::kZOrderInScene);
}

void MyListener::resTen(eng::Object* sender) {
    // The box that called us goes with its button (button -> menu -> box).
    if (auto* item = dynamic_cast<eng::Node*>(sender)) {
        if (item->getParent() && item->getParent()->getParent()) item->getParent()->getParent()->removeFromParent();
    }
    registry.coinAnGoldLayer = nullptr;
    registry.infoScrollbar = nullptr;
    eng::TextureCache::instance().removeUnusedTextures();
    currentScene_int = kLoginSceneCode;
    // Reporting the player offline, releasing the city data and the cross-fade to the login
    // scene follow here with the online flag, the city data and the login scene.
}
