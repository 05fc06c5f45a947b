#pragma once
// Reading the game's static DataTable files: scrambled JSON stored under texture-like names.
#include <string>

#include "engine/base/Values.h"

// Reads the DataTable `fileName` (resolved through the search paths, the download folder first)
// into the given container. A missing file, text that does not parse, or a top-level value of
// the other kind leaves the container as it was.
void jiemi(const std::string& fileName, eng::Array* array);
void jiemi(const std::string& fileName, eng::Dictionary* dictionary);

class DataTable {
public:
    // Restores the stored bytes and parses them; the autoreleased top-level value, or null.
    static eng::Object* decode(std::string storedBytes);
    // The raw stored bytes of a table file; false when it cannot be found or read.
    static bool readStoredBytes(const std::string& fileName, std::string& bytes);
};
