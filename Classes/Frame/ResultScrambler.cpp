/*
 * Shifts the bytes of a text by the key's numbers in turn and wraps a result that leaves the range
 * by adding or subtracting the span. Both directions share one walk, so a given position meets the
 * same key number in each.
 */
#include "Frame/ResultScrambler.h"

#include "Frame/BuildSettings.h"

namespace {
template <class Step>
void walkUpToZero(std::string& text, const ResultScramblerKey& key, Step step) {
    std::size_t keyIndex = 0;
    for (char& ch : text) {
        if (ch == '\0') break;
        ch = static_cast<char>(step(static_cast<unsigned char>(ch), key[keyIndex]));
        keyIndex = (keyIndex + 1) % key.size();
    }
}
}  // namespace

void encryptionStr(std::string& text, const ResultScramblerKey& key) {
    walkUpToZero(text, key, [](unsigned char byte, int k) {
        // The sum is cut to eight bits before the range test: 250 + 10 is tested as 4.
        unsigned char v = static_cast<unsigned char>(byte + k);
        if (v > BuildSettings::kResultRangeTop) v = static_cast<unsigned char>(v - BuildSettings::kResultSpan);
        return v;
    });
}

void decodeStr(std::string& text, const ResultScramblerKey& key) {
    walkUpToZero(text, key, [](unsigned char byte, int k) {
        unsigned char v = static_cast<unsigned char>(byte - k);
        if (v <= BuildSettings::kResultRangeBottom) v = static_cast<unsigned char>(v + BuildSettings::kResultSpan);
        return v;
    });
}
