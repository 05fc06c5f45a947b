#pragma once
// A fresh resource root and writable folder per test, wired into the file utilities, plus
// helpers that write the real files the frame reads (plists, scrambled tables).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Frame/TableCipher.h"
#include "engine/base/Object.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

class FrameTestFolders {
public:
    FrameTestFolders() {
        char pattern[] = "/tmp/saga-frame-XXXXXX";
        base_ = ::mkdtemp(pattern);
        std::filesystem::create_directories(resources());
        std::filesystem::create_directories(writable());
        eng::FileUtils::instance().reset();
        eng::FileUtils::instance().setResourceRoot(resources());
        eng::FileUtils::instance().setWritablePath(writable());
        eng::UserDefault::instance().reset();
    }
    ~FrameTestFolders() {
        eng::AutoreleasePool::instance().drain();
        eng::UserDefault::instance().reset();
        eng::FileUtils::instance().reset();
        std::error_code ignored;
        std::filesystem::remove_all(base_, ignored);
    }
    FrameTestFolders(const FrameTestFolders&) = delete;
    FrameTestFolders& operator=(const FrameTestFolders&) = delete;

    std::string base() const { return base_; }
    std::string resources() const { return base_ + "/res"; }
    std::string writable() const { return base_ + "/rw"; }

    // Writes bytes below the resource root (or to an absolute path) and returns the full path.
    std::string writeResource(const std::string& name, const std::string& bytes) const {
        const std::string path = name.front() == '/' ? name : resources() + "/" + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // A DataTable file in its stored (scrambled) form, from readable JSON text.
    std::string writeTable(const std::string& name, std::string json) const {
        TableCipher().scramble(json);
        return writeResource(name, json);
    }
    // A property list whose body (the XML inside <plist>) is given.
    std::string writePlist(const std::string& name, const std::string& body) const {
        return writeResource(name,
                             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                             "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                             "<plist version=\"1.0\">" + body + "</plist>\n");
    }

private:
    std::string base_;
};
