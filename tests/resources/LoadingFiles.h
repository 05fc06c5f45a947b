#pragma once
// Files the loading screen and role creation read, written into a test's resource root: tips,
// the card table, card pictures, map tiles and the random-name table.
#include <string>
#include <vector>

#include "Frame/TableCipher.h"
#include "engine/base/Values.h"
#include "support/FixtureWriter.h"
#include "support/TempDirs.h"

namespace loadingfiles {

// A PNG signature and IHDR chunk: enough for the texture cache to know the size.
inline std::string png(unsigned width, unsigned height) {
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    const auto be32 = [&bytes](unsigned v) {
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((v >> shift) & 0xff));
    };
    be32(13);
    bytes += "IHDR";
    be32(width);
    be32(height);
    bytes += std::string("\x08\x06\x00\x00\x00", 5);
    be32(0);  // CRC, not checked by the header reader
    return bytes;
}

inline void writeTable(const testkit::TempDirs& dirs, const std::string& name, std::string json) {
    TableCipher().scramble(json);
    dirs.writeResource(name, json);
}

inline void writeTips(const testkit::TempDirs& dirs, const std::vector<std::string>& tips) {
    eng::Dictionary* help = eng::Dictionary::create();
    eng::Array* prompt = eng::Array::create();
    for (const std::string& tip : tips) prompt->addObject(eng::String::create(tip));
    help->setObject(prompt, "prompt");
    testkit::FixtureWriter(dirs.resourceRoot()).writePlist("OtherPic/help.plist", help);
}

}  // namespace loadingfiles
