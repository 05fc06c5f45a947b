#pragma once
// The build's configuration, read from "configuration.plist" into the configuration globals.
#include "engine/base/Object.h"

class Configuration : public eng::Object {
public:
    // Created on first use, kept for the process.
    static Configuration* shareSingleton();

    // Fills the version, login and pay modes and the chosen server section's globals.
    void initConfigurationParameter();
    // Points GLOBAL_SERVERURL_URL at the fallback account server; nothing else changes.
    void urgentServerConfiguration();

private:
    Configuration() = default;
};
