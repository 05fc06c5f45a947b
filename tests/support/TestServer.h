#pragma once
// A loopback HTTP server started inside a test on an ephemeral port. Each path answers with
// scripted replies (a queue of one-shot replies first, then the path's standing reply); every
// request is recorded with its form body parsed, its headers and its cookies. Paths are named
// without the leading "/", as the game appends them to its base URL: base() + "gu!shakeDice".
// A path may also be scripted together with its query ("downloadrs?filename=a.zip"), which
// wins over the bare path.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace testkit {

struct Reply {
    std::string body;
    int status = 200;
    double delaySeconds = 0;
    // The connection is closed in the middle of the reply: the client sees a transport failure.
    bool drop = false;
    std::string contentType = "text/plain; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> headers;

    static Reply text(std::string body, int status = 200);
    static Reply json(std::string body);
    static Reply bytes(std::string data, std::string contentType = "application/octet-stream");
    static Reply dropped();
    Reply& after(double seconds) { delaySeconds = seconds; return *this; }
    Reply& withHeader(std::string name, std::string value);
    // A "Set-Cookie" header: name=value; Path=/
    Reply& withCookie(const std::string& name, const std::string& value);
};

struct RecordedRequest {
    std::string method;
    std::string path;   // without the leading "/"
    std::string query;  // raw text after "?"
    std::string body;
    // The body split at "&" and the first "=", as the game writes it (no decoding).
    std::map<std::string, std::string> form;
    // Header names in lower case.
    std::multimap<std::string, std::string> headers;
    std::map<std::string, std::string> cookies;
    // The client's end of the connection it came on ("address:port").
    std::string connection;

    std::string header(const std::string& name) const;
    std::string field(const std::string& key) const;
};

class TestServer {
public:
    TestServer();
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>/"
    std::string base() const;
    std::string url(const std::string& path) const { return base() + path; }

    // The standing reply of a path, used whenever its queue is empty.
    void reply(const std::string& path, Reply reply);
    // One-shot replies, served in order before the standing one.
    void enqueue(const std::string& path, Reply reply);
    // Serves the file's bytes as they are at request time (404 when it is missing).
    void serveFile(const std::string& path, const std::string& filePath,
                   const std::string& contentType = "application/zip");
    void clearReplies();

    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requestsTo(const std::string& path) const;
    std::size_t count(const std::string& path) const { return requestsTo(path).size(); }
    // The last request to the path; an empty record when there was none.
    RecordedRequest last(const std::string& path) const;
    // Waits (in real time) until `n` requests reached the path; does not drain the main queue.
    bool waitForRequests(const std::string& path, std::size_t n, double seconds = 5) const;
    // How many connections the recorded requests came on.
    std::size_t connectionCount() const;

    // A loopback port nobody listens on (for refused connections).
    static int unusedPort();

private:
    Reply pick(const std::string& path, const std::string& query);
    void record(RecordedRequest request);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    mutable std::condition_variable recorded_;
    std::map<std::string, std::deque<Reply>> queues_;
    std::map<std::string, Reply> standing_;
    std::map<std::string, std::pair<std::string, std::string>> files_;  // path -> file, type
    std::vector<RecordedRequest> requests_;
};

}  // namespace testkit
