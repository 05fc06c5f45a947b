#pragma once
// The line protocol of the local real-time link: one JSON text a line on a socket.
#include <string>

namespace eng {

// Writes the text and a newline whole; false when the socket closed.
bool sendLine(int socket, const std::string& text);

}  // namespace eng
