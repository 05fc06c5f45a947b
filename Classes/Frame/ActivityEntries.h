#pragma once
// What the activity's JNI entries do once their Java arguments are converted: channel login
// requests, pay results, pause and destroy, background and foreground, exit, account switches,
// device information and the share signature. Main thread only, as the entries are called.
#include <functional>
#include <string>

class ActivityEntries {
public:
    static void wxUserName(const std::string& name);
    static void onWxLogin(const std::string& account, const std::string& unionId);
    // A pay result (1 success, 2 failure, 3 cancelled, 4 timed out): for the top-up screen only
    // while it is registered.
    static void payResult(int result);
    static void loginCall();
    static void nativePause();
    static void nativeDestroy();
    static void enterBackground();
    static void enterForeground();
    static void exitGame();
    static void switchingAccount();
    static void deviceInfo(const std::string& info);
    static void superiorShareSign(const std::string& sign, const std::string& deviceId);
    static void shareDialogState(int state);

    // RechargeLayer::boxYanChi on the registered top-up screen; the top-up screen sets it.
    static std::function<void(int)>& rechargeBoxYanChi();

    static constexpr float kForegroundFollowUpDelay = 0.1f;
};
