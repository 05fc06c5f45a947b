/*
 * Fills a byte buffer in which adding and replacing both ignore null or empty input, so only
 * clearRawData empties it.
 */
#include "Frame/Response.h"

void Response::addRawData(const char* bytes, std::size_t n) {
    if (bytes && n > 0) bytes_.insert(bytes_.end(), bytes, bytes + n);
}

void Response::setRawData(const char* bytes, std::size_t n) {
    if (!bytes || n == 0) return;
    bytes_.assign(bytes, bytes + n);
}

void Response::clearRawData() {
    bytes_.clear();
    bytes_.shrink_to_fit();
}
