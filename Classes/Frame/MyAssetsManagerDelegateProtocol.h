#pragma once
// What an updater reports to its owner, always on the main thread.
#include <string>

#include "Frame/UpdaterMessage.h"

class MyAssetsManagerDelegateProtocol {
public:
    virtual void onError(UpdaterErrorCode code) { (void)code; }
    // percent is negative when the server did not say how large the package is.
    virtual void onProgress(int percent, const std::string& text) {
        (void)percent;
        (void)text;
    }
    virtual void onSuccess() {}
};
