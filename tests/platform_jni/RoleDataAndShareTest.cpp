/*
 * Checks two kinds of string map: the role data built for a channel and the content of a share.
 * The role cases start from the same player and vary only the channel and the number passed to
 * build, so any difference between the maps comes from those two. The share cases first test how
 * the code gets into the text, then build the whole content twice from one link to show that
 * nothing piles up between calls.
 */
#include <gtest/gtest.h>

#include "Frame/RoleDataMap.h"
#include "Frame/ShareContent.h"
#include "engine/base/Values.h"

namespace {

RoleDataMap::Player player(const std::string& channel) {
    RoleDataMap::Player p;
    p.channelId = channel;
    p.zoneId = "12";
    p.zoneName = "青云一区";
    p.roleId = "u-9";
    p.roleName = "阿飞";
    p.level = 23;
    p.gold = 480;
    p.sex = 2;
    return p;
}

TEST(RoleDataMapTest, CommonEntriesAndChannelExtras) {
    const auto plain = RoleDataMap::build(1, player("000003"));
    const RoleDataMap::TextMap expected = {
        {"dataType", "1"},   {"zoneId", "12"},           {"zoneName", "青云一区"},   {"roleId", "u-9"},
        {"roleName", "阿飞"}, {"roleLevel", "23"},        {"balance", "1"},          {"partyName", "480"},
        {"vipLevel", "0"},   {"roleCTime", "1540318110"}, {"roleLevelMTime", "-1"},
    };
    EXPECT_EQ(plain, expected);

    // For this channel types 1 and 2 change places, while 4 passes through as it is.
    const auto swapped = RoleDataMap::build(1, player("160115"));
    EXPECT_EQ(swapped.at("dataType"), "2");
    EXPECT_EQ(swapped.at("roleGender"), "女");
    EXPECT_EQ(swapped.at("otherInfors"), "160115");
    EXPECT_EQ(RoleDataMap::build(2, player("160115")).at("dataType"), "1");
    EXPECT_EQ(RoleDataMap::build(4, player("160115")).at("dataType"), "4");

    const auto profession = RoleDataMap::build(4, player("000023"));
    EXPECT_EQ(profession.at("power"), "0");
    EXPECT_EQ(profession.at("ranking"), "无");
    EXPECT_EQ(profession.count("roleCTime"), 0u);
    // Two of the 11 common entries are gone and 11 others are added: 11 - 2 + 11 = 20.
    EXPECT_EQ(profession.size(), expected.size() - 2 + 11);
}

TEST(ShareContentTest, PlaceholderReplacedAsTextAndLinkCarriesTheCodeOnce) {
    EXPECT_EQ(ShareContent::shareText("快来玩, 邀请码%s!", "AB12"), "快来玩, 邀请码AB12!");
    EXPECT_EQ(ShareContent::shareText("no placeholder %d %n", "AB12"), "no placeholder %d %n");
    EXPECT_EQ(ShareContent::shareText("", "AB12").find("AB12") != std::string::npos, true);
    // A code that is itself %s must not be searched again once inserted, or the replacement would
    // never end.
    EXPECT_EQ(ShareContent::shareText("%s then %s", "%s"), "%s then %s");

    const std::string link = "http://share.example/p";
    for (int i = 0; i < 2; ++i) {
        eng::Dictionary* content = ShareContent::build("码%s", link, "AB12", "/w/sharePic.jpg");
        EXPECT_EQ(content->stringForKey("url"), "http://share.example/p?src=AB12");
        EXPECT_EQ(content->stringForKey("text"), "码AB12");
        EXPECT_EQ(content->stringForKey("extInfo"), "码AB12");
        EXPECT_EQ(content->stringForKey("image"), "/w/sharePic.jpg");
        EXPECT_EQ(content->stringForKey("type"), "4");
        EXPECT_EQ(content->stringForKey("title"), ShareContent::kTitle);
    }
    // An empty link leaves the url key out instead of storing an empty text.
    EXPECT_FALSE(ShareContent::build("x", "", "AB12", "p")->hasKey("url"));
}

}  // namespace
