#pragma once
// A loopback HTTP/1.1 server on bare sockets that misbehaves when a test asks it to, in ways a
// well-made server library never would: it writes a response nobody asked for on a kept-alive
// connection, or reads a request and closes the connection without answering. Every request
// that reaches it is counted and recorded with the connection it came on, so a test can check
// that the client sent each request once and matched each reply to its request.
//
// Each request is answered 200 with `answer(request)` as its JSON body (by default
// {"res":0,"echo":"<the request's body>"}), on a connection kept open.
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace testkit {

struct FaultRequest {
    std::string method;
    std::string path;  // without the leading "/"
    std::string body;
    int connection = 0;  // 1 for the first connection accepted, 2 for the next...
};

class FaultServer {
public:
    FaultServer();
    ~FaultServer();
    FaultServer(const FaultServer&) = delete;
    FaultServer& operator=(const FaultServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>/" + path
    std::string url(const std::string& path) const;

    // The body of each answer; set before the requests it concerns are sent.
    void setAnswer(std::function<std::string(const FaultRequest&)> answer);

    // Writes a whole response nobody asked for on the connection of the latest request; true
    // once it is written (on loopback the client's socket then holds it).
    bool writeUnasked(const std::string& body);
    // Closes the connection of the latest request (the client keeps it idle); true once the
    // end-of-file is on its way.
    bool closeLatestConnection();
    // The n-th request (1-based, counted over every connection) is read, counted and recorded,
    // and its connection then closed without an answer.
    void closeUnderRequest(int n);

    std::vector<FaultRequest> requests() const;
    std::size_t count() const;
    // Waits (in real time) until n requests have arrived.
    bool waitForRequests(std::size_t n, double seconds = 5) const;
    std::size_t connectionCount() const;

private:
    void acceptLoop();
    void serve(int fd, int connection);
    bool readRequest(int fd, std::string& pending, FaultRequest& request);
    bool writeAll(int fd, const std::string& bytes);  // takes writeMutex_
    static bool sendAll(int fd, const std::string& bytes);
    static std::string response(const std::string& body);

    int listener_ = -1;
    int port_ = 0;
    std::thread acceptor_;
    std::vector<std::thread> workers_;
    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    bool stopping_ = false;
    std::set<int> openConnections_;
    int connections_ = 0;
    int lastRequestFd_ = -1;
    std::set<int> closeAt_;
    std::vector<FaultRequest> requests_;
    std::function<std::string(const FaultRequest&)> answer_;
    std::mutex writeMutex_;  // taken before mutex_ when both are
};

}  // namespace testkit
