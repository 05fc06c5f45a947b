/*
 * Converts text to and from its URL form one byte at a time, so a multi-byte character becomes
 * several "%XX" groups. Both encoders share the same hex writer and differ in the punctuation and
 * white space they let through. UrlDecode restores exactly what UrlEncode was given; after
 * URLEncode, a tab or line break comes back as a space.
 */
#include "Frame/UrlCodec.h"

namespace {
// ASCII only: a locale must never change what goes on the wire.
bool isAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isAsciiAlnum(unsigned char c) { return isAsciiDigit(c) || isAsciiLetter(c); }
bool isHexDigit(unsigned char c) {
    return isAsciiDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
bool isWhiteSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The high half goes first: 0xE4 splits into 14 and 4 and is written "%E4".
void appendPercentByte(std::string& out, unsigned char c) {
    out += '%';
    out += ToHex(static_cast<unsigned char>(c >> 4));
    out += ToHex(static_cast<unsigned char>(c & 0x0F));
}
}  // namespace

char ToHex(unsigned char nibble) {
    // 55 is 'A' minus 10, so 10 gives 65, which is 'A'; the nibble must be at most 15.
    return static_cast<char>(nibble > 9 ? nibble + 55 : nibble + '0');
}

unsigned char FromHex(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c - 55);
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 87);
    if (isAsciiDigit(c)) return static_cast<unsigned char>(c - '0');
    return 0;
}

std::string UrlEncode(const std::string& text) {
    std::string out;
    // Three characters per byte is the worst case, so the string need not grow in the loop.
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (isAsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~') out += ch;
        else if (c == ' ') out += '+';
        else appendPercentByte(out, c);
    }
    return out;
}

std::string UrlDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && isHexDigit(static_cast<unsigned char>(text[i + 1])) &&
                   isHexDigit(static_cast<unsigned char>(text[i + 2]))) {
            // For "%2B" the halves are 2 and 11, giving 43, the plus sign.
            const unsigned char high = FromHex(static_cast<unsigned char>(text[i + 1]));
            const unsigned char low = FromHex(static_cast<unsigned char>(text[i + 2]));
            out += static_cast<char>(high * 16 + low);
            // Skipping both digits keeps a decoded "+" or "%" from being interpreted again.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string URLEncode(const std::string& text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (isAsciiAlnum(c)) out += ch;
        else if (isWhiteSpace(c)) out += '+';
        else appendPercentByte(out, c);
    }
    return out;
}
