#pragma once
// The listener's channel glue: the channel SDK's user plug-in (its action results, login,
// account switch, role data, exit), the share kit, the payments and the web pages.
#include <string>

#include "engine/services/ChannelActionListener.h"

namespace eng {
class Dictionary;
class Object;
}
class MyListener;

class ChannelGlue : public eng::ChannelActionListener {
public:
    explicit ChannelGlue(MyListener& listener) : l_(listener) {}

    // ---- Channel SDK hooks (ChannelGlue.cpp) ----
    void attachChannelListener();
    void onActionResult(eng::ChannelUserPlugin* plugin, int code, const std::string& message) override;
    void omniKitLoginFail(float dt);
    void loginOmniKitUser(float dt);
    void submitRolesInfoOmnikit(int type);
    void closeGame(eng::Object* sender);

    // ---- Share, pay and web-page glue (ChannelGlueShare.cpp) ----
    void shareMenuItemClick(eng::Object* sender);
    void shareContentResultHandler(int request, int state, int platform, eng::Dictionary* result);
    void authResultHandler(int request, int state, int platform, eng::Dictionary* result);
    void getUserResultHandler(int request, int state, int platform, eng::Dictionary* result);
    void authMenuItemClick(eng::Object* sender);
    void cancelWeiBoAuth(eng::Object* sender);
    void hasAuthMenuItemClick(eng::Object* sender);
    void getUserInfoMenuItemClick(eng::Object* sender);
    void buyTheGlodForWX(const std::string& sign, const std::string& timestamp, const std::string& nonce,
                         const std::string& partnerId, const std::string& prepayId, const std::string& package,
                         const std::string& appId);
    void buyTheGlodForAliPay(const std::string& order);
    void androidWeb(bool open, const std::string& url);
    void closeAlipayWap();
    void upDateVersion(const std::string& link);
    void wxLogin(const std::string& account, const std::string& unionId);
    void wxUserInfoName(const std::string& name);
    void buyTheGlod(const std::string& text);
    void openKuaiYongAccount(eng::Object* sender);
    void userInfoToVivoBackstage();
    std::string gainIosAdId();
    std::string getVivoSdkToken();
    void reyunStatistics(const std::string& event, eng::Dictionary* data);
    void vivoPrepaidCallingPay(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                               const std::string& e);

    // Set by the share result handlers; the text shown for states 2 to 4.
    int shareState = 0;
    std::string shareMessage;

private:
    MyListener& l_;
};
