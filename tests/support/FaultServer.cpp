/*
 * Runs one acceptor thread and one worker thread per connection; a worker reads a request, records
 * it, then answers it or drops the connection, until the client leaves or a fault is due. The
 * test's thread works beside them, reading the records and writing to or shutting down the
 * connection of the latest request. mutex_ guards the records and descriptors, while writeMutex_
 * keeps whole responses apart and holds off a close during a write. Threads block in accept and
 * recv, so the destructor has to shut their sockets down before it joins them.
 */
#include "FaultServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <stdexcept>

namespace testkit {
namespace {

std::string lower(std::string text) {
    // The cast matters for bytes above 127: where char is signed they would be negative, which
    // std::tolower does not accept.
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Escapes quotes and backslashes, so a"b becomes "a\"b"; other bytes pass unchanged, which keeps
// UTF-8 text whole.
std::string jsonQuoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The value of a header in a block of "Name: value\r\n" lines; empty when absent.
std::string headerValue(const std::string& block, const std::string& name) {
    // The colon belongs to the match, so asking for "Content" does not find "Content-Length". For
    // "Content-Length: 12" the prefix is 15 characters long and the value starts at index 16, past
    // the space.
    const std::string wanted = lower(name) + ":";
    std::size_t start = 0;
    while (start < block.size()) {
        std::size_t end = block.find("\r\n", start);
        if (end == std::string::npos) end = block.size();
        const std::string line = block.substr(start, end - start);
        if (lower(line.substr(0, wanted.size())) == wanted) {
            const std::size_t value = line.find_first_not_of(' ', wanted.size());
            return value == std::string::npos ? std::string() : line.substr(value);
        }
        // Steps over the line break; after a last line without one, start passes the end of the
        // block and the loop stops.
        start = end + 2;
    }
    return {};
}

}  // namespace

FaultServer::FaultServer() {
    answer_ = [](const FaultRequest& request) { return "{\"res\":0,\"echo\":" + jsonQuoted(request.body) + "}"; };
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) throw std::runtime_error("fault server: no socket");
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below, so servers
    // running side by side do not collide.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    // A constructor that throws gets no destructor call, so the socket is closed here before the
    // exception leaves.
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener_);
        throw std::runtime_error("fault server: cannot listen");
    }
    port_ = ntohs(address.sin_port);
    // Started last, when the port is known and every member the thread uses has been constructed.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

FaultServer::~FaultServer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the same lock as the shutdowns: a connection accepted meanwhile is either in
        // openConnections_ and shut down here, or its acceptor sees the flag and closes it without
        // starting a worker.
        stopping_ = true;
        // Wakes the workers out of their reads; each closes its own descriptor.
        for (const int fd : openConnections_) ::shutdown(fd, SHUT_RDWR);
    }
    ::shutdown(listener_, SHUT_RDWR);
    // The acceptor is joined first because it alone adds to workers_, which can then be walked
    // without the lock. The lock must be free by now, since both kinds of thread take it on their
    // way out. The listener is closed after the join, so its number is not reused under a running
    // accept.
    acceptor_.join();
    ::close(listener_);
    for (auto& worker : workers_) worker.join();
}

std::string FaultServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/" + path;
}

void FaultServer::setAnswer(std::function<std::string(const FaultRequest&)> answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A worker copies the function as it records a request, so a change takes effect from the next
    // request recorded.
    answer_ = std::move(answer);
}

void FaultServer::closeUnderRequest(int n) {
    std::lock_guard<std::mutex> lock(mutex_);
    closeAt_.insert(n);
}

void FaultServer::acceptLoop() {
    for (;;) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        std::lock_guard<std::mutex> lock(mutex_);
        if (fd < 0 || stopping_) {
            if (fd >= 0) ::close(fd);
            return;
        }
        openConnections_.insert(fd);
        const int connection = ++connections_;
        workers_.emplace_back([this, fd, connection] { serve(fd, connection); });
    }
}

void FaultServer::serve(int fd, int connection) {
    // Lives as long as the connection: one read may bring the end of one request and the start of
    // the next, and the surplus is kept for the next pass.
    std::string pending;
    for (;;) {
        FaultRequest request;
        request.connection = connection;
        if (!readRequest(fd, pending, request)) break;
        bool closeNow = false;
        std::function<std::string(const FaultRequest&)> answer;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(request);
            // Compared after the push, so the first request of the server's life is number 1,
            // whichever connection brought it.
            closeNow = closeAt_.count(static_cast<int>(requests_.size())) > 0;
            // A connection about to close is not offered to writeUnasked() or
            // closeLatestConnection(), which then return false.
            lastRequestFd_ = closeNow ? -1 : fd;
            // Copied so that the function runs outside the lock: it may call requests() or count()
            // without deadlock. It runs on the worker's thread, possibly on several at once.
            answer = answer_;
        }
        arrived_.notify_all();
        if (closeNow || !writeAll(fd, response(answer(request)))) break;
    }
    // No write of another thread may be under way on the descriptor as it closes.
    std::lock_guard<std::mutex> writing(writeMutex_);
    std::lock_guard<std::mutex> lock(mutex_);
    // Both records of the descriptor go before it is closed, under the same lock, because the
    // system may hand the number to a new connection at once.
    openConnections_.erase(fd);
    if (lastRequestFd_ == fd) lastRequestFd_ = -1;
    ::close(fd);
}

// False when the client closes, a read or write fails, or the request line lacks its two spaces;
// serve() then ends the connection.
bool FaultServer::readRequest(int fd, std::string& pending, FaultRequest& request) {
    char buffer[4096];
    const auto readMore = [&]() {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        pending.append(buffer, static_cast<std::size_t>(n));
        return true;
    };
    std::size_t headerEnd;
    while ((headerEnd = pending.find("\r\n\r\n")) == std::string::npos) {
        if (!readMore()) return false;
    }
    // Keeps the line break of the last header, so the request line has one to be found even when
    // no headers follow.
    const std::string head = pending.substr(0, headerEnd + 2);
    const std::size_t lineEnd = head.find("\r\n");
    const std::string line = head.substr(0, lineEnd);
    const std::size_t space = line.find(' ');
    const std::size_t secondSpace = line.find(' ', space + 1);
    if (space == std::string::npos || secondSpace == std::string::npos) return false;
    request.method = line.substr(0, space);
    request.path = line.substr(space + 1, secondSpace - space - 1);
    if (!request.path.empty() && request.path[0] == '/') request.path.erase(0, 1);
    const std::string headers = head.substr(lineEnd + 2);
    const std::string lengthText = headerValue(headers, "Content-Length");
    // The body's length comes from this header alone; without it the body is taken as empty.
    const std::size_t length = lengthText.empty() ? 0 : std::stoul(lengthText);
    pending.erase(0, headerEnd + 4);
    // A client that sends this header may hold its body back until it gets the interim reply, so
    // the reply must go out before the body is awaited.
    if (lower(headerValue(headers, "Expect")) == "100-continue" && !writeAll(fd, "HTTP/1.1 100 Continue\r\n\r\n"))
        return false;
    while (pending.size() < length) {
        if (!readMore()) return false;
    }
    // Takes exactly the announced bytes; whatever follows them belongs to the next request and
    // stays in pending.
    request.body = pending.substr(0, length);
    pending.erase(0, length);
    return true;
}

// For callers that do not hold writeMutex_. writeUnasked() already holds it and uses sendAll()
// directly, as locking it twice on one thread would deadlock.
bool FaultServer::writeAll(int fd, const std::string& bytes) {
    std::lock_guard<std::mutex> lock(writeMutex_);
    return sendAll(fd, bytes);
}

bool FaultServer::sendAll(int fd, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        // send may take part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a closed
        // connection into an error return; the default signal would end the test process.
        const ssize_t n = ::send(fd, bytes.data() + written, bytes.size() - written, MSG_NOSIGNAL);
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

std::string FaultServer::response(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: keep-alive\r\n\r\n" + body;
}

bool FaultServer::writeUnasked(const std::string& body) {
    // Held throughout, so the connection cannot close under the write; its worker only reads
    // while it waits for the next request.
    std::lock_guard<std::mutex> writing(writeMutex_);
    int fd = -1;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // mutex_ is released before the write, so a slow send does not hold up the records; the
        // descriptor stays open because serve() needs writeMutex_ to close it.
        fd = lastRequestFd_;
    }
    return fd >= 0 && sendAll(fd, response(body));
}

bool FaultServer::closeLatestConnection() {
    // Held across the shutdown, so the worker cannot close the descriptor between the test and the
    // call.
    std::lock_guard<std::mutex> lock(mutex_);
    // Its worker sees the end of its reads and closes the descriptor.
    return lastRequestFd_ >= 0 && ::shutdown(lastRequestFd_, SHUT_RDWR) == 0;
}

std::vector<FaultRequest> FaultServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::size_t FaultServer::count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.size();
}

bool FaultServer::waitForRequests(std::size_t n, double seconds) const {
    std::unique_lock<std::mutex> lock(mutex_);
    // Returns at once if enough requests are already recorded, and false on timeout. A request
    // counts before it is answered, so true does not mean that its reply has been sent.
    return arrived_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return requests_.size() >= n; });
}

std::size_t FaultServer::connectionCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Counts connections that carried a recorded request, not those accepted: requests on
    // connections 1, 1 and 3 give 2.
    std::set<int> seen;
    for (const auto& request : requests_) seen.insert(request.connection);
    return seen.size();
}

}  // namespace testkit
