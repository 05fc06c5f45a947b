#pragma once
// Drains an updater's message queue on the main thread, one message per frame, and acts on it:
// installs a finished package, records a complete download, and hands progress and errors to
// the delegate. Registered with the engine's scheduler for as long as it lives.
#include "Frame/MyAssetsManager.h"
#include "engine/base/Object.h"

class MyAssetsManager::Helper : public eng::Object {
public:
    Helper(MyAssetsManager* owner, std::shared_ptr<UpdaterMessageQueue> queue);
    ~Helper() override;

    // Any thread.
    void sendMessage(Message message);
    // Main thread, every frame: takes at most one message and handles it.
    void update(float dt);
    void handleUpdateSucceed();

    // Called by the owner as it goes: nothing reaches it any more.
    void detach() { owner_ = nullptr; }

private:
    void handle(const Message& message);

    MyAssetsManager* owner_;
    std::shared_ptr<UpdaterMessageQueue> queue_;
};
