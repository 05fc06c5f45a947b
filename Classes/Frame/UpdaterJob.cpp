#include "Frame/UpdaterJob.h"

#include "Frame/PackageUnzipper.h"
#include "engine/base/Log.h"

std::atomic<int> UpdaterJob::runningJobs_{0};

UpdaterJob::UpdaterJob(std::shared_ptr<UpdaterMessageQueue> queue) : queue_(std::move(queue)) {}

UpdaterJob::~UpdaterJob() { releaseTransfer(); }

bool UpdaterJob::createTransfer() {
    releaseTransfer();
    transfer_ = curl_easy_init();
    return transfer_ != nullptr;
}

void UpdaterJob::releaseTransfer() {
    if (transfer_) curl_easy_cleanup(transfer_);
    transfer_ = nullptr;
}

void UpdaterJob::markRunning() {
    if (!running.exchange(true)) ++runningJobs_;
}

void UpdaterJob::finish() {
    if (running.exchange(false)) --runningJobs_;
}

void UpdaterJob::run() {
    if (downloadedVersion != version) {
        if (!downLoad()) {
            finish();
            return;
        }
        send(UpdaterMessage::recordDownloaded());
    }
    // When the two are equal the package file of an earlier attempt is complete: unpack it again.
    if (uncompress()) {
        send(UpdaterMessage::succeeded());
    } else {
        send(UpdaterMessage::error(kUpdaterUncompress));
    }
    finish();
}

bool UpdaterJob::downLoad() {
    file_ = std::fopen(packageFile.c_str(), "wb");
    if (!file_) {
        send(UpdaterMessage::error(kUpdaterCreateFile));
        eng::log("can not create file %s", packageFile.c_str());
        releaseTransfer();
        return false;
    }
    curl_easy_setopt(transfer_, CURLOPT_URL, packageUrl.c_str());
    curl_easy_setopt(transfer_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(transfer_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(transfer_, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(transfer_, CURLOPT_WRITEFUNCTION, &UpdaterJob::writeFunc);
    curl_easy_setopt(transfer_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(transfer_, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(transfer_, CURLOPT_XFERINFOFUNCTION, &UpdaterJob::progressFunc);
    curl_easy_setopt(transfer_, CURLOPT_XFERINFODATA, this);
    const CURLcode result = curl_easy_perform(transfer_);
    releaseTransfer();
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (result != CURLE_OK) {
        send(UpdaterMessage::error(kUpdaterNetwork));
        eng::log("error when download package");
        return false;
    }
    if (!closed) {
        send(UpdaterMessage::error(kUpdaterCreateFile));
        eng::log("can not create file %s", packageFile.c_str());
        return false;
    }
    eng::log("succeed downloading package %s", packageUrl.c_str());
    return true;
}

bool UpdaterJob::uncompress() { return PackageUnzipper(packageFile, storagePath, &cancelled).unpack(); }

size_t UpdaterJob::writeFunc(char* bytes, size_t size, size_t count, void* data) {
    auto* job = static_cast<UpdaterJob*>(data);
    if (job->cancelled) return 0;  // a short count ends the transfer
    return std::fwrite(bytes, size, count, job->file_) * size;
}

int UpdaterJob::progressFunc(void* data, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* job = static_cast<UpdaterJob*>(data);
    if (job->cancelled) return 1;  // non-zero aborts the transfer
    const DownloadProgress progress = DownloadProgress::of(static_cast<double>(total), static_cast<double>(now));
    // The transfer calls in again and again while waiting; only changes are worth a message.
    if (job->hasLastProgress_ && progress == job->lastProgress_) return 0;
    job->hasLastProgress_ = true;
    job->lastProgress_ = progress;
    job->send(UpdaterMessage::progress(progress.percent, progress.text));
    eng::log("downloading... %d%%", progress.percent);
    return 0;
}
