// The mall's and the top-up screen's plain rules: money checks, pages, countdown, road choice,
// pictures by name and the channel's pay information.
#include <gtest/gtest.h>

#include "City/MallRules.h"
#include "City/RechargeRules.h"
#include "support/GameStateFixture.h"

namespace {

// Price times quantity is compared with the purse the unit names: 1 is gold, 2 is copper. Having
// exactly the sum is enough. Id 30 is listed twice with different units, so reading the first
// entry would check the wrong purse.
TEST(MallRules, MoneyCheckUsesTheOfferUnitAndTheLastMatch) {
    eng::RefPtr<eng::Array> list(testkit::parseArray(R"([
        {"treasureId": 30, "price": 999, "unit": 2},
        {"treasureId": 30, "price": 30, "unit": 1},
        {"treasureId": 40, "price": 2000, "unit": 2},
        {"treasureId": 50, "price": 5, "unit": 3},
        {"treasureId": 60, "price": 3, "unit": 1}])"));
    struct Case {
        int selected, quantity, gold, copper;
        MallRules::Shortfall expected;
    } cases[] = {
        {30, 10, 250, 100000, MallRules::kGoldShort},   // 10 x 30 > 250, the second entry counts
        {30, 1, 30, 0, MallRules::kEnough},
        {40, 1, 100000, 1999, MallRules::kCopperShort},  // enough gold does not pay in copper
        {50, 100, 0, 0, MallRules::kEnough},            // an unknown unit is not compared
        {60, 100, 299, 0, MallRules::kGoldShort},       // the "all" button: 100 x price
        {77, 1, 0, 0, MallRules::kEnough},              // not in the list
    };
    // Each failure names the offer and the quantity, as the cases share one check.
    for (const Case& c : cases)
        EXPECT_EQ(MallRules::checkMoneyEnough(list.get(), c.selected, c.quantity, c.gold, c.copper), c.expected)
            << c.selected << " x" << c.quantity;
}

TEST(MallRules, CellsPagesAndCountdown) {
    // Six cells a page, in three columns 168 apart and two rows. Index 4 is the second column of
    // the lower row; index 6 opens the second page, 506 further right.
    EXPECT_EQ(MallRules::cellPoint(0), eng::Point(84, 390));
    EXPECT_EQ(MallRules::cellPoint(4), eng::Point(84 + 168, 135));
    EXPECT_EQ(MallRules::cellPoint(6), eng::Point(84 + 506, 390));
    // An empty list still has one page, so the page arithmetic has something to stand on.
    EXPECT_EQ(MallRules::pageCount(0), 1);
    EXPECT_EQ(MallRules::pageCount(7), 2);
    // Drags and arrows stop at the ends.
    EXPECT_EQ(MallRules::pageAfterDrag(0, -51, 2), -1);
    // Pages are counted downwards: the first is 0, the second -1. A drag must be longer than 50 to
    // turn the page, so -51 turns it and -50 does not.
    EXPECT_EQ(MallRules::pageAfterDrag(0, -50, 2), 0);
    EXPECT_EQ(MallRules::pageAfterDrag(-1, -700, 2), -1);
    EXPECT_EQ(MallRules::pageAfterDrag(0, 80, 2), 0);
    // True asks for the next page and false for the one before; at either end the page stays.
    EXPECT_EQ(MallRules::pageAfterArrow(-1, true, 2), -1);
    EXPECT_EQ(MallRules::pageAfterArrow(0, false, 2), 0);
    // 3661 seconds are 3600 + 60 + 1. A time already past shows as zero, not as a negative clock.
    EXPECT_EQ(MallRules::countdownText(3661), "01:01:01");
    EXPECT_EQ(MallRules::countdownText(-5), "00:00:00");
    // A pack may borrow the picture of another id, while 600 uses its own.
    EXPECT_EQ(MallRules::packPictureId(930), 630);
    EXPECT_EQ(MallRules::packPictureId(710), 700);
    EXPECT_EQ(MallRules::packPictureId(600), 600);
}

// The checks have an order: pay mode 1 decides first, then a listed channel and version hands
// payment to the channel, and WeChat pay counts last. The second case shows it: WeChat is allowed,
// yet the listing wins.
TEST(RechargeRules, RoadChoice) {
    struct Case {
        int payMode;
        const char* platVersions;
        int weChat;
        bool ownBox;
    } cases[] = {
        {1, "000003v3", 0, true},     // pay mode 1 whatever the list says
        {0, "000003v3,000551v2", 1, false},  // this channel and version listed: the channel pays
        {0, "000551v3", 1, true},     // not listed, WeChat pay allowed
        {0, "000551v3", 0, false},    // not listed, no WeChat pay
        {0, "", 1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RechargeRules::usesOwnPayBox(c.payMode, "000003", 3, c.platVersions, c.weChat), c.ownBox)
            << c.payMode << " " << c.platVersions << " " << c.weChat;
}

// The plate carries the product's own number, but the picture may be shared: 180 uses the one for
// 60, and 1980 the one for 980.
TEST(RechargeRules, PicturesByName) {
    auto big = RechargeRules::pictures("1980元宝");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->picture, "yxyuanbao980.png");
    EXPECT_EQ(big->plate, "yxyuanbao1980N.png");
    auto small = RechargeRules::pictures("180元宝");
    ASSERT_TRUE(small);
    EXPECT_EQ(small->picture, "yxyuanbao60.png");
    EXPECT_EQ(small->plate, "yxyuanbao180N.png");
    EXPECT_EQ(RechargeRules::pictures("月卡")->picture, "newzfyueka.png");
    // A name without a picture gives an empty result, not some default picture.
    EXPECT_FALSE(RechargeRules::pictures("礼包"));
    // The format is a printf pattern that takes the frame number. STREQ compares the characters,
    // where EQ would compare pointers.
    EXPECT_STREQ(RechargeRules::sparkle("1980元宝")->frameFormat, "ybC%d.png");
    EXPECT_EQ(RechargeRules::sparkle("6480元宝")->frames, 19);
}

TEST(RechargeRules, PayInfoForTheSpecialChannels) {
    eng::RefPtr<eng::Dictionary> product(testkit::parseObject(R"({"id": 7, "innerId": "1007", "name": "680元宝", "price": 68.0})"));
    eng::RefPtr<eng::Dictionary> bare(testkit::parseObject(R"({"id": 7, "name": "680元宝", "price": 68})"));
    RechargeRules::PayContext context{"000003", "s12", "u-1", "某人", 20, 300, "guild"};
    RechargeRules::PayInfo plain = RechargeRules::payInfo(product.get(), context);
    EXPECT_EQ(plain["Product_Id"], "7");
    // The price 68.0 is written without its fraction.
    EXPECT_EQ(plain["Product_Price"], "68");
    EXPECT_EQ(plain["Server_Id"], "s12");
    EXPECT_EQ(plain["Role_Balance"], "300");
    EXPECT_EQ(plain["Party_Name"], "guild");
    // An exact size, so that an entry added or dropped by mistake shows up.
    EXPECT_EQ(plain.size(), 16u);
    for (const char* channel : {"160280", "160192", "111226"}) {
        context.channelId = channel;
        EXPECT_EQ(RechargeRules::payInfo(product.get(), context)["Product_Id"], "1007") << channel;
        // These channels know products by their inner id. Without one the field stays empty and
        // does not fall back to the plain id 7.
        EXPECT_EQ(RechargeRules::payInfo(bare.get(), context)["Product_Id"], "") << channel;
    }
    context.channelId = "uc";
    // For this channel the server id is a fixed "0", and the real one, s12, moves to the server
    // name.
    EXPECT_EQ(RechargeRules::payInfo(product.get(), context)["Server_Id"], "0");
    EXPECT_EQ(RechargeRules::payInfo(product.get(), context)["Server_Name"], "s12");
    const std::string masked = RechargeRules::masked(plain);
    // The key stays readable while its value is hidden; the role's name and the user id must not
    // appear anywhere in the text.
    EXPECT_NE(masked.find("Role_Name=***"), std::string::npos);
    EXPECT_EQ(masked.find("某人"), std::string::npos);
    EXPECT_EQ(masked.find("u-1"), std::string::npos);
}

// The result is the name of a key the order lacks, and empty text means that it is complete. A
// null order lacks them all, and "sign" is the one reported.
TEST(RechargeRules, WeChatOrderNeedsAllSevenKeys) {
    eng::RefPtr<eng::Dictionary> full(testkit::parseObject(
        R"({"sign":"a","timestamp":"b","noncestr":"c","partnerid":"d","prepayid":"e","package":"f","appid":"g"})"));
    EXPECT_EQ(RechargeRules::missingWeChatKey(full.get()), "");
    full->removeObjectForKey("prepayid");
    EXPECT_EQ(RechargeRules::missingWeChatKey(full.get()), "prepayid");
    EXPECT_EQ(RechargeRules::missingWeChatKey(nullptr), "sign");
}

}  // namespace
