/*
 * Moves table bytes in place between readable and stored form through one wrapping addition.
 */
#include "Frame/TableCipher.h"

namespace {
void shiftEveryByte(std::string& bytes, std::uint8_t by) {
    for (char& c : bytes) c = static_cast<char>(static_cast<std::uint8_t>(static_cast<std::uint8_t>(c) + by));
}
}  // namespace

void TableCipher::scramble(std::string& bytes) const {
    // Subtracts by adding the complement: with offset 5, 65 becomes 65 + 251 = 316, kept as 60.
    shiftEveryByte(bytes, static_cast<std::uint8_t>(256 - offset_));
}

void TableCipher::restore(std::string& bytes) const { shiftEveryByte(bytes, offset_); }
