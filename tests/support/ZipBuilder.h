#pragma once
// Builds real zip packages (with minizip's writer) for the updater's and unpacking tests.
#include <string>
#include <utility>
#include <vector>

namespace testkit {

class ZipBuilder {
public:
    // A folder entry; the name ends in "/" (added when missing).
    ZipBuilder& folder(std::string name);
    ZipBuilder& file(std::string name, std::string bytes);
    // Writes the archive, entries in the order added; false on any failure.
    bool write(const std::string& path) const;
    // The archive's bytes (written through a temporary file).
    std::string bytes() const;

private:
    std::vector<std::pair<std::string, std::string>> entries_;  // name, bytes
};

}  // namespace testkit
