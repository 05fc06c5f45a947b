/*
 * Turns a sorted set of parameters into either a form body or a JSON object. Both writers append
 * the separator after every entry and cut the last one off at the end. The raw mark matters only
 * to the form writer; the JSON writer escapes raw values like any other, and toJsonString encodes
 * that finished text.
 */
#include "Frame/RequestParam.h"

#include <cstdio>

#include "Frame/UrlCodec.h"

namespace {
bool carriesFormMeaning(unsigned char c) {
    return c == '%' || c == '&' || c == '=' || c == '+' || c < 0x20 || c == 0x7F;
}

// The text a&b becomes a%26b: & is 0x26, written as its two halves 2 and 6. Bytes from 0x80 up
// pass unchanged, so UTF-8 text stays as it is.
std::string formEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (!carriesFormMeaning(c)) {
            out += ch;
            continue;
        }
        out += '%';
        out += ToHex(static_cast<unsigned char>(c >> 4));
        out += ToHex(static_cast<unsigned char>(c & 0x0F));
    }
    return out;
}

std::string jsonQuoted(const std::string& text) {
    std::string out = "\"";
    for (const char ch : text) {
        // Where char is signed, the bytes of UTF-8 text are negative and would pass the test below
        // 0x20 as control bytes.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
    return out;
}

// Cuts by length without comparing, so the text must end in the separator: a=1&b=2& becomes
// a=1&b=2. Without entries the text is empty and stays untouched.
void dropTrailingSeparator(std::string& text, const std::string& separator) {
    if (!text.empty() && !separator.empty() && text.size() >= separator.size())
        text.erase(text.size() - separator.size());
}
}  // namespace

RequestParam& RequestParam::addParam(const std::string& key, const std::string& value) {
    // Replacing a key also clears its raw mark, so the new value is escaped again.
    entries_[key] = Value{value, false};
    return *this;
}

void RequestParam::setValue(const std::string& key, const std::string& value) { addParam(key, value); }

RequestParam& RequestParam::addRawParam(const std::string& key, const std::string& value) {
    entries_[key] = Value{value, true};
    return *this;
}

void RequestParam::removeParam(const std::string& key) { entries_.erase(key); }

std::string RequestParam::toString(const std::string& separator) const {
    std::string body;
    for (const auto& entry : entries_) {
        body += formEscape(entry.first);
        body += '=';
        body += entry.second.raw ? entry.second.text : formEscape(entry.second.text);
        body += separator;
    }
    dropTrailingSeparator(body, separator);
    return body;
}

std::string RequestParam::toJsonStringUTF8(const std::string& separator) const {
    std::string members;
    for (const auto& entry : entries_) {
        members += jsonQuoted(entry.first);
        members += ':';
        members += jsonQuoted(entry.second.text);
        members += separator;
    }
    dropTrailingSeparator(members, separator);
    return "{" + members + "}";
}

std::string RequestParam::toJsonString(const std::string& separator) const {
    return URLEncode(toJsonStringUTF8(separator));
}
