#pragma once
// Installs one resource package: downloads the zip of a target version into the storage folder,
// unpacks it there, records the version in the user-default store and puts the folder first in
// the search paths, so the package's files win over the app's own.
//
// Download and unpacking run on a worker thread; its reports reach the main thread through a
// message queue that the helper drains one message per frame. The user-default store, the
// search paths and the delegate are touched on the main thread only. Destroying the updater
// cancels its worker and waits for it, and nothing is reported after that.
#include <memory>
#include <string>
#include <thread>

#include "Frame/MyAssetsManagerDelegateProtocol.h"
#include "Frame/UpdaterMessage.h"
#include "engine/core/Node.h"
#include "engine/ui/InterfaceRef.h"

class UpdaterJob;
class UpdaterMessageQueue;

class MyAssetsManager : public eng::Node {
public:
    using ErrorCode = UpdaterErrorCode;
    using Message = UpdaterMessage;
    class Helper;

    // The package file while it is downloaded and unpacked, below the storage path; the loading
    // screen removes a leftover when it starts.
    static constexpr const char* kTemporaryPackageName = "resource-package.zip";
    static constexpr const char* kVersionKey = "res_version_number";
    static constexpr const char* kDownloadedVersionKey = "downloaded-version-code";

    // Autoreleased; the owner (a screen) keeps it as a child.
    static MyAssetsManager* create(const std::string& packageUrl, const std::string& version,
                                   const std::string& storagePath);
    MyAssetsManager(const std::string& packageUrl, const std::string& version, const std::string& storagePath);
    ~MyAssetsManager() override;
    const char* describe() const override { return "MyAssetsManager"; }

    // Must be set before update(). Not owned; a delegate that is an engine Object is held weakly.
    void setDelegate(MyAssetsManagerDelegateProtocol* delegate);
    MyAssetsManagerDelegateProtocol* getDelegate() const { return delegate_.get(); }
    eng::Object* delegateObject() const { return delegate_.object(); }

    // True when a package is to be installed; reports "no new version" itself.
    virtual bool checkUpdate();
    // Starts one update; does nothing while a worker runs.
    virtual void update();
    bool isRunning() const;
    // Updaters whose worker is downloading or unpacking, process-wide.
    static int runningCount();

    const std::string& getPackageUrl() const { return packageUrl_; }
    void setPackageUrl(const std::string& url) { packageUrl_ = url; }
    const std::string& getStoragePath() const { return storagePath_; }
    void setStoragePath(const std::string& path);
    const std::string& getVersionFileUrl() const { return versionFileUrl_; }
    void setVersionFileUrl(const std::string& url) { versionFileUrl_ = url; }
    unsigned getConnectionTimeout() const { return connectionTimeout_; }
    void setConnectionTimeout(unsigned seconds) { connectionTimeout_ = seconds; }
    const std::string& targetVersion() const { return version_; }
    // The installed version ("res_version_number").
    std::string getVersion() const;
    void deleteVersion();
    std::string temporaryPackagePath() const { return storagePath_ + kTemporaryPackageName; }

    static bool createDirectory(const std::string& path);
    // Puts the storage path in front of the engine's search paths.
    void setSearchPath();
    void sendErrorMessage(ErrorCode code);

    UpdaterMessageQueue& messageQueue() { return *queue_; }
    Helper* helper() const { return helper_.get(); }

private:
    static std::string withSlash(std::string path);
    void joinWorker();

    std::string storagePath_;
    std::string version_;
    std::string packageUrl_;
    std::string versionFileUrl_;
    std::string downloadedVersion_;
    std::shared_ptr<UpdaterMessageQueue> queue_;
    std::shared_ptr<UpdaterJob> job_;
    eng::RefPtr<Helper> helper_;
    std::thread worker_;
    unsigned connectionTimeout_ = 20;
    eng::InterfaceRef<MyAssetsManagerDelegateProtocol> delegate_;
};
