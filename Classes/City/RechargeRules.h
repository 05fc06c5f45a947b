#pragma once
// The top-up screen's rules, apart from its nodes: which road a purchase takes, the pictures a
// product's name chooses, where its cell goes, how pages move, the pay information handed to
// the channel plug-in and what of an order reply must be there before a payment starts.
#include <map>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Values.h"

class RechargeRules {
public:
    using PayInfo = std::map<std::string, std::string>;

    // The own pay box: always in pay mode 1; otherwise when this channel's "%sv%d" text is not
    // listed among the server list's versions and the list allows WeChat pay.
    static bool usesOwnPayBox(int payMode, const std::string& channelMark, int version,
                              const std::string& platVersions, int isWeChatPay);

    struct Pictures {
        std::string picture;  // folder "InterfaceUI/RechargeLayerPic/"
        std::string plate;
    };
    // By the first text of the table the name contains; none for an unknown product.
    static std::optional<Pictures> pictures(const std::string& name);
    struct Sparkle {
        const char* frameFormat;  // frames of "WorldUI/ybAction.plist", 1-based
        int frames;
        float delay;
    };
    static std::optional<Sparkle> sparkle(const std::string& name);

    // Nine a page (3 x 3) once the player has bought, else six (3 x 2).
    static int perPage(bool firstBought) { return firstBought ? 9 : 6; }
    static eng::Size pageSize(bool firstBought) { return firstBought ? eng::Size(504, 765) : eng::Size(504, 510); }
    static int pageCount(int products, bool firstBought);
    static eng::Point cellPoint(int index, bool firstBought);
    // Pages are indexed 0 .. pages - 1 (content offset -index x width); a drag of 31 points
    // or more turns one page, never past the ends.
    static int pageAfterDrag(int page, float offsetX, float pageWidth, int pages);

    struct PayContext {
        std::string channelId;
        std::string serverId;
        std::string roleId;
        std::string roleName;
        int level = 0;
        int gold = 0;
        std::string partyName;
    };
    static PayInfo payInfo(const eng::Dictionary* product, const PayContext& context);
    // For logs: the keys with every value hidden.
    static std::string masked(const PayInfo& info);

    // The seven texts of a WeChat order, in the order the activity takes them.
    static const char* const kWeChatOrderKeys[7];
    // The first key of the seven that the reply lacks, or empty when it has them all.
    static std::string missingWeChatKey(const eng::Dictionary* reply);
};
