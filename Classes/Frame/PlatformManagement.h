#pragma once
// Second facade for the channel platforms, a node kept for the process. Its channel hooks are
// empty in this build; it starts the messaging platform's login in the activity and brings the
// player back to the login scene after an account switch.
#include <string>

#include "engine/core/Node.h"

namespace eng {
class Dictionary;
}

class PlatformManagement : public eng::Node {
public:
    static PlatformManagement* getStaticListener();

    void initSDK(eng::Dictionary* info);
    void login(eng::Dictionary* info);
    void pay(eng::Dictionary* order);
    void formalHuaWeiPay(const std::string& reply);
    void productSuccess(const std::string& reply);
    void submitRoleData(eng::Dictionary* role);
    void exit(eng::Dictionary* info);
    void logout(eng::Dictionary* info);
    std::string getSdkToken();

    // Asks the activity to start the messaging platform's login ("wxLoginStart").
    void wxLogin();
    // Back to the login scene; the account-switch entries schedule it once, 1.0 s later.
    void switchingAccountCallback(float dt);
    // Schedules it once on the central listener; a second call while one is pending adds none.
    void scheduleSwitchingAccountCallback();

    static constexpr float kSwitchAccountDelay = 1.0f;
    static const char* const kSwitchAccountKey;

    static const char* const kActivityClass;
    static const char* const kActivityInstanceSignature;
};
