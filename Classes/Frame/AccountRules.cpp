/*
 * Judges account names and passwords by stateless text tests: isValidEmail() applies the wider set
 * of isValidChar() from the second byte on, and registerPasswordVerify() builds on the length test
 * of isJudgedPassword().
 */
#include "Frame/AccountRules.h"

namespace {

// Explicit ASCII ranges keep the answer independent of the locale, and the bytes of a multi-byte
// character fail.
bool isLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

bool AccountRules::isValidChar(char c) {
    return isLetterOrDigit(c) || c == '-' || c == '_' || c == '@' || c == '.';
}

bool AccountRules::isValidEmail(const std::string& text) {
    // The length test comes first, so text[0] is never read from an empty string.
    if (text.size() < kMinEmailLength || !isLetterOrDigit(text[0])) return false;
    int ats = 0;
    int dotsAfterAt = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (!isValidChar(c)) return false;
        if (c == '@') ++ats;
        if (c == '.' && ats > 0) ++dotsAfterAt;
    }
    if (ats != 1 || dotsAfterAt < 1 || dotsAfterAt > 3) return false;
    if (text.back() == '.') return false;
    return text.find("@.") == std::string::npos && text.find(".@") == std::string::npos;
}

bool AccountRules::isJudgedPassword(const std::string& password) {
    return password.size() >= kMinPasswordLength && password.size() <= kMaxPasswordLength;
}

bool AccountRules::registerPasswordVerify(const std::string& password, const std::string& repeat) {
    return isJudgedPassword(password) && password == repeat && password.find(' ') == std::string::npos;
}
