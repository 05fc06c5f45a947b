#pragma once
// One report of an update worker to the main thread, carried by value through the updater's
// message queue.
#include <string>

// Why an update failed.
enum UpdaterErrorCode {
    kUpdaterCreateFile = 0,    // the temporary package file cannot be created
    kUpdaterNetwork = 1,       // the transfer failed
    kUpdaterNoNewVersion = 2,  // the stored version already equals the target
    kUpdaterUncompress = 3,    // the package cannot be unpacked
};

struct UpdaterMessage {
    enum Kind {
        kSucceeded = 0,          // the package is unpacked: install it
        kRecordDownloaded = 1,   // the package file is complete: remember its version
        kProgress = 2,           // percent and text of the download
        kError = 3,              // code
    };

    Kind kind = kProgress;
    int percent = 0;
    std::string text;
    UpdaterErrorCode code = kUpdaterNetwork;

    static UpdaterMessage succeeded() { return make(kSucceeded); }
    static UpdaterMessage recordDownloaded() { return make(kRecordDownloaded); }
    static UpdaterMessage progress(int percent, std::string text) {
        UpdaterMessage m = make(kProgress);
        m.percent = percent;
        m.text = std::move(text);
        return m;
    }
    static UpdaterMessage error(UpdaterErrorCode code) {
        UpdaterMessage m = make(kError);
        m.code = code;
        return m;
    }

private:
    static UpdaterMessage make(Kind kind) {
        UpdaterMessage m;
        m.kind = kind;
        return m;
    }
};
