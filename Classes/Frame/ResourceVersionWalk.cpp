/*
 * Works out the next resource package to download, one version above the installed one, and reads
 * version texts as integers.
 */
#include "Frame/ResourceVersionWalk.h"

#include <cstdlib>

bool ResourceVersionWalk::nextPackage(int localVersion, int serverVersion, int appVersion,
                                      const std::string& accountServer, int* nextVersion, std::string* packageUrl) {
    if (localVersion >= serverVersion) return false;
    // Local 3, server 5 and app 2 give version 4 and the file name 200/4.zip.
    const int next = localVersion + 1;
    if (nextVersion) *nextVersion = next;
    if (packageUrl) {
        *packageUrl = accountServer + "downloadrs?filename=" + std::to_string(appVersion * 100) + "/" +
                      std::to_string(next) + ".zip";
    }
    return true;
}

int ResourceVersionWalk::parseVersion(const std::string& text) {
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}
