/*
 * Runs an httplib server on a thread of its own, lets a test script the answers and keeps what
 * arrived. For each GET or POST the handler records the request, picks a reply, waits out its
 * delay and sends it, so a request can be on record before it is answered. Handlers and test share
 * the scripts and the record list under mutex_, and recorded_ wakes a waiting test after each new
 * record. Paths lose a leading slash when scripted, recorded and looked up, so both spellings
 * match.
 */
#include "TestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <stdexcept>

#include <httplib.h>

namespace testkit {
namespace {
std::string lower(std::string text) {
    // tolower() is defined only for unsigned char values and EOF, hence the cast for bytes above
    // 127.
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string stripSlash(const std::string& path) {
    return !path.empty() && path[0] == '/' ? path.substr(1) : path;
}

std::map<std::string, std::string> parseForm(const std::string& body) {
    std::map<std::string, std::string> form;
    std::istringstream pairs(body);
    std::string pair;
    while (std::getline(pairs, pair, '&')) {
        if (pair.empty()) continue;
        const auto equals = pair.find('=');
        // "id=3&flag&id=4" gives id -> "4" and flag -> "": a repeated key keeps its last value.
        if (equals == std::string::npos) form[pair] = "";
        else form[pair.substr(0, equals)] = pair.substr(equals + 1);
    }
    return form;
}

std::map<std::string, std::string> parseCookies(const std::string& header) {
    std::map<std::string, std::string> cookies;
    std::istringstream items(header);
    std::string item;
    while (std::getline(items, item, ';')) {
        // In "a=1; b=2" the second piece starts with a space, which would otherwise become part of
        // the cookie's name.
        item = trim(item);
        const auto equals = item.find('=');
        if (equals != std::string::npos) cookies[item.substr(0, equals)] = item.substr(equals + 1);
    }
    return cookies;
}

// Empty contents alone cannot tell a missing file from an empty one, so ok reports whether the
// open worked.
std::string readFile(const std::string& path, bool* ok) {
    std::ifstream file(path, std::ios::binary);
    *ok = static_cast<bool>(file);
    std::ostringstream data;
    data << file.rdbuf();
    return data.str();
}
}  // namespace

Reply Reply::text(std::string body, int status) {
    Reply r;
    r.body = std::move(body);
    r.status = status;
    return r;
}

Reply Reply::json(std::string body) {
    Reply r = text(std::move(body));
    r.contentType = "application/json; charset=utf-8";
    return r;
}

Reply Reply::bytes(std::string data, std::string contentType) {
    Reply r = text(std::move(data));
    r.contentType = std::move(contentType);
    return r;
}

Reply Reply::dropped() {
    Reply r = text("{\"cut\":");
    r.drop = true;
    return r;
}

Reply& Reply::withHeader(std::string name, std::string value) {
    // Appended rather than replaced: a name may repeat, as Set-Cookie does when a reply sets
    // several cookies.
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

Reply& Reply::withCookie(const std::string& name, const std::string& value) {
    return withHeader("Set-Cookie", name + "=" + value + "; Path=/");
}

std::string RecordedRequest::header(const std::string& name) const {
    // The handler stores names in lower case, so any spelling finds them. If a header came more
    // than once, one of its values is returned.
    const auto found = headers.find(lower(name));
    return found == headers.end() ? std::string() : found->second;
}

std::string RecordedRequest::field(const std::string& key) const {
    // A missing key and an empty value both give ""; look in form itself to tell them apart.
    const auto found = form.find(key);
    return found == form.end() ? std::string() : found->second;
}

TestServer::TestServer() : server_(new httplib::Server()) {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        RecordedRequest seen;
        seen.method = req.method;
        seen.path = stripSlash(req.path);
        // The query is cut from the raw target, so it keeps the encoding the client sent.
        const auto question = req.target.find('?');
        if (question != std::string::npos) seen.query = req.target.substr(question + 1);
        seen.body = req.body;
        seen.form = parseForm(req.body);
        for (const auto& h : req.headers) seen.headers.emplace(lower(h.first), h.second);
        seen.cookies = parseCookies(req.get_header_value("Cookie"));
        seen.connection = req.remote_addr + ":" + std::to_string(req.remote_port);
        // Copied now because the record is moved away on the next line, while pick() still needs
        // both.
        const std::string path = seen.path, query = seen.query;
        record(std::move(seen));

        const Reply reply = pick(path, query);
        // pick() has released the lock by now, so a delayed reply does not block recording or the
        // test's own calls.
        if (reply.delaySeconds > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(reply.delaySeconds));
        res.status = reply.status;
        for (const auto& h : reply.headers) res.headers.emplace(h.first, h.second);
        if (reply.drop) {
            // Promise more bytes than are sent, then give up: the connection closes mid-reply.
            const std::string partial = reply.body;
            // The 7-byte body of Reply::dropped() is announced as 71 bytes. The first call writes
            // those 7, and returning false ends the transfer with 64 still owed.
            res.set_content_provider(partial.size() + 64, reply.contentType,
                                     [partial](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset == 0 && !partial.empty()) sink.write(partial.data(), partial.size());
                                         return false;
                                     });
            return;
        }
        res.set_content(reply.body, reply.contentType.c_str());
    };
    // Kept-alive requests would wait for delayed acknowledgements without TCP_NODELAY; a
    // client may send any number of requests on one connection.
    server_->set_tcp_nodelay(true);
    server_->set_keep_alive_max_count(std::numeric_limits<int>::max());
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    // Binding happens here rather than on the thread, so the port is known, and a failure can be
    // thrown, before anything runs.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("test server cannot bind a loopback port");
    // The constructor returns only once the server reports that it is running, so a test can
    // connect straight away.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestServer::~TestServer() {
    // stop() makes listen_after_bind() return; joining first would wait forever.
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string TestServer::base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

void TestServer::reply(const std::string& path, Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    standing_[stripSlash(path)] = std::move(reply);
}

void TestServer::enqueue(const std::string& path, Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    queues_[stripSlash(path)].push_back(std::move(reply));
}

void TestServer::serveFile(const std::string& path, const std::string& filePath, const std::string& contentType) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only the file's name is kept here; pick() reads the contents for each request.
    files_[stripSlash(path)] = {filePath, contentType};
}

void TestServer::clearReplies() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only the scripts go; requests recorded so far stay and still count.
    queues_.clear();
    standing_.clear();
    files_.clear();
}

Reply TestServer::pick(const std::string& path, const std::string& query) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> keys;
    // The query "filename=a.zip" on "downloadrs" gives the keys "downloadrs?filename=a.zip", then
    // "downloadrs". Each key is tried in full, queue, file, then standing reply, before the next,
    // so a standing reply with the query beats even a queued one for the bare path.
    if (!query.empty()) keys.push_back(path + "?" + query);
    keys.push_back(path);
    for (const auto& key : keys) {
        auto queue = queues_.find(key);
        if (queue != queues_.end() && !queue->second.empty()) {
            // Taken out under the lock, so two requests at once cannot get the same one-shot
            // reply.
            Reply next = std::move(queue->second.front());
            queue->second.pop_front();
            return next;
        }
        const auto file = files_.find(key);
        if (file != files_.end()) {
            bool ok = false;
            Reply r = Reply::bytes(readFile(file->second.first, &ok), file->second.second);
            // A missing file ends the search: neither a standing reply nor the bare path is tried
            // after it.
            return ok ? r : Reply::text("missing file", 404);
        }
        const auto standing = standing_.find(key);
        if (standing != standing_.end()) return standing->second;
    }
    return Reply::text("no reply scripted for " + path, 404);
}

void TestServer::record(RecordedRequest request) {
    {
        // The inner block releases the lock before the notify, so a woken waiter does not run
        // straight into a held mutex.
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(std::move(request));
    }
    recorded_.notify_all();
}

std::vector<RecordedRequest> TestServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Returned as a copy, which stays valid while handlers go on adding records.
    return requests_;
}

std::vector<RecordedRequest> TestServer::requestsTo(const std::string& path) const {
    const std::string wanted = stripSlash(path);
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<RecordedRequest> picked;
    for (const auto& r : requests_)
        if (r.path == wanted) picked.push_back(r);
    return picked;
}

RecordedRequest TestServer::last(const std::string& path) const {
    // requestsTo() takes the lock itself. The mutex is not recursive, so it must not be held here.
    const auto all = requestsTo(path);
    return all.empty() ? RecordedRequest() : all.back();
}

bool TestServer::waitForRequests(const std::string& path, std::size_t n, double seconds) const {
    const std::string wanted = stripSlash(path);
    std::unique_lock<std::mutex> lock(mutex_);
    // The condition is checked before any waiting and counts every recorded request to the path,
    // including those from before the call. For one more request after 2 earlier ones, n must be
    // 3. On a timeout the result is the condition's last value.
    return recorded_.wait_for(lock, std::chrono::duration<double>(seconds), [&] {
        std::size_t seen = 0;
        for (const auto& r : requests_) seen += r.path == wanted;
        return seen >= n;
    });
}

std::size_t TestServer::connectionCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::set<std::string> connections;
    // Requests on one kept-alive connection share the client's address and port, so the set holds
    // them once.
    for (const auto& r : requests_) connections.insert(r.connection);
    return connections.size();
}

int TestServer::unusedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, and getsockname() then tells which. If either
    // call fails the result stays 0.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);  // bound but never listening: connections to it are refused meanwhile
    return port;
}

}  // namespace testkit
