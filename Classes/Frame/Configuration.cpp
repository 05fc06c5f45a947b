/*
 * Reads the property list afresh on each call and copies chosen values into globals. The publish
 * section gives the modes and also a server type, which is itself the name of the section holding
 * the addresses. The urgent call overwrites one of those addresses, and a later full
 * initialisation would overwrite it again.
 */
#include "Frame/Configuration.h"

#include "Frame/Globals.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/platform/PlistReader.h"

namespace {
constexpr const char* kConfigurationFile = "configuration.plist";
constexpr const char* kPublishSection = "publishParametersModify_APP";
constexpr const char* kUrgentSection = "serverrequest_urgent";
constexpr const char* kLogRule = "-----------------------配置文件信息-----------------------";

// The file is part of the build; a missing file or section reads as empty instead of crashing.
eng::Dictionary* readConfiguration() {
    eng::Dictionary* root = eng::plist::readDictionary(kConfigurationFile);
    if (!root) {
        eng::log("读取失败: %s", kConfigurationFile);
        root = eng::Dictionary::create();
    }
    return root;
}

// Gives callers a dictionary even when the name is absent, so they can read keys without a null
// check; the log line is the sign that a section was missing.
const eng::Dictionary* section(const eng::Dictionary* root, const std::string& name) {
    if (auto found = root->get<eng::Dictionary>(name)) return found;
    eng::log("配置文件缺少 %s", name.c_str());
    return eng::Dictionary::create();
}
}  // namespace

Configuration* Configuration::shareSingleton() {
    static Configuration* const instance = new Configuration();  // lives for the process
    return instance;
}

void Configuration::initConfigurationParameter() {
    const eng::Dictionary* root = readConfiguration();
    eng::log("%s", kLogRule);
    // Printed through "%s" so that percent signs inside the configuration are not taken as
    // conversions.
    eng::log("%s", eng::json::print(root, true).c_str());
    eng::log("%s", kLogRule);

    const eng::Dictionary* publish = section(root, kPublishSection);
    const std::string serverType = publish->stringForKey("serverreType");
    GLOBAL_VERSION_NUMBER = publish->intForKey("version_number");
    GLOBAL_LOGIN_MODE = publish->intForKey("login_mode");
    GLOBAL_PAY_MODE = publish->intForKey("pay_mode");

    // The section is picked by the value just read, so changing serverreType switches all four
    // server globals together.
    const eng::Dictionary* server = section(root, serverType);
    GLOBAL_SERVERURL_URL = server->stringForKey("server_url");
    GLOBAL_STRONG_URL = server->stringForKey("strong_url");
    GLOBAL_STRONG_PORT = server->intForKey("strong_port");
    GLOBAL_SERVER_STATS_MARK = server->stringForKey("server_group");
}

void Configuration::urgentServerConfiguration() {
    GLOBAL_SERVERURL_URL = section(readConfiguration(), kUrgentSection)->stringForKey("server_url");
}
