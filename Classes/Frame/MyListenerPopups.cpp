// The message and confirm boxes every screen shows through the listener, and the logout that
// follows a "res" 10 reply.
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/SceneCode.h"
#include "Other/PopBox.h"
#include "Other/WarnBox.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/platform/TextureCache.h"

namespace {
constexpr float kSceneFadeSeconds = 0.2f;
}  // namespace

void MyListener::addPopBox(const std::string& text, eng::MenuItem::Callback onClose, bool eventTitle, int tag,
                           bool stayOpen, eng::Node* parent) {
    // The box is filled (text, callback, tag, event title, auto-close) and starts at scale 0.
    // A message box never outlives its button: after the callback (which usually removes the
    // box itself) the box goes, so a callback whose target has gone cannot leave it blocking
    // the window.
    eng::MenuItem::Callback button = nullptr;
    if (onClose) {
        button = [onClose](eng::Object* sender) {
            eng::KeepAlive alive(sender);
            onClose(sender);
            auto* item = dynamic_cast<eng::Node*>(sender);
            eng::Node* box = item && item->getParent() ? item->getParent()->getParent() : nullptr;
            if (box && box->getParent()) box->removeFromParent();
        };
    }
    PopBox* box = PopBox::create(text, std::move(button), eventTitle, tag, stayOpen);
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
    eng::KeepAlive alive(sender);
    onIsLine(false);
    registry.coinAnGoldLayer = nullptr;
    registry.infoScrollbar = nullptr;
    if (links.releaseCityData) links.releaseCityData();
    eng::TextureCache::instance().removeUnusedTextures();
    currentScene_int = SceneCode::kStory;
    if (links.loginScene) {
        if (eng::Scene* login = links.loginScene())
            eng::Director::instance().replaceSceneWithFade(login, kSceneFadeSeconds);
    }
}
