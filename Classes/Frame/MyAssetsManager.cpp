#include "Frame/MyAssetsManager.h"

#include "Frame/MyAssetsManagerHelper.h"
#include "Frame/PackageUnzipper.h"
#include "Frame/UpdaterJob.h"
#include "Frame/UpdaterMessageQueue.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

MyAssetsManager* MyAssetsManager::create(const std::string& packageUrl, const std::string& version,
                                         const std::string& storagePath) {
    auto* updater = new MyAssetsManager(packageUrl, version, storagePath);
    updater->autorelease();
    return updater;
}

MyAssetsManager::MyAssetsManager(const std::string& packageUrl, const std::string& version,
                                 const std::string& storagePath)
    : storagePath_(withSlash(storagePath)),
      version_(version),
      packageUrl_(packageUrl),
      versionFileUrl_(version),
      queue_(std::make_shared<UpdaterMessageQueue>()),
      job_(std::make_shared<UpdaterJob>(queue_)) {
    helper_ = eng::RefPtr<Helper>(new Helper(this, queue_));
    helper_->release();  // the RefPtr holds the one reference
}

MyAssetsManager::~MyAssetsManager() {
    // Stop reporting first, then stop the worker: it notices the flag within one callback.
    if (helper_) helper_->detach();
    helper_.reset();
    job_->cancelled = true;
    joinWorker();
}

void MyAssetsManager::joinWorker() {
    if (worker_.joinable()) worker_.join();
}

std::string MyAssetsManager::withSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

void MyAssetsManager::setStoragePath(const std::string& path) { storagePath_ = withSlash(path); }

void MyAssetsManager::setDelegate(MyAssetsManagerDelegateProtocol* delegate) {
    delegate_ = eng::InterfaceRef<MyAssetsManagerDelegateProtocol>(delegate);
}

bool MyAssetsManager::isRunning() const { return job_->running; }

int MyAssetsManager::runningCount() { return UpdaterJob::runningCount(); }

bool MyAssetsManager::checkUpdate() {
    // While a worker runs it owns the transfer handle; a new check would free it under the worker.
    if (job_->running) return false;
    if (!job_->createTransfer()) {
        eng::log("can not init curl");
        // Reported as a network failure, so an owner waiting for the outcome goes on.
        sendErrorMessage(kUpdaterNetwork);
        return false;
    }
    if (eng::UserDefault::instance().getStringForKey(kVersionKey) == version_) {
        job_->releaseTransfer();
        sendErrorMessage(kUpdaterNoNewVersion);
        eng::log("there is not new version");
        setSearchPath();
        return false;
    }
    eng::log("there is a new version: %s", version_.c_str());
    return true;
}

void MyAssetsManager::update() {
    if (job_->running) return;
    if (packageUrl_.empty() || packageUrl_.find(".zip") == std::string::npos || versionFileUrl_.empty()) {
        eng::log("no version file url, or no package url, or the package is not a zip file");
        return;
    }
    if (!checkUpdate()) return;
    downloadedVersion_ = eng::UserDefault::instance().getStringForKey(kDownloadedVersionKey);

    joinWorker();  // an earlier run has ended (its marker is clear); collect its thread
    job_->packageUrl = packageUrl_;
    job_->version = version_;
    job_->storagePath = storagePath_;
    job_->downloadedVersion = downloadedVersion_;
    job_->packageName = kTemporaryPackageName;
    job_->markRunning();
    std::shared_ptr<UpdaterJob> job = job_;
    worker_ = std::thread([job] { job->run(); });
}

std::string MyAssetsManager::getVersion() const {
    return eng::UserDefault::instance().getStringForKey(kVersionKey);
}

void MyAssetsManager::deleteVersion() { eng::UserDefault::instance().setStringForKey(kVersionKey, ""); }

bool MyAssetsManager::createDirectory(const std::string& path) { return PackageUnzipper::createDirectory(path); }

void MyAssetsManager::setSearchPath() {
    // An earlier copy of the folder moves to the front rather than being listed twice.
    eng::FileUtils::instance().addSearchPath(storagePath_, true);
}

void MyAssetsManager::sendErrorMessage(ErrorCode code) { queue_->send(Message::error(code)); }
