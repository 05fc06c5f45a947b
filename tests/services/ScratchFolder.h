/*
 * Ties a directory's life to an object: the path is stored with a trailing slash so file() can
 * simply append, and the destructor deletes the tree.
 */
#pragma once
// A fresh folder under /tmp for one test, removed with everything in it afterwards.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class ScratchFolder {
public:
    ScratchFolder() {
        char name[] = "/tmp/saga-services-XXXXXX";
        // mkdtemp fills in the X's in place, hence the writable array; an empty path marks
        // failure.
        path_ = mkdtemp(name) ? std::string(name) + "/" : std::string();
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + name; }
    std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }

private:
    std::string path_;
};
