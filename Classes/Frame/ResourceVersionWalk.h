#pragma once
// The walk of the loading screen through the resource versions: one package per version, from
// the installed version up to the one the server list announces.
#include <string>

class ResourceVersionWalk {
public:
    // Whether a package is still missing, and if so the next version and its URL:
    // <accountServer>downloadrs?filename=<appVersion x 100>/<next>.zip
    static bool nextPackage(int localVersion, int serverVersion, int appVersion, const std::string& accountServer,
                            int* nextVersion, std::string* packageUrl);
    // The integer value of a stored version text; 0 for an empty or unreadable one.
    static int parseVersion(const std::string& text);
};
