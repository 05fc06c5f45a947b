#pragma once
// Settings of the encrypted, compressed texture archives: the four 32-bit parts of their key
// (indexes 0 to 3) and whether their pixels carry premultiplied alpha. The key is a secret of
// the build: it is kept here for the archive reader and never logged.
#include <cstdint>

namespace eng {

class TextureArchive {
public:
    static constexpr int kKeyParts = 4;

    // An index outside 0..3 is ignored.
    static void setKeyPart(int index, std::uint32_t value);
    // 0 for an index outside 0..3 or a part not set.
    static std::uint32_t keyPart(int index);
    // True once all four parts were handed in.
    static bool hasKey();

    static void setPremultipliedAlpha(bool premultiplied);
    static bool premultipliedAlpha();

    // Forgets the key and the alpha setting (tests).
    static void reset();
};

}  // namespace eng
