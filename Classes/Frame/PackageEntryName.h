#pragma once
// Which names of a resource package's entries may be written below the download folder. A
// downloaded archive is outside input: an entry must never reach a file outside that folder.
#include <string>

class PackageEntryName {
public:
    // False for an empty name, an absolute one ("/..." or "\..."), one that starts with a drive
    // letter ("C:"), and one holding a ".." component, components split on "/" and "\".
    static bool isAcceptable(const std::string& name);
    // A folder entry: the name ends in "/".
    static bool isFolder(const std::string& name);
};
