/*
 * Builds the content of a share: build puts the invitation code into the text and onto the link,
 * then stores both with the picture and title in one dictionary.
 */
#include "Frame/ShareContent.h"

#include "engine/base/Values.h"

const char* const ShareContent::kTitle = "不一样的掷骰冒险游戏《锦云行商记》";
const char* const ShareContent::kBuiltInText =
    "强烈推荐一款不一样的掷骰冒险游戏《锦云行商记》！创建角色时输入我的邀请码%s，即可获得一张三星卡牌！";

std::string ShareContent::shareText(const std::string& serverText, const std::string& invitationCode) {
    std::string text = serverText.empty() ? kBuiltInText : serverText;
    const std::string::size_type at = text.find("%s");
    // Swaps the two characters of the first "%s" for the code; a server text without one is shared
    // unchanged.
    if (at != std::string::npos) text.replace(at, 2, invitationCode);
    return text;
}

std::string ShareContent::shareUrl(const std::string& serverLink, const std::string& invitationCode) {
    if (serverLink.empty()) return "";
    // "page" with code "AB12" gives "page?src=AB12", so the link must come without a query of its
    // own.
    return serverLink + "?src=" + invitationCode;
}

eng::Dictionary* ShareContent::build(const std::string& serverText, const std::string& serverLink,
                                     const std::string& invitationCode, const std::string& imagePath) {
    const std::string text = shareText(serverText, invitationCode);
    eng::Dictionary* content = eng::Dictionary::create();
    content->setString(text, "text");
    content->setString(imagePath, "image");
    content->setString(kTitle, "title");
    const std::string url = shareUrl(serverLink, invitationCode);
    // Without a server link the key "url" is absent, not empty.
    if (!url.empty()) content->setString(url, "url");
    content->setString("4", "type");
    for (const char* key : {"description", "content", "extInfo"}) content->setString(text, key);
    return content;
}
