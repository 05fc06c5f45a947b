#pragma once
// The scrambler that the card battle applies to its result texts before sending them; the game
// server restores them with the inverse step. Range and span are settings shared with it.
#include <array>
#include <string>

using ResultScramblerKey = std::array<int, 7>;

// Both change `text` in place, from its first byte up to the first zero byte.
void encryptionStr(std::string& text, const ResultScramblerKey& key);
void decodeStr(std::string& text, const ResultScramblerKey& key);
