// The engine's HTTP client against the loopback test server: real libcurl, real sockets.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "ScratchFolder.h"
#include "support/FaultServer.h"
#include "support/TestServer.h"
#include "support/Wait.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/services/HttpClient.h"

using eng::HttpClient;
using eng::HttpRequest;
using eng::HttpResponse;
using eng::RefPtr;
using testkit::Reply;

namespace {

// What a callback saw, copied out of the response.
struct Seen {
    bool arrived = false;
    bool succeed = false;
    // Stays at -1 until a callback runs, which keeps "no reply yet" apart from the 0 that a
    // refused connection reports.
    long code = -1;
    std::string body, error, tag, setCookie;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test has its own cookie file in its scratch folder, so a session cookie cannot leak
        // from one test into the next.
        client()->setCookieFilename(scratch.file("cookies.txt"));
        client()->setTimeoutForConnect(5);
        client()->setTimeoutForRead(5);
    }
    void TearDown() override {
        // The client goes first so that its workers queue nothing more. Then the queue is emptied,
        // and last the pool, which may hold objects that the drained work released.
        HttpClient::destroyInstance();
        eng::MainThreadQueue::instance().drain();
        eng::AutoreleasePool::instance().drain();
    }
    // After destroyInstance this makes a new client, which knows nothing of the settings made in
    // SetUp.
    static HttpClient* client() { return HttpClient::getInstance(); }

    // Sends and returns the slot the callback fills.
    std::shared_ptr<Seen> send(const std::string& url, HttpRequest::Type type = HttpRequest::Type::GET,
                               const std::string& body = "", const std::string& tag = "t",
                               eng::Object* target = nullptr) {
        // The callback holds a share of the slot, so it has somewhere to write even when the test
        // has already let go of the returned pointer.
        auto seen = std::make_shared<Seen>();
        RefPtr<HttpRequest> request(new HttpRequest());
        // RefPtr holds its own reference, so the one that came with `new` is given up here.
        // Without this the request would never be freed.
        request->release();
        request->setUrl(url);
        request->setRequestType(type);
        if (!body.empty()) request->setRequestData(body.data(), body.size());
        request->setTag(tag);
        request->setResponseCallback(target, [seen](HttpResponse* response) {
            seen->arrived = true;
            seen->succeed = response->isSucceed();
            seen->code = response->getResponseCode();
            seen->body = response->getResponseDataString();
            seen->error = response->getErrorBuffer();
            // Read through the response's own request, which shows that the reply came back
            // matched to what was sent.
            seen->tag = response->getHttpRequest()->getTag();
            seen->setCookie = response->headerValue("set-cookie");
        });
        client()->send(request.get());
        return seen;
    }

    static bool arrive(const std::shared_ptr<Seen>& seen, double seconds = 10) {
        // The callback runs when the main queue is drained, so waitUntil has to drain it while it
        // polls. Callback and check thus share this thread, and `arrived` needs no lock.
        return testkit::waitUntil([&] { return seen->arrived; }, seconds);
    }

    ScratchFolder scratch;
    // Destroyed before `scratch`, being declared after it. TearDown has run by then, so the client
    // is gone before its server stops.
    testkit::TestServer server;
};

TEST_F(HttpClientTest, PostCarriesFormBodyAndReplyCarriesStatusBodyAndTag) {
    server.reply("gu!shakeDice", Reply::json("{\"res\":0}").withHeader("X-Extra", "1"));
    auto seen = send(server.url("gu!shakeDice"), HttpRequest::Type::POST, "diceNum=2&shakeNo=7", "gu!shakeDice");
    ASSERT_TRUE(arrive(seen));
    EXPECT_TRUE(seen->succeed);
    EXPECT_EQ(seen->code, 200);
    EXPECT_EQ(seen->body, "{\"res\":0}");
    EXPECT_EQ(seen->tag, "gu!shakeDice");
    EXPECT_TRUE(seen->error.empty());

    const auto request = server.last("gu!shakeDice");
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, "diceNum=2&shakeNo=7");
    EXPECT_EQ(request.field("diceNum"), "2");
    EXPECT_EQ(request.field("shakeNo"), "7");
}

TEST_F(HttpClientTest, GetSendsNoBodyAndHonoursQuery) {
    // The same path is registered with and without the query. Getting "[1]" proves the query
    // reached the server and chose the reply, while the request itself is looked up by the bare
    // path.
    server.reply("servers!showServers?iosOrAndroid=android", Reply::json("[1]"));
    server.reply("servers!showServers", Reply::json("[0]"));
    auto seen = send(server.url("servers!showServers?iosOrAndroid=android"));
    ASSERT_TRUE(arrive(seen));
    EXPECT_EQ(seen->body, "[1]");
    const auto request = server.last("servers!showServers");
    EXPECT_EQ(request.method, "GET");
    EXPECT_TRUE(request.body.empty());
    EXPECT_EQ(request.query, "iosOrAndroid=android");
}

TEST_F(HttpClientTest, CookieOfTheFirstReplyGoesWithTheSecondRequestAndIntoTheJarFile) {
    server.reply("account!login", Reply::json("{}").withCookie("JSESSIONID", "abc123"));
    server.reply("gu!gainUserInfo", Reply::json("{}"));
    auto login = send(server.url("account!login"), HttpRequest::Type::POST, "name=x");
    ASSERT_TRUE(arrive(login));
    // Path=/ is what lets the cookie go along to a different address on the same server.
    EXPECT_EQ(login->setCookie, "JSESSIONID=abc123; Path=/");
    auto next = send(server.url("gu!gainUserInfo"));
    ASSERT_TRUE(arrive(next));

    EXPECT_TRUE(server.last("account!login").cookies.empty());
    EXPECT_EQ(server.last("gu!gainUserInfo").cookies.at("JSESSIONID"), "abc123");
    // The client is still running here, so the jar is written when the cookie arrives and not just
    // at shutdown.
    EXPECT_NE(scratch.read("cookies.txt").find("abc123"), std::string::npos);
    // The login cookie is readable by this user only.
    const auto permissions = std::filesystem::status(scratch.file("cookies.txt")).permissions();
    EXPECT_EQ(permissions, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(HttpClientTest, SequentialRequestsShareOneConnection) {
    server.reply("gu!shakeDice", Reply::json("{\"res\":0}"));
    server.reply("gu!gainUserInfo", Reply::json("{\"res\":0}"));
    server.reply("missing", Reply::text("no", 404));
    // More requests than a server's default allowance per connection, GETs, POSTs and a 404.
    for (int i = 0; i < 12; ++i) {
        // Even rounds are POSTs and odd rounds are GETs, and round 5 asks for the address that
        // answers 404.
        const bool post = i % 2 == 0;
        auto seen = post ? send(server.url("gu!shakeDice"), HttpRequest::Type::POST, "n=" + std::to_string(i))
                         : send(server.url(i == 5 ? "missing" : "gu!gainUserInfo"));
        ASSERT_TRUE(arrive(seen));
        EXPECT_EQ(seen->succeed, i != 5);
    }
    EXPECT_EQ(server.requests().size(), 12u);
    // One connection for all twelve: neither the change of method nor the 404 may cost it.
    EXPECT_EQ(server.connectionCount(), 1u);
    // The last POST is round 10, since round 11 is a GET.
    EXPECT_EQ(server.last("gu!shakeDice").field("n"), "10");
}

// The file changes (a new file renamed over it) only when the cookies do.
TEST_F(HttpClientTest, TheCookieFileIsWrittenOnlyWhenACookieChanges) {
    const std::string jar = scratch.file("cookies.txt");
    const auto fileIdentity = [&jar] {
        struct stat info {};
        // The inode number stands for the file's identity, with -1 for no file. A new file renamed
        // over the jar brings another inode, so an equal number shows that the jar was not
        // replaced.
        return ::stat(jar.c_str(), &info) == 0 ? static_cast<long long>(info.st_ino) : -1LL;
    };
    server.reply("plain", Reply::json("{}"));
    ASSERT_TRUE(arrive(send(server.url("plain"))));
    EXPECT_EQ(fileIdentity(), -1) << "no cookie yet: no file";

    server.reply("account!login", Reply::json("{}").withCookie("JSESSIONID", "first"));
    ASSERT_TRUE(arrive(send(server.url("account!login"))));
    const long long written = fileIdentity();
    ASSERT_NE(written, -1);
    const std::string text = scratch.read("cookies.txt");
    EXPECT_NE(text.find("first"), std::string::npos);

    ASSERT_TRUE(arrive(send(server.url("plain"))));
    ASSERT_TRUE(arrive(send(server.url("account!login"))));  // the same cookie once more
    EXPECT_EQ(fileIdentity(), written);
    EXPECT_EQ(scratch.read("cookies.txt"), text);

    server.reply("account!login", Reply::json("{}").withCookie("JSESSIONID", "second"));
    ASSERT_TRUE(arrive(send(server.url("account!login"))));
    EXPECT_NE(fileIdentity(), written);
    EXPECT_NE(scratch.read("cookies.txt").find("second"), std::string::npos);
    // Checked again because the replacing file brings its own permissions with it; those of the
    // first file do not carry over.
    const auto permissions = std::filesystem::status(jar).permissions();
    EXPECT_EQ(permissions, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(HttpClientTest, NewClientReadsTheCookieJarFileAndEmptyNameMeansTheDefaultFile) {
    server.reply("account!login", Reply::json("{}").withCookie("JSESSIONID", "kept"));
    server.reply("gu!gainUserInfo", Reply::json("{}"));
    ASSERT_TRUE(arrive(send(server.url("account!login"))));
    // Ends the cookies held in memory, so "kept" can reach the next request only by way of the
    // file.
    HttpClient::destroyInstance();

    client()->setCookieFilename(scratch.file("cookies.txt"));
    ASSERT_TRUE(arrive(send(server.url("gu!gainUserInfo"))));
    EXPECT_EQ(server.last("gu!gainUserInfo").cookies.at("JSESSIONID"), "kept");

    // The default jar lives in the writable folder.
    std::filesystem::create_directories(scratch.path() + "writable");
    // The folder is given without a closing slash, and the default cookie path below still has one
    // before the file name.
    eng::FileUtils::instance().setWritablePath(scratch.path() + "writable");
    client()->setCookieFilename("");
    EXPECT_EQ(client()->getCookieFilename(), scratch.path() + "writable/cookieFile.txt");
    ASSERT_TRUE(arrive(send(server.url("account!login"))));
    EXPECT_NE(scratch.read("writable/cookieFile.txt").find("kept"), std::string::npos);
    // FileUtils is shared by the whole process and would otherwise go on pointing into this test's
    // scratch folder.
    eng::FileUtils::instance().reset();
}

TEST_F(HttpClientTest, FailuresAreNotSuccess) {
    struct Case {
        const char* name;
        Reply reply;
        long code;
    };
    // A 302 is reported as it came, so redirects are not followed. The dropped reply shows why the
    // status alone does not decide success: it says 200, but the transfer broke off.
    const Case cases[] = {
        {"status 404", Reply::text("missing", 404), 404},
        {"status 500", Reply::text("boom", 500), 500},
        {"status 302", Reply::text("", 302).withHeader("Location", "/elsewhere"), 302},
        {"dropped", Reply::dropped(), 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.reply("p", c.reply);
        auto seen = send(server.url("p"));
        ASSERT_TRUE(arrive(seen));
        EXPECT_FALSE(seen->succeed);
        EXPECT_EQ(seen->code, c.code);
        // The error text is filled in for a bad status too, not just for a failed transfer.
        EXPECT_FALSE(seen->error.empty());
    }
}

TEST_F(HttpClientTest, RefusedConnectionIsATransportFailure) {
    const int port = testkit::TestServer::unusedPort();
    auto seen = send("http://127.0.0.1:" + std::to_string(port) + "/gu!shakeDice");
    ASSERT_TRUE(arrive(seen));
    EXPECT_FALSE(seen->succeed);
    // No status ever arrived, so the code is 0, and a caller can tell this apart from a server
    // that answered with an error.
    EXPECT_EQ(seen->code, 0);
    EXPECT_FALSE(seen->error.empty());
}

TEST_F(HttpClientTest, TotalTimeOutEndsASlowReply) {
    // The read time-out limits the request as a whole: 1 s against a reply held back for 1.6 s.
    // The 10 s that arrive() allows leaves room for the failure to be delivered.
    client()->setTimeoutForRead(1);
    server.reply("slow", Reply::json("{}").after(1.6));
    auto seen = send(server.url("slow"));
    ASSERT_TRUE(arrive(seen));
    EXPECT_FALSE(seen->succeed);
    EXPECT_FALSE(seen->error.empty());
}

TEST_F(HttpClientTest, ReplyWaitsForTheMainQueueToDrain) {
    server.reply("a", Reply::json("{}"));
    auto seen = send(server.url("a"));
    // Wait for the worker to hand the reply over, without draining.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (eng::MainThreadQueue::instance().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // A little extra time in which a callback wrongly run on the worker thread would show itself
    // before the check.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(seen->arrived);
    eng::MainThreadQueue::instance().drain();
    EXPECT_TRUE(seen->arrived);
}

TEST_F(HttpClientTest, SeveralRequestsRunAtOnce) {
    for (const char* path : {"one", "two", "three"}) server.reply(path, Reply::json(path).after(0.6));
    const auto start = std::chrono::steady_clock::now();
    auto one = send(server.url("one")), two = send(server.url("two")), three = send(server.url("three"));
    // All three replies are held back 0.6 s. Running together they need little more than that,
    // well under the limit of 1.5 s.
    ASSERT_TRUE(testkit::waitUntil([&] { return one->arrived && two->arrived && three->arrived; }, 10));
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(took, 1.5);  // one after the other would take 1.8 s
    EXPECT_EQ(one->body, "one");
    EXPECT_EQ(three->body, "three");
}

TEST_F(HttpClientTest, CallbackTargetLivesUntilTheReplyIsDelivered) {
    server.reply("a", Reply::json("{}").after(0.1));
    auto* target = new eng::Object();
    eng::WeakRef<eng::Object> weak(target);
    auto seen = send(server.url("a"), HttpRequest::Type::GET, "", "t", target);
    target->release();  // the request holds the only reference now
    // The test has given up its own reference, so a target that is still alive proves the request
    // is holding it until the callback has run.
    ASSERT_TRUE(weak);
    ASSERT_TRUE(arrive(seen));
    // The last reference may still sit in the autorelease pool, so the pool is drained before the
    // target is expected to be gone.
    eng::AutoreleasePool::instance().drain();
    EXPECT_FALSE(weak);
}

TEST_F(HttpClientTest, ShutdownAbortsRunningTransfersWithoutReplies) {
    server.reply("slow", Reply::json("{}").after(1.0));
    auto seen = send(server.url("slow"));
    // Makes sure the transfer is really running; otherwise the shutdown might just drop a request
    // that had not started.
    ASSERT_TRUE(server.waitForRequests("slow", 1));
    const auto start = std::chrono::steady_clock::now();
    HttpClient::destroyInstance();
    // The reply would take 1.0 s, so finishing within 0.9 s means the transfer was cut off and not
    // waited for.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.9);
    eng::MainThreadQueue::instance().drain();
    EXPECT_FALSE(seen->arrived);
}

}  // namespace

// The observer sees every request when it is handed in and again with its reply, before the
// request's own callback; the pending count covers the time in between, failures included.
TEST_F(HttpClientTest, TrafficObserverSeesSendAndReplyAndPendingCountSettles) {
    std::vector<std::string> events;
    HttpClient::setTrafficObserver([&events](const HttpRequest& request, const HttpResponse* response) {
        events.push_back(request.getTag() + (response ? " reply " + std::to_string(response->getResponseCode()) : " sent"));
    });
    server.reply("gu!gainUserInfo", Reply::json("{\"res\":0}"));
    // The count belongs to the class and not to one client, so the checks compare against its
    // value at the start.
    const long before = HttpClient::pendingCount();
    auto ok = send(server.url("gu!gainUserInfo"), HttpRequest::Type::GET, "", "gu!gainUserInfo");
    auto missing = send(server.url("nothing!here"), HttpRequest::Type::GET, "", "nothing!here");
    // The queue has not been drained since the two sends, so neither reply has been delivered and
    // both requests are still pending.
    EXPECT_EQ(HttpClient::pendingCount(), before + 2);
    ASSERT_TRUE(arrive(ok));
    ASSERT_TRUE(arrive(missing));
    // The observer writes into the local `events`, so it has to be removed before this function
    // ends.
    HttpClient::setTrafficObserver(nullptr);
    EXPECT_EQ(HttpClient::pendingCount(), before);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0], "gu!gainUserInfo sent");
    EXPECT_EQ(events[1], "nothing!here sent");
    // The two requests run at once and may finish in either order, so the replies are searched
    // for, while the "sent" events have fixed places.
    EXPECT_NE(std::find(events.begin(), events.end(), "gu!gainUserInfo reply 200"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "nothing!here reply 404"), events.end());
}

namespace {

// Servers that misbehave on kept-alive connections: every reply must stay matched to its
// request, and every request reach the server once per send.
class KeptConnectionTest : public HttpClientTest {
protected:
    std::shared_ptr<Seen> post(const std::string& body) {
        auto seen = send(faults.url("shop!buy"), HttpRequest::Type::POST, body, "shop!buy");
        // Records a missing reply without stopping, since a function that returns a value cannot
        // use ASSERT. The caller then sees a slot that was never filled.
        EXPECT_TRUE(arrive(seen)) << body;
        return seen;
    }
    // The reply expected for a given body: "n=2" gives {"res":0,"echo":"n=2"}. Because each body
    // is different, a reply that belongs to another request is noticed at once.
    static std::string echo(const std::string& body) { return "{\"res\":0,\"echo\":\"" + body + "\"}"; }

    testkit::FaultServer faults;
};

TEST_F(KeptConnectionTest, AResponseNobodyAskedForIsNotTakenAsTheNextReply) {
    EXPECT_EQ(post("n=1")->body, echo("n=1"));
    // Written into the idle connection that the first post left open. If that connection were used
    // again, "n=2" would read this text as its reply, and each later reply would be one behind.
    ASSERT_TRUE(faults.writeUnasked(echo("unasked")));
    for (const std::string body : {"n=2", "n=3"}) {
        const auto seen = post(body);
        EXPECT_TRUE(seen->succeed);
        EXPECT_EQ(seen->body, echo(body));
    }
    EXPECT_EQ(faults.count(), 3u);
    // The spoilt connection went; the next one was kept again.
    EXPECT_EQ(faults.connectionCount(), 2u);
}

TEST_F(KeptConnectionTest, AConnectionTheServerClosedWhileIdleIsNotReused) {
    EXPECT_TRUE(post("n=1")->succeed);
    // The server closes its end while no request is running, so the client has to notice this
    // before it picks a connection for the next post.
    ASSERT_TRUE(faults.closeLatestConnection());
    const auto seen = post("n=2");
    EXPECT_TRUE(seen->succeed);
    EXPECT_EQ(seen->body, echo("n=2"));
    EXPECT_EQ(faults.count(), 2u);
}

// The decision for a kept connection closed just as a request arrives: the request fails as a
// lost one and is not sent again behind the caller's back, whatever its method.
TEST_F(KeptConnectionTest, AConnectionClosedUnderARequestFailsItInsteadOfSendingItTwice) {
    // Requests are numbered from 1 in order of arrival, so 2 hits the post "n=2" and 4 hits the
    // GET. One of each method is lost on a connection that worked for the request before.
    faults.closeUnderRequest(2);
    faults.closeUnderRequest(4);
    EXPECT_TRUE(post("n=1")->succeed);
    const auto lost = post("n=2");
    EXPECT_FALSE(lost->succeed);
    EXPECT_FALSE(lost->error.empty());
    // The lost request did reach the server, once. A silent second try would make this 3 and could
    // buy the same thing twice.
    EXPECT_EQ(faults.count(), 2u);
    EXPECT_EQ(post("n=3")->body, echo("n=3"));
    auto get = send(faults.url("gu!gainShareAward"));
    ASSERT_TRUE(arrive(get));
    EXPECT_FALSE(get->succeed);
    EXPECT_EQ(post("n=5")->body, echo("n=5"));

    const auto requests = faults.requests();
    ASSERT_EQ(requests.size(), 5u);  // one a send
    EXPECT_EQ(requests[1].body, "n=2");
    EXPECT_EQ(requests[3].method, "GET");
}

TEST_F(KeptConnectionTest, AConnectionIdleForTheLongestTimeAllowedIsClosed) {
    EXPECT_EQ(client()->getMaxIdleSeconds(), HttpClient::kDefaultMaxIdleSeconds);
    EXPECT_LT(HttpClient::kDefaultMaxIdleSeconds, 5);  // the stand-in server keeps one 5 s
    // With no idle time allowed, a connection is too old by the next send. Three posts therefore
    // open three connections, and each still gets its own reply.
    client()->setMaxIdleSeconds(0);
    for (const std::string body : {"n=1", "n=2", "n=3"}) EXPECT_EQ(post(body)->body, echo(body));
    EXPECT_EQ(faults.connectionCount(), 3u);
}

}  // namespace
