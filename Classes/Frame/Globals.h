#pragma once
// Process-wide state of the game. Plain variables set at load time to their initial values and
// living for the process; containers are held (retained) by their RefPtr until replaced.
#include <cstdint>
#include <string>

#include "engine/base/Values.h"

// Configuration globals, filled at launch from "configuration.plist" and the channel SDK.
extern int GLOBAL_VERSION_NUMBER;
extern int GLOBAL_LOGIN_MODE;
extern int GLOBAL_PAY_MODE;
extern std::string GLOBAL_SERVERURL_URL;
extern std::string GLOBAL_STRONG_URL;
extern int GLOBAL_STRONG_PORT;
extern std::string GLOBAL_SERVER_STATS_MARK;
extern std::string GLOBAL_CHANNEL_MARK;

// Static data tables (null until loaded, then kept for the process).
extern eng::RefPtr<eng::Dictionary> dataGlobal_dic;
extern eng::RefPtr<eng::Array> cardGlobal_array;
extern eng::RefPtr<eng::Array> propsGlobal_array;
extern eng::RefPtr<eng::Array> productGlobal_array;
extern eng::RefPtr<eng::Array> mallGlobal_array;
extern eng::RefPtr<eng::Array> posGlobal_array;
extern eng::RefPtr<eng::Array> skillGlobal_array;
extern eng::RefPtr<eng::Dictionary> languageGlobal_dic;
extern eng::RefPtr<eng::Dictionary> gameConfigGlobal_dic;

// Screen context, battles and the board.
extern int currentScene_int;
extern eng::RefPtr<eng::Dictionary> enemyInfoGlobal_dic;
extern int battleStatus_int;
extern int newbieLayoutId_int;
extern int useingPropId_int;
extern bool isAction_bool;
extern bool isCityInto_bool;
extern int selectDice_int;
extern int cityHierarchy_int;
extern bool isBuShu_bool;
extern bool isClose_bool;
extern int mallTime_int;
extern int omnikitIsShare_int;
extern int shareCardSuccess_int;

// Server choice and the server list's switches.
extern std::string serverUrl_str;
extern std::string serverID_str;
extern int serverResVersion_int;
extern std::string plat_versions_string;
extern int isWeCatPay_int;
extern int show_week_copper_int;
extern int need_email_valid_int;
extern int able_gift_code_int;
extern bool isSwitching;
extern std::string invitationCode_str;
extern std::string receipt_string;
extern std::string infoDevice_string;
extern std::string pathToSave;
extern eng::RefPtr<eng::String> versionUpdateUrl_str;
extern eng::RefPtr<eng::String> versionUpdateUrlFor91_str;
extern eng::RefPtr<eng::String> androidVersionUpdateUrl_str;

// App-store logins.
extern std::string yyb_UserID_str;
extern std::string vivo_UserID_str;
extern std::string huawei_UserID_str;
extern std::string sidForUC;
extern std::string userIdFor360;
extern std::string refreshTokenFor360;
extern std::string accessTokenFor360;
extern std::string uidForKY;
extern std::string tokenKeyForKY;

// Duels, tutorial and the board map's square events.
extern eng::RefPtr<eng::Dictionary> battleBoutInfo_dic;
extern int newbieSellTC_Id_int;
extern int manBuXueStatus_int;
extern int mbxIntersectionSelectDirection_int;
extern int64_t shakeNo_int;  // the throw serial: server seconds, 0 when no throw is outstanding
extern bool isGet_SBX_QL_bool;
extern bool isEventFired;
extern bool isTeChan_bool;
extern bool isZhenXing_bool;
extern int lianBingOrZhenXing_int;
extern eng::RefPtr<eng::Array> propsPriceGlobal_array;
extern int zxzSelectItem_int;

// Puts back the six globals of the logged-in player that a logout clears.
void resetPlayerGlobals();
