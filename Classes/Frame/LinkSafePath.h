#pragma once
// Creates folders and files below a root folder without following a symbolic link on the way:
// every component of the relative path is opened on its own, relative to the folder before
// it, with links refused. A link planted inside the root (to a folder elsewhere) therefore
// fails the call instead of carrying the write outside. The root itself is trusted.
#include <string>

class LinkSafePath {
public:
    // Creates the last folder of `relative` (its parents must exist); true when it was created
    // or already is a real folder.
    static bool makeFolder(const std::string& root, const std::string& relative);
    // Opens `relative` as a new regular file for writing (an existing file or link at that
    // name is removed first, never followed); the descriptor, or -1.
    static int createFile(const std::string& root, const std::string& relative);

private:
    // Opens the folder holding the last component of `relative` and sets `leaf` to that
    // component; -1 when a folder on the way is missing, a link or not a folder.
    static int openParent(const std::string& root, const std::string& relative, std::string& leaf);
};
