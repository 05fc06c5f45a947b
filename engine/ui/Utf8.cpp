/*
 * Cuts a byte string into code points and keeps each unit's original bytes, so joining the units
 * gives back the input exactly. length() and prefix() count these units and therefore never cut
 * through a valid sequence.
 */
#include "engine/ui/Utf8.h"

namespace eng {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Length of the sequence a lead byte announces; 0 for a byte that cannot start one.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes the sequence at `at`, or returns false when it is malformed or overlong.
bool decodeAt(const std::string& text, std::size_t at, std::size_t length, char32_t& out) {
    if (at + length > text.size()) return false;
    const auto lead = static_cast<unsigned char>(text[at]);
    if (length == 1) { out = lead; return true; }
    // Keeps the lead byte's payload bits. For E2 97 8F the mask is 0x0F, and 2 grows to 0x97, then
    // to 0x25CF.
    char32_t cp = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!isContinuation(byte)) return false;
        cp = (cp << 6) | (byte & 0x3F);
    }
    // Smallest value allowed for each length: E0 80 80 decodes to 0, below 0x800, and is refused.
    static const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    out = cp;
    return true;
}

}  // namespace

std::vector<Utf8Unit> Utf8::split(const std::string& text) {
    std::vector<Utf8Unit> units;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = sequenceLength(static_cast<unsigned char>(text[at]));
        char32_t cp = 0;
        if (length != 0 && decodeAt(text, at, length, cp)) {
            units.push_back({cp, text.substr(at, length)});
            at += length;
        } else {
            units.push_back({kReplacement, text.substr(at, 1)});
            // Skips one byte only, so a valid character right after a broken lead byte is still
            // found.
            ++at;
        }
    }
    return units;
}

std::size_t Utf8::length(const std::string& text) { return split(text).size(); }

std::string Utf8::prefix(const std::string& text, std::size_t count) {
    std::string out;
    const auto units = split(text);
    for (std::size_t i = 0; i < units.size() && i < count; ++i) out += units[i].bytes;
    return out;
}

}  // namespace eng
