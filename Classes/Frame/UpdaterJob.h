#pragma once
// The share of an update that its worker thread works on: a snapshot of what to fetch and where
// to unpack it, the transfer handle, the package file, and the queue that carries the worker's
// reports to the main thread. The worker and the updater both hold it, so it lives as long as
// the longer of the two; the updater cancels and joins the worker before it goes.
#include <curl/curl.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>

#include "Frame/DownloadProgress.h"
#include "Frame/UpdaterMessageQueue.h"

class UpdaterJob {
public:
    explicit UpdaterJob(std::shared_ptr<UpdaterMessageQueue> queue);
    ~UpdaterJob();
    UpdaterJob(const UpdaterJob&) = delete;
    UpdaterJob& operator=(const UpdaterJob&) = delete;

    // ---- Set on the main thread before the worker starts ----
    std::string packageUrl;
    std::string version;
    std::string storagePath;
    std::string downloadedVersion;
    std::string packageName;  // the package's name in the storage folder
    std::string packageFile() const { return storagePath + packageName; }
    // The download is written under this name and takes the package's name once complete.
    std::string partName() const { return packageName + ".part"; }

    // Creates the transfer handle (main thread); false when libcurl cannot make one.
    bool createTransfer();
    void releaseTransfer();

    // ---- The worker ----
    // Download (unless the package file of an earlier attempt is complete), then unpack.
    void run();
    bool downLoad();
    bool uncompress();

    // Marks the job running (main thread, before the worker starts); the worker ends it.
    void markRunning();
    std::atomic<bool> running{false};
    std::atomic<bool> cancelled{false};
    // Jobs of every updater whose worker has not finished yet: what a host waits for.
    static int runningCount() { return runningJobs_.load(); }
    UpdaterMessageQueue& queue() { return *queue_; }

    // The transfer's callbacks; `data` is the job.
    static size_t writeFunc(char* bytes, size_t size, size_t count, void* data);
    static int progressFunc(void* data, curl_off_t total, curl_off_t now, curl_off_t uploadTotal, curl_off_t uploadNow);

private:
    void finish();
    void send(UpdaterMessage message) { queue_->send(std::move(message)); }
    void failCreatingFile(const std::string& name);

    std::shared_ptr<UpdaterMessageQueue> queue_;
    CURL* transfer_ = nullptr;
    std::FILE* file_ = nullptr;
    bool hasLastProgress_ = false;
    DownloadProgress lastProgress_;
    static std::atomic<int> runningJobs_;
};
