#pragma once
// A growable byte buffer that receives the body of a synchronous request.
#include <cstddef>
#include <string>
#include <vector>

class Response {
public:
    // Appends n bytes.
    void addRawData(const char* bytes, std::size_t n);
    // Replaces the content by a copy of the n bytes; n = 0 changes nothing.
    void setRawData(const char* bytes, std::size_t n);
    void clearRawData();

    // Null while empty.
    const char* data() const { return bytes_.empty() ? nullptr : bytes_.data(); }
    std::size_t length() const { return bytes_.size(); }
    std::string text() const { return std::string(bytes_.begin(), bytes_.end()); }

private:
    std::vector<char> bytes_;
};
