/*
 * Turns product names, counts and scroll offsets into pictures, positions and page numbers by
 * tables and plain arithmetic, keeping no state between calls. Names are matched by substring
 * against ordered tables, and the first hit wins. The page size from perPage feeds both pageCount
 * and cellPoint, so the two stay in step. The pay information is a sorted map of texts, which
 * masked turns into a line for the log.
 */
#include "City/RechargeRules.h"

#include <algorithm>
#include <cstdio>

namespace {
struct PictureRow {
    const char* text;
    const char* picture;
    const char* plate;
};
// Tested in this order: "1980" before "980", "180" before "60".
const PictureRow kPictures[] = {
    {"月卡", "newzfyueka.png", "newzfyuekaN.png"},
    {"速战卡", "zfSTF.png", "zfSTFN.png"},
    {"6480", "zfyuanbao6480.png", "zfyuanbao6480N.png"},
    {"3280", "yxyuanbao3280.png", "yxyuanbao3280N.png"},
    {"1980", "yxyuanbao980.png", "yxyuanbao1980N.png"},
    {"980", "yxyuanbao980.png", "yxyuanbao980N.png"},
    {"680", "yxyuanbao680.png", "yxyuanbao680N.png"},
    {"180", "yxyuanbao60.png", "yxyuanbao180N.png"},
    {"60", "yxyuanbao60.png", "yxyuanbao60N.png"},
};
struct SparkleRow {
    const char* text;
    RechargeRules::Sparkle sparkle;
};
// Here "980" stands before "1980" and so also catches names with "1980", which gives the same
// result as long as the two rows hold equal values.
const SparkleRow kSparkles[] = {
    {"月卡", {"ybG%d.png", 17, 0.1f}}, {"速战卡", {"ybF%d.png", 15, 0.1f}}, {"60", {"ybA%d.png", 9, 0.2f}},
    {"180", {"ybA%d.png", 9, 0.2f}},   {"680", {"ybB%d.png", 9, 0.2f}},    {"980", {"ybC%d.png", 9, 0.2f}},
    {"1980", {"ybC%d.png", 9, 0.2f}},  {"3280", {"ybD%d.png", 21, 0.1f}},  {"6480", {"ybE%d.png", 19, 0.1f}},
};
// Channels that know their products by the store's own id.
const char* const kInnerIdChannels[] = {"160280", "160192", "111226"};
constexpr float kTurnDistance = 31;

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
std::string number(int value) { return std::to_string(value); }
}  // namespace

const char* const RechargeRules::kWeChatOrderKeys[7] = {"sign",     "timestamp", "noncestr", "partnerid",
                                                        "prepayid", "package",   "appid"};

bool RechargeRules::usesOwnPayBox(int payMode, const std::string& channelMark, int version,
                                  const std::string& platVersions, int isWeChatPay) {
    if (payMode == 1) return true;
    // The text is the mark, "v" and the version: mark "abc" with version 12 gives "abcv12".
    const std::string mine = channelMark + "v" + std::to_string(version);
    return platVersions.find(mine) == std::string::npos && isWeChatPay == 1;
}

std::optional<RechargeRules::Pictures> RechargeRules::pictures(const std::string& name) {
    for (const PictureRow& row : kPictures)
        if (contains(name, row.text)) return Pictures{row.picture, row.plate};
    return std::nullopt;
}

std::optional<RechargeRules::Sparkle> RechargeRules::sparkle(const std::string& name) {
    for (const SparkleRow& row : kSparkles)
        if (contains(name, row.text)) return row.sparkle;
    return std::nullopt;
}

int RechargeRules::pageCount(int products, bool firstBought) {
    const int per = perPage(firstBought);
    // Rounds up: 7 products at six a page give (7 + 5) / 6 = 2. Zero or a negative count still
    // gives one page.
    return std::max(1, (std::max(0, products) + per - 1) / per);
}

eng::Point RechargeRules::cellPoint(int k, bool firstBought) {
    // Index 7 at six a page lands on page 1: x = 168 + 504 = 672, and y = 309 because row 2 wraps
    // to 0. At nine a page it stays on page 0, at (168, 54).
    const int page = k / perPage(firstBought);
    const float x = 168.0f * static_cast<float>(k % 3) + 504.0f * static_cast<float>(page);
    const float y = firstBought ? 564.0f - 255.0f * static_cast<float>((k / 3) % 3)
                                : 309.0f - 255.0f * static_cast<float>((k / 3) % 2);
    return {x, y};
}

int RechargeRules::pageAfterDrag(int page, float offsetX, float pageWidth, int pages) {
    // On page 1 of width 504 the resting offset is -504: a drag to -540 is 36 past it and turns to
    // page 2 if there is one, while -520 is only 16 past and stays.
    const float pageOffset = -static_cast<float>(page) * pageWidth;
    const float x = static_cast<float>(static_cast<int>(offsetX));
    int next = page;
    if (pageOffset - x >= kTurnDistance) next = page + 1;
    else if (x - pageOffset >= kTurnDistance) next = page - 1;
    // With no pages the upper bound would be -1, below the lower one, which clamp does not allow;
    // the inner max keeps it at 0.
    return std::clamp(next, 0, std::max(0, pages - 1));
}

RechargeRules::PayInfo RechargeRules::payInfo(const eng::Dictionary* product, const PayContext& context) {
    PayInfo info;
    const std::string name = product ? product->stringForKey("name") : std::string();
    // The price is cut to a whole number, so 6.9 is handed over as "6".
    info["Product_Price"] = number(product ? static_cast<int>(product->doubleForKey("price")) : 0);
    const bool innerId = std::any_of(std::begin(kInnerIdChannels), std::end(kInnerIdChannels),
                                     [&](const char* id) { return context.channelId == id; });
    // An inner id the product lacks becomes an empty text, while a null product on the other
    // channels gives "0".
    if (innerId) info["Product_Id"] = product && product->hasKey("innerId") ? number(product->intForKey("innerId")) : "";
    else info["Product_Id"] = number(product ? product->intForKey("id") : 0);
    info["Product_Name"] = name;
    info["Product_Desc"] = name;
    info["Coin_Name"] = name;
    info["Server_Id"] = context.channelId == "uc" ? "0" : context.serverId;
    info["Server_Name"] = context.serverId;
    info["Product_Count"] = "1";
    info["Role_Id"] = context.roleId;
    info["Role_Name"] = context.roleName;
    info["Role_Grade"] = number(context.level);
    info["Role_Balance"] = number(context.gold);
    info["Coin_Rate"] = "100";
    info["Vip_Level"] = "0";
    info["Party_Name"] = context.partyName;
    info["EXT"] = "1";
    return info;
}

std::string RechargeRules::masked(const PayInfo& info) {
    std::string text;
    for (const auto& entry : info) {
        if (!text.empty()) text += ", ";
        text += entry.first + "=***";
    }
    return text;
}

std::string RechargeRules::missingWeChatKey(const eng::Dictionary* reply) {
    // Only the presence of a key counts, not its value. A null reply gives the first key, "sign".
    for (const char* key : kWeChatOrderKeys)
        if (!reply || !reply->hasKey(key)) return key;
    return "";
}
