/*
 * Judges an entry name by its text alone, checking the start first and then each component,
 * without touching the disk.
 */
#include "Frame/PackageEntryName.h"

#include <cctype>

namespace {
bool isSeparator(char c) { return c == '/' || c == '\\'; }
}  // namespace

bool PackageEntryName::isAcceptable(const std::string& name) {
    if (name.empty()) return false;
    if (isSeparator(name[0])) return false;
    // The cast matters: isalpha is undefined for negative char values, which non-ASCII bytes can
    // give.
    if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':') return false;
    std::string::size_type start = 0;
    while (start <= name.size()) {
        std::string::size_type end = start;
        while (end < name.size() && !isSeparator(name[end])) ++end;
        // In "a/../b" the component from 2 to 4 is "..", so the name is refused; "..a" passes.
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

bool PackageEntryName::isFolder(const std::string& name) { return !name.empty() && name.back() == '/'; }
