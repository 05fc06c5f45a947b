/*
 * Answers the game's HTTP requests on the loopback address from fixture files and a package
 * folder. Every GET and POST goes to handle, which splits the path and passes it on as a package
 * download or as a tagged request; tagged requests under an extension need a session cookie that
 * the login hands out. bind has to succeed before run, because the fixture store is made there
 * with the bound port. The sessions and the order of log lines are guarded by one mutex.
 */
#include "StandInServer.h"

#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include <cjson/cJSON.h>
#include <httplib.h>

#include "FixtureStore.h"

namespace {
constexpr const char* kHost = "127.0.0.1";
constexpr const char* kPackagePath = "downloadrs";
// Named twice in serveFixture: it is let through without a cookie, and it is the request that
// opens a session.
constexpr const char* kSessionTag = "account!login";
constexpr const char* kSessionCookie = "SAGASESSION";
constexpr const char* kJson = "application/json; charset=utf-8";
constexpr const char* kNoSessionReply = "{\"res\":10,\"message\":\"登录已失效,请重新登录\"}";

// "/s1/gu!createRole" -> ("s1", "gu!createRole"); "/servers!showServers" -> ("", ...).
void splitPath(const std::string& path, std::string* extension, std::string* tag) {
    // The cut is at the last slash, so "/a/b/tag" gives ("a/b", "tag").
    const std::string bare = path.empty() || path[0] != '/' ? path : path.substr(1);
    const std::size_t slash = bare.rfind('/');
    *extension = slash == std::string::npos ? "" : bare.substr(0, slash);
    *tag = slash == std::string::npos ? bare : bare.substr(slash + 1);
}

// Replies that carry back what the request asked for, as the real server's do: the role
// created under the name the player chose. One row a tag and field.
struct EchoedField {
    const char* tag;
    const char* field;
};
// A row here is enough to have another field echoed.
constexpr EchoedField kEchoedFields[] = {
    {"gu!createRole", "nickname"},
};

// The value of a form field of a body, decoded; false when the body has no such field.
bool formValue(const std::string& body, const std::string& key, std::string* value) {
    std::istringstream pairs(body);
    std::string pair;
    while (std::getline(pairs, pair, '&')) {
        const std::size_t equals = pair.find('=');
        // The whole name before the equals sign has to match, so "nick=x" does not answer for
        // "nickname". The first match wins.
        if (equals == std::string::npos || pair.compare(0, equals, key) != 0) continue;
        *value = httplib::detail::decode_url(pair.substr(equals + 1), true);
        return true;
    }
    return false;
}

// The fixture with the echoed fields of its tag set to the request's values (a fixture that is
// no JSON object is served as written).
std::string withEchoedFields(const std::string& tag, const std::string& requestBody, const std::string& reply) {
    cJSON* root = nullptr;
    for (const EchoedField& echoed : kEchoedFields) {
        std::string value;
        // Without the field, or with an empty value, the fixture's own value stays.
        if (tag != echoed.tag || !formValue(requestBody, echoed.field, &value) || value.empty()) continue;
        // Parsed when the first row applies, so replies without an echo go out byte for byte as in
        // the fixture.
        if (!root) root = cJSON_Parse(reply.c_str());
        if (!cJSON_IsObject(root)) break;
        // Adding appends without looking for the same key, so the fixture's value has to go first
        // or the object would hold the field twice.
        cJSON_DeleteItemFromObjectCaseSensitive(root, echoed.field);
        cJSON_AddStringToObject(root, echoed.field, value.c_str());
    }
    // Reached with a null root when no row applied or the parse failed; cJSON accepts null in both
    // calls.
    if (!cJSON_IsObject(root)) {
        cJSON_Delete(root);
        return reply;
    }
    char* printed = cJSON_PrintUnformatted(root);
    // The text is copied before cJSON's buffer is freed.
    std::string echoedReply = printed ? printed : reply;
    cJSON_free(printed);
    cJSON_Delete(root);
    return echoedReply;
}

// The form keys of a body, without their values (which may hold passwords).
std::string formKeys(const std::string& body) {
    std::string keys;
    std::istringstream pairs(body);
    std::string pair;
    while (std::getline(pairs, pair, '&')) {
        // Doubled separators leave empty pairs: "name=x&&pw=y" is shown as "name,pw".
        if (pair.empty()) continue;
        if (!keys.empty()) keys += ",";
        keys += pair.substr(0, pair.find('='));
    }
    return keys;
}

// Package names stay inside the package folder: "<folder>/<file>.zip" of plain characters.
bool isPackageName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find("..") != std::string::npos) return false;
    // The length is tested first, because size() - 4 would wrap around for a shorter name.
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".zip") != 0) return false;
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '_' || c == '-' || c == '.';
        // Slashes are allowed here for subfolders, which is why a leading slash and ".." are ruled
        // out above.
        if (!plain) return false;
    }
    return true;
}

bool readFile(const std::string& path, std::string* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream data;
    data << in.rdbuf();
    *bytes = data.str();
    return true;
}

// The format may take up to three strings; printf ignores those it does not use. The flush lets a
// reader on a pipe see the line at once.
void say(const char* format, const std::string& a, const std::string& b = "", const std::string& c = "") {
    std::printf(format, a.c_str(), b.c_str(), c.c_str());
    std::fflush(stdout);
}
}  // namespace

StandInServer::StandInServer(Options options) : options_(std::move(options)), http_(new httplib::Server) {
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        handle(request, response);
    };
    // The game keeps its connections open: without TCP_NODELAY each kept-alive reply would
    // wait for a delayed acknowledgement, and a connection may carry any number of requests.
    http_->set_tcp_nodelay(true);
    http_->set_keep_alive_max_count(std::numeric_limits<int>::max());
    http_->Get(".*", handler);
    http_->Post(".*", handler);
}

StandInServer::~StandInServer() = default;

int StandInServer::bind(int port) {
    const int bound = port == 0 ? http_->bind_to_any_port(kHost) : (http_->bind_to_port(kHost, port) ? port : -1);
    // The store writes the port into its replies, so it can be made only now that the number is
    // known. The real-time port has to be in the options already by this time.
    if (bound > 0) fixtures_.reset(new FixtureStore(options_.fixtures, options_.scenario, bound, options_.realtimePort));
    return bound > 0 ? bound : -1;
}

// False at once when bind has not succeeded; otherwise it blocks until stop ends the listening.
bool StandInServer::run() { return fixtures_ && http_->listen_after_bind(); }

void StandInServer::stop() { http_->stop(); }

void StandInServer::handle(const httplib::Request& request, httplib::Response& response) {
    std::string extension;
    std::string tag;
    splitPath(request.path, &extension, &tag);
    // Only the bare path is a download; the same word under an extension is looked up as a tag.
    if (extension.empty() && tag == kPackagePath) {
        servePackage(request, response);
        return;
    }
    serveFixture(extension, tag, request, response);
}

void StandInServer::serveFixture(const std::string& extension, const std::string& tag,
                                 const httplib::Request& request, httplib::Response& response) {
    // httplib calls the handlers from several threads. The lock is held for the whole request, so
    // the session set stays consistent and the two halves of a log line stay together.
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string where = extension.empty() ? "account" : extension;
    // Game-server tags need the login's session cookie; the login itself opens one.
    if (!extension.empty() && tag != kSessionTag && !hasSession(request)) {
        say("refused %s %s (no session cookie)\n", tag, where);
        response.set_content(kNoSessionReply, kJson);
        return;
    }
    std::string body;
    std::string source;
    // This comes after the session check, so a refused request is not counted and does not use up
    // a scenario's numbered reply.
    if (!fixtures_->replyFor(tag, &body, &source)) {
        say("missing %s %s (no fixture)\n", tag, where);
        response.status = 404;
        response.set_content("no fixture for this tag", "text/plain");
        return;
    }
    // A login without a fixture has already returned, so it opens no session. The cookie's path is
    // the root, so a login under "/s1" also counts for "/s2".
    if (!extension.empty() && tag == kSessionTag) {
        response.set_header("Set-Cookie", std::string(kSessionCookie) + "=" + openSession() + "; Path=/");
    }
    say("request %s %s fields=%s", tag, where, formKeys(request.body));
    say(" fixture=%s\n", source);
    response.set_content(withEchoedFields(tag, request.body, body), kJson);
}

void StandInServer::servePackage(const httplib::Request& request, httplib::Response& response) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string name = request.get_param_value("filename");
    std::string bytes;
    // The name is checked before it becomes part of a path. A request without the parameter gives
    // an empty name, which is refused here too.
    if (!isPackageName(name) || !readFile(options_.packages + "/" + name, &bytes)) {
        say("missing package %s\n", name);
        response.status = 404;
        response.set_content("no such package", "text/plain");
        return;
    }
    say("download %s bytes=%s\n", name, std::to_string(bytes.size()));
    response.set_content(bytes, "application/zip");
}

// The caller holds mutex_, here and in openSession; locking it again would deadlock, as std::mutex
// is not recursive.
bool StandInServer::hasSession(const httplib::Request& request) {
    const std::string cookies = request.get_header_value("Cookie");
    const std::string prefix = std::string(kSessionCookie) + "=";
    std::istringstream parts(cookies);
    std::string part;
    while (std::getline(parts, part, ';')) {
        // Browsers and clients put a space after each semicolon: "a=1; b=2" splits into "a=1" and
        // " b=2".
        const std::size_t start = part.find_first_not_of(' ');
        if (start == std::string::npos) continue;
        const std::string cookie = part.substr(start);
        // The prefix ends in the equals sign, so a longer cookie name does not match. An unknown
        // id does not end the search; a later cookie may still fit.
        if (cookie.compare(0, prefix.size(), prefix) == 0 && sessions_.count(cookie.substr(prefix.size()))) return true;
    }
    return false;
}

std::string StandInServer::openSession() {
    // The count goes up first, so the ids run desk1, desk2 and so on without repeating.
    const std::string id = "desk" + std::to_string(++sessionCount_);
    sessions_.insert(id);
    return id;
}
