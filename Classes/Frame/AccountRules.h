#pragma once
// The checks of the account forms: the e-mail address that serves as account name and the
// password lengths. Plain text rules, no nodes. Lengths count bytes, as the server does.
#include <string>

class AccountRules {
public:
    static constexpr std::size_t kMinEmailLength = 5;
    static constexpr std::size_t kMinPasswordLength = 6;
    static constexpr std::size_t kMaxPasswordLength = 16;

    // At least 5 characters; the first a letter or a digit, each further one a letter, a digit,
    // "-", "_", "@" or "."; exactly one "@" with one to three "." after it; not ending in ".";
    // neither "@." nor ".@" anywhere.
    static bool isValidEmail(const std::string& text);
    // A character allowed after the first one of an address.
    static bool isValidChar(char c);
    // Login and password change: 6 to 16 bytes.
    static bool isJudgedPassword(const std::string& password);
    // Registration: 6 to 16 bytes, the repeat equal and no space anywhere.
    static bool registerPasswordVerify(const std::string& password, const std::string& repeat);
};
