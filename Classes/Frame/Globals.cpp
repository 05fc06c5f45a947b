/*
 * Defines the process-wide variables with their starting values and the function that puts the
 * player's ones back. Code all over the game reads and writes them directly, with no notification
 * when one changes. The one-second tick, for instance, takes the scene code and the news countdown
 * from here and writes the countdown back.
 */
#include "Frame/Globals.h"

int GLOBAL_VERSION_NUMBER = 0;
int GLOBAL_LOGIN_MODE = 0;
int GLOBAL_PAY_MODE = 0;
std::string GLOBAL_SERVERURL_URL;
std::string GLOBAL_STRONG_URL;
int GLOBAL_STRONG_PORT = 0;
std::string GLOBAL_SERVER_STATS_MARK;
std::string GLOBAL_CHANNEL_MARK;

eng::RefPtr<eng::Dictionary> dataGlobal_dic;
eng::RefPtr<eng::Array> cardGlobal_array;
eng::RefPtr<eng::Array> propsGlobal_array;
eng::RefPtr<eng::Array> productGlobal_array;
eng::RefPtr<eng::Array> mallGlobal_array;
eng::RefPtr<eng::Array> posGlobal_array;
eng::RefPtr<eng::Array> skillGlobal_array;
// Stays null until loadLanguageTableOnce fills it.
eng::RefPtr<eng::Dictionary> languageGlobal_dic;
eng::RefPtr<eng::Dictionary> gameConfigGlobal_dic;

int currentScene_int = 0;
eng::RefPtr<eng::Dictionary> enemyInfoGlobal_dic;
int battleStatus_int = 0;
int newbieLayoutId_int = 0;
int useingPropId_int = 0;
bool isAction_bool = false;
bool isCityInto_bool = false;
int selectDice_int = 1;
int cityHierarchy_int = 0;
bool isBuShu_bool = true;
bool isClose_bool = false;
// Starts at the same 300 as GlobalTickRules::kMallInterval, to which the tick resets it after each
// periodic request.
int mallTime_int = 300;
int omnikitIsShare_int = 0;
int shareCardSuccess_int = 0;

// The tick appends the request tag directly, so any separator has to be part of this string.
std::string serverUrl_str;
std::string serverID_str;
int serverResVersion_int = 0;
std::string plat_versions_string;
int isWeCatPay_int = 0;
int show_week_copper_int = 1;
int need_email_valid_int = 1;
int able_gift_code_int = 1;
bool isSwitching = false;
std::string invitationCode_str;
std::string receipt_string;
// Set by a constructor at load time. The order between source files is unspecified, so static
// initialisers elsewhere must not read it.
std::string infoDevice_string = "unknown";
std::string pathToSave;
eng::RefPtr<eng::String> versionUpdateUrl_str;
eng::RefPtr<eng::String> versionUpdateUrlFor91_str;
eng::RefPtr<eng::String> androidVersionUpdateUrl_str;

std::string yyb_UserID_str;
std::string vivo_UserID_str;
std::string huawei_UserID_str;
std::string sidForUC;
std::string userIdFor360;
std::string refreshTokenFor360;
std::string accessTokenFor360;
std::string uidForKY;
std::string tokenKeyForKY;

eng::RefPtr<eng::Dictionary> battleBoutInfo_dic;
int newbieSellTC_Id_int = 0;
int manBuXueStatus_int = 1;
int mbxIntersectionSelectDirection_int = 0;
int64_t shakeNo_int = 0;
bool isGet_SBX_QL_bool = true;
bool isEventFired = true;
bool isTeChan_bool = false;
bool isZhenXing_bool = false;
int lianBingOrZhenXing_int = 0;
eng::RefPtr<eng::Array> propsPriceGlobal_array;
int zxzSelectItem_int = -1;

// Repeats the starting values given above, so a changed default has to be changed in both places.
// Everything not listed, such as mallTime_int, keeps its value across a logout.
void resetPlayerGlobals() {
    isAction_bool = false;
    currentScene_int = 0;
    useingPropId_int = 0;
    isCityInto_bool = false;
    selectDice_int = 1;
    battleStatus_int = 0;
}
