/*
 * Holds the archive key parts and the alpha flag in one process-wide state that the static methods
 * share. Setters and getters go through settings(), and reset() replaces the whole state with a
 * fresh one.
 */
#include "engine/platform/TextureArchive.h"

namespace eng {

namespace {
struct ArchiveSettings {
    std::uint32_t parts[TextureArchive::kKeyParts] = {};
    // Kept apart from the values, so hasKey() depends on which parts were handed in, not on what
    // they contain.
    bool partSet[TextureArchive::kKeyParts] = {};
    bool premultiplied = false;
};

ArchiveSettings& settings() {
    static ArchiveSettings state;
    return state;
}

bool validIndex(int index) { return index >= 0 && index < TextureArchive::kKeyParts; }
}  // namespace

void TextureArchive::setKeyPart(int index, std::uint32_t value) {
    if (!validIndex(index)) return;
    settings().parts[index] = value;
    settings().partSet[index] = true;
}

std::uint32_t TextureArchive::keyPart(int index) { return validIndex(index) ? settings().parts[index] : 0; }

bool TextureArchive::hasKey() {
    for (bool set : settings().partSet)
        if (!set) return false;
    return true;
}

void TextureArchive::setPremultipliedAlpha(bool premultiplied) { settings().premultiplied = premultiplied; }

bool TextureArchive::premultipliedAlpha() { return settings().premultiplied; }

void TextureArchive::reset() { settings() = ArchiveSettings(); }

}  // namespace eng
