/*
 * Scans the pattern once from left to right, copying plain characters and rendering each numeric
 * conversion with a format string fixed in this code, so the pattern itself never reaches
 * snprintf. Arguments are taken strictly in order, and the caller's string is assigned only after
 * the last check has passed.
 */
#include "Frame/CheckedFormat.h"

#include <cstdio>

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads one or two decimal digits at `at`; false when there are none or more than two.
bool readSmallNumber(const std::string& pattern, std::size_t& at, int& number) {
    std::size_t end = at;
    while (end < pattern.size() && isDigit(pattern[end])) ++end;
    // Three digits are refused, not cut to two; this bounds both stoi and the width that
    // integerText must fit.
    if (end == at || end - at > 2) return false;
    number = std::stoi(pattern.substr(at, end - at));
    at = end;
    return true;
}

// Width 0 adds no padding, so plain %d comes here too; 7 at width 3 gives 007. A long long needs
// at most 20 characters and a width is at most 99, so the buffer suffices.
std::string integerText(long long value, int zeroPaddedWidth) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%0*lld", zeroPaddedWidth, value);
    return buffer;
}

std::string floatingText(double value, int decimals) {
    // Measures first, because a large double can print hundreds of digits; the extra byte below
    // holds the terminator and is trimmed afterwards.
    const int needed = std::snprintf(nullptr, 0, "%.*f", decimals, value);
    if (needed < 0) return {};
    std::string text(static_cast<std::size_t>(needed) + 1, '\0');
    std::snprintf(&text[0], text.size(), "%.*f", decimals, value);
    text.resize(static_cast<std::size_t>(needed));
    return text;
}
}  // namespace

bool CheckedFormat::format(const std::string& pattern, const std::vector<Arg>& args, std::string& out) {
    std::string result;
    std::size_t nextArg = 0;
    auto takeArg = [&](Arg::Kind kind) -> const Arg* {
        if (nextArg >= args.size() || args[nextArg].kind() != kind) return nullptr;
        return &args[nextArg++];
    };

    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            result += pattern[i];
            continue;
        }
        std::size_t at = i + 1;
        if (at >= pattern.size()) return false;
        const char c = pattern[at];
        if (c == '%') {
            result += '%';
        } else if (c == 'd' || c == '0') {
            int width = 0;
            if (c == '0') {
                // For %05d, `at` moves to the 5, the width becomes 5 and `at` ends on the d; %0d
                // has no digits and is refused.
                ++at;
                if (!readSmallNumber(pattern, at, width) || at >= pattern.size() || pattern[at] != 'd') return false;
            }
            const Arg* arg = takeArg(Arg::Kind::Integer);
            if (!arg) return false;
            result += integerText(arg->integer(), width);
        } else if (c == 's') {
            const Arg* arg = takeArg(Arg::Kind::Text);
            if (!arg) return false;
            result += arg->text();
        } else if (c == '.') {
            ++at;
            int decimals = 0;
            if (!readSmallNumber(pattern, at, decimals) || at >= pattern.size() || pattern[at] != 'f') return false;
            const Arg* arg = takeArg(Arg::Kind::Floating);
            if (!arg) return false;
            result += floatingText(arg->floating(), decimals);
        } else {
            return false;
        }
        // `at` rests on the conversion's last character, and the loop's own increment steps past
        // it.
        i = at;
    }
    if (nextArg != args.size()) return false;
    if (result.size() > kMaxLength) result.resize(kMaxLength);
    out = std::move(result);
    return true;
}

std::string CheckedFormat::formatted(const std::string& pattern, const std::vector<Arg>& args) {
    std::string out;
    format(pattern, args, out);
    return out;
}
