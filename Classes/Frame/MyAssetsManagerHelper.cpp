/*
 * Turns what the worker thread queued into main-thread effects. The scheduler calls in once per
 * frame, one message is taken and dispatched: progress and errors go to the delegate, a completed
 * download is recorded in the user-default store, and success runs the install steps. The owner is
 * a plain pointer that its destructor clears through detach(), so it is tested before a message is
 * taken.
 */
#include "Frame/MyAssetsManagerHelper.h"

#include <cstdio>

#include "Frame/UpdaterMessageQueue.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"

MyAssetsManager::Helper::Helper(MyAssetsManager* owner, std::shared_ptr<UpdaterMessageQueue> queue)
    : owner_(owner), queue_(std::move(queue)) {
    eng::Director::instance().scheduler().scheduleUpdate(this, [this](float dt) { update(dt); }, 0, false);
}

MyAssetsManager::Helper::~Helper() {
    // The scheduled lambda holds a bare this, so it must be gone before the object is.
    eng::Director::instance().scheduler().unscheduleUpdate(this);
    queue_->clear();  // what is still queued is dropped
}

void MyAssetsManager::Helper::sendMessage(Message message) { queue_->send(std::move(message)); }

void MyAssetsManager::Helper::update(float) {
    if (!owner_) return;
    Message message;
    if (!queue_->take(&message)) return;
    handle(message);
}

void MyAssetsManager::Helper::handle(const Message& message) {
    // The delegate may remove the updater while it is told; both stay alive until the call ends.
    eng::KeepAlive keepOwner(owner_);
    eng::KeepAlive keepDelegate(owner_->delegateObject());
    MyAssetsManagerDelegateProtocol* delegate = owner_->getDelegate();
    switch (message.kind) {
        case Message::kSucceeded:
            handleUpdateSucceed();
            break;
        case Message::kRecordDownloaded:
            // Kept apart from the installed version: the next update() reads this key and hands it
            // to the job.
            eng::UserDefault::instance().setStringForKey(kDownloadedVersionKey, owner_->targetVersion());
            eng::UserDefault::instance().flush();
            break;
        case Message::kProgress:
            if (delegate) delegate->onProgress(message.percent, message.text);
            break;
        case Message::kError:
            if (delegate) delegate->onError(message.code);
            break;
    }
}

void MyAssetsManager::Helper::handleUpdateSucceed() {
    eng::UserDefault& store = eng::UserDefault::instance();
    store.setStringForKey(kVersionKey, owner_->targetVersion());
    store.setStringForKey(kDownloadedVersionKey, "");
    store.flush();
    owner_->setSearchPath();
    const std::string packageFile = owner_->temporaryPackagePath();
    if (std::remove(packageFile.c_str()) != 0) eng::log("can not remove downloaded zip file %s", packageFile.c_str());
    // Told last, so the delegate finds the version stored and the search path already set.
    if (MyAssetsManagerDelegateProtocol* delegate = owner_->getDelegate()) delegate->onSuccess();
}
