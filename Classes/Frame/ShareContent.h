#pragma once
// The text and content dictionary of a share: the server's share text with the player's
// invitation code in place of its "%s" (or the built-in invitation), the picture, the title and
// the server's share link with the code.
#include <string>

namespace eng {
class Dictionary;
}

class ShareContent {
public:
    // The placeholder is replaced as text (its first occurrence); the text is never a format.
    static std::string shareText(const std::string& serverText, const std::string& invitationCode);
    // "" without a server link.
    static std::string shareUrl(const std::string& serverLink, const std::string& invitationCode);
    // Autoreleased; every value a string object.
    static eng::Dictionary* build(const std::string& serverText, const std::string& serverLink,
                                  const std::string& invitationCode, const std::string& imagePath);

    static const char* const kTitle;
    static const char* const kBuiltInText;
};
