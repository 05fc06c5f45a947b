/*
 * Checks the byte buffer of Response on its own, then runs the synchronous client against a real
 * HTTP server inside the test process. EchoServer answers from its own thread while syncRequest
 * blocks the test's thread, and the reply text tells what arrived: the body of a POST, or the body
 * size of a GET. The failure test needs a dead port and gets one by starting a server and
 * destroying it.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <thread>

#include "Frame/Request.h"
#include "Frame/RequestParam.h"
#include "Frame/Response.h"

namespace {
// A loopback server for the synchronous client: echoes what it received.
class EchoServer {
public:
    // The handlers are registered and the port is bound before the thread starts, so port_ is
    // settled by then. The closing wait keeps a test from sending, or the destructor from
    // stopping, before the server runs.
    EchoServer() {
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("POST:" + req.body, "text/plain");
        });
        server_.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("GET:" + std::to_string(req.body.size()), "text/plain");
        });
        server_.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/echo"); });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // stop() makes listen_after_bind() return; without the join, destroying the still joinable
    // thread would end the process.
    ~EchoServer() {
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};
}  // namespace

TEST(Response, GrowsReplacesAndClears) {
    Response response;
    EXPECT_EQ(response.data(), nullptr);
    EXPECT_EQ(response.length(), 0u);
    response.addRawData("ab", 2);
    response.addRawData("c\0d", 3);
    // 2 + 3 bytes. The length is spelled out because the zero byte would cut a plain literal at
    // "abc".
    EXPECT_EQ(response.text(), std::string("abc\0d", 5));
    response.setRawData("xyz", 0);  // n = 0 changes nothing
    EXPECT_EQ(response.length(), 5u);
    response.setRawData("xyz", 3);
    EXPECT_EQ(response.text(), "xyz");
    response.clearRawData();
    EXPECT_EQ(response.data(), nullptr);
    EXPECT_EQ(response.length(), 0u);
}

TEST(SyncRequest, PostsBodiesOfAnyLengthAndGetsWithoutOne) {
    EchoServer server;
    Request request;
    Response response;
    const std::string longBody(5000, 'b');
    EXPECT_EQ(request.syncRequest(server.url("/echo"), Request::POST, longBody, &response), 0);
    EXPECT_EQ(response.text(), "POST:" + longBody);

    response.clearRawData();
    EXPECT_EQ(request.syncRequest(server.url("/echo"), Request::GET, "ignored", &response), 0);
    EXPECT_EQ(response.text(), "GET:0");

    response.clearRawData();
    // /moved is registered for GET alone, so method 7 must have gone out as a GET.
    EXPECT_EQ(request.syncRequest(server.url("/moved"), 7, "", &response), 0);  // redirection followed
    EXPECT_EQ(response.text(), "GET:0");

    response.clearRawData();
    RequestParam param;
    param.addParam("b", "2 3").addParam("a", "1");
    EXPECT_EQ(request.syncRequest(server.url("/echo"), Request::POST, param, &response), 0);
    EXPECT_EQ(response.text(), "POST:" + param.toJsonString(","));
}

TEST(SyncRequest, ReportsFailuresInsteadOfSuccess) {
    Request request;
    EXPECT_EQ(request.syncRequest("http://127.0.0.1:1/echo", Request::POST, "x", nullptr), Request::kNoResponseBuffer);

    int closedPort = 0;
    {
        EchoServer gone;  // a port that was just in use and is closed now
        // With an empty path the address ends in the port, so cutting the prefix leaves just its
        // digits.
        closedPort = std::stoi(gone.url("").substr(std::string("http://127.0.0.1:").size()));
    }
    Response response;
    response.addRawData("kept", 4);
    const int result = request.syncRequest("http://127.0.0.1:" + std::to_string(closedPort) + "/echo",
                                           Request::POST, "x", &response);
    EXPECT_NE(result, 0);
    EXPECT_EQ(response.text(), "kept");
    EXPECT_NE(request.syncRequest("not a url", Request::GET, "", &response), 0);
}
