#pragma once
// The URL encoders and decoder of request texts.
#include <string>

// 0-9 -> '0'-'9', 10-15 -> 'A'-'F'.
char ToHex(unsigned char nibble);
// 'A'-'Z' -> c - 55, 'a'-'z' -> c - 87, '0'-'9' -> 0-9; any other character gives 0.
unsigned char FromHex(unsigned char c);

// Letters, digits and "-._~" stay, a space becomes "+", every other byte "%XX".
std::string UrlEncode(const std::string& text);
// "+" becomes a space, "%" with two hex digits the byte; a "%" without them is copied.
std::string UrlDecode(const std::string& text);
// Letters and digits stay, white space becomes "+", every other byte "%XX" ("-._~" included).
std::string URLEncode(const std::string& text);
