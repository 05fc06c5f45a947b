#pragma once
// The shared temporary resource root and writable folder, plus writers of the real files the
// frame reads: scrambled DataTable files and property lists.
#include <string>

#include "Frame/TableCipher.h"
#include "engine/base/Object.h"
#include "support/TempDirs.h"

class FrameTestFolders : public testkit::TempDirs {
public:
    ~FrameTestFolders() { eng::AutoreleasePool::instance().drain(); }

    // A DataTable file in its stored (scrambled) form below the resource root, from JSON text.
    std::string writeTable(const std::string& name, std::string json) const {
        TableCipher().scramble(json);
        return writeResource(name, json);
    }
    // The same below the writable folder (the download folder lives there).
    std::string writeDownloadedTable(const std::string& name, std::string json) const {
        TableCipher().scramble(json);
        return writeWritable(name, json);
    }
    // A property list below the resource root whose body (the XML inside <plist>) is given.
    std::string writePlist(const std::string& name, const std::string& body) const {
        return writeResource(name,
                             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<plist version=\"1.0\">" + body + "</plist>\n");
    }
};
