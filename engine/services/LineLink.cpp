/*
 * Writes one line to a socket, repeating send because it may accept only part of the bytes.
 */
#include "engine/services/LineLink.h"

#include <sys/socket.h>

namespace eng {

bool sendLine(int socket, const std::string& text) {
    const std::string line = text + "\n";
    std::size_t written = 0;
    while (written < line.size()) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE.
        const ssize_t sent = send(socket, line.data() + written, line.size() - written, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        written += static_cast<std::size_t>(sent);
    }
    return true;
}

}  // namespace eng
