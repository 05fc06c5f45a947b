#pragma once
// The byte scrambling of the DataTable files: every byte is stored minus a fixed offset of the
// build (8-bit wrap-around) and restored by adding it back. The game's reader and the
// development scrambler share this one class, so the two can never drift apart.
#include <cstdint>
#include <string>

#include "Frame/BuildSettings.h"

class TableCipher {
public:
    explicit TableCipher(std::uint8_t offset = BuildSettings::kTableByteOffset) : offset_(offset) {}

    // Readable JSON bytes -> the stored form.
    void scramble(std::string& bytes) const;
    // Stored form -> readable JSON bytes.
    void restore(std::string& bytes) const;

private:
    std::uint8_t offset_;
};
