#include "Frame/UpdaterJob.h"

#include <unistd.h>

#include <cstdio>

#include "Frame/LinkSafePath.h"
#include "Frame/PackageUnzipper.h"
#include "engine/base/Log.h"
#include "engine/services/CurlLibrary.h"

std::atomic<int> UpdaterJob::runningJobs_{0};

UpdaterJob::UpdaterJob(std::shared_ptr<UpdaterMessageQueue> queue) : queue_(std::move(queue)) {}

UpdaterJob::~UpdaterJob() { releaseTransfer(); }

bool UpdaterJob::createTransfer() {
    releaseTransfer();
    transfer_ = eng::libcurl().easyInit();
    return transfer_ != nullptr;
}

void UpdaterJob::releaseTransfer() {
    if (transfer_) eng::libcurl().easyCleanup(transfer_);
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

void UpdaterJob::failCreatingFile(const std::string& name) {
    send(UpdaterMessage::error(kUpdaterCreateFile));
    eng::log("can not create file %s", (storagePath + name).c_str());
}

bool UpdaterJob::downLoad() {
    // Written as the unzipper writes its files: whatever stands at the name (a link planted
    // there, to a file elsewhere) is removed, never followed, and the file made afresh.
    const int fd = LinkSafePath::createFile(storagePath, partName());
    file_ = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!file_) {
        if (fd >= 0) ::close(fd);
        failCreatingFile(partName());
        releaseTransfer();
        return false;
    }
    eng::libcurl().easySetopt(transfer_, CURLOPT_URL, packageUrl.c_str());
    eng::libcurl().easySetopt(transfer_, CURLOPT_NOSIGNAL, 1L);
    eng::libcurl().easySetopt(transfer_, CURLOPT_SSL_VERIFYPEER, 1L);
    eng::libcurl().easySetopt(transfer_, CURLOPT_SSL_VERIFYHOST, 2L);
    eng::libcurl().easySetopt(transfer_, CURLOPT_WRITEFUNCTION, &UpdaterJob::writeFunc);
    eng::libcurl().easySetopt(transfer_, CURLOPT_WRITEDATA, this);
    eng::libcurl().easySetopt(transfer_, CURLOPT_NOPROGRESS, 0L);
    eng::libcurl().easySetopt(transfer_, CURLOPT_XFERINFOFUNCTION, &UpdaterJob::progressFunc);
    eng::libcurl().easySetopt(transfer_, CURLOPT_XFERINFODATA, this);
    const CURLcode result = eng::libcurl().easyPerform(transfer_);
    releaseTransfer();
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    const std::string part = storagePath + partName();
    if (result != CURLE_OK) {
        std::remove(part.c_str());
        send(UpdaterMessage::error(kUpdaterNetwork));
        eng::log("error when download package");
        return false;
    }
    // Only a whole package takes the package's name; renaming replaces what stands there
    // (a link included) without following it.
    if (!closed || std::rename(part.c_str(), packageFile().c_str()) != 0) {
        std::remove(part.c_str());
        failCreatingFile(packageName);
        return false;
    }
    eng::log("succeed downloading package %s", packageUrl.c_str());
    return true;
}

bool UpdaterJob::uncompress() { return PackageUnzipper(packageFile(), storagePath, &cancelled).unpack(); }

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
