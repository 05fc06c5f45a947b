// Each road beside its anchor, the library it stands on doing the same work alone:
// - 100 sequential POSTs through the engine's HTTP client (handed to a worker, the reply
//   back on the main loop) against libcurl reusing one handle on the calling thread, both on
//   the same loopback server;
// - the converter (text to engine values, freed again) against a bare cJSON parse and free,
//   on the login reply and on a reply of 1 MB;
// - a reply's whole path (body, parse, central steps, router) through the request road with
//   the game's log taking its normal lines, against a bare cJSON parse of the same text;
// - `jiemi` of a 1 MB table (file read, restored, parsed, handed over) against a bare cJSON
//   parse of its plain text;
// - the word filter over a 100 KB text with a hostile list against a list of one word
//   (WordFilterBenchmarks.cpp).
// - the desktop host's start to its login scene against the start of /bin/true, both spawned
//   and waited for.
#include <benchmark/benchmark.h>
#include <cJSON.h>
#include <curl/curl.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <string>

#include "Frame/DataTable.h"
#include "Frame/MyListener.h"
#include "Frame/RequestRoad.h"
#include "Frame/TableCipher.h"
#include "RoadBenchmarks.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/services/HttpClient.h"
#include "support/TempDirs.h"
#include "support/TestServer.h"

namespace roadbench {
namespace {

constexpr int kPosts = 100;
constexpr const char* kPostBody = "account=ann&serverId=3&deviceId=bench";
constexpr const char* kTableName = "WorldUI/BenchCards.pvr.ccz";

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

const std::string& loginReply() {
    static const std::string text = readText(std::string(SAGA_SOURCE_DIR) + "/tools/server/fixtures/account!login.json");
    return text;
}

// A card table of at least `size` bytes, shaped as the game's tables are.
std::string cardTable(std::size_t size) {
    std::string text = "[";
    for (int i = 0; text.size() < size; ++i) {
        if (i) text += ",";
        const std::string n = std::to_string(i);
        text += "{\"id\":" + n + ",\"name\":\"青龙卡牌" + n + "\",\"attack\":" + std::to_string(100 + i % 900) +
                ",\"hp\":" + std::to_string(500 + i % 1500) + ",\"star\":" + std::to_string(1 + i % 5) +
                ",\"type\":" + std::to_string(i % 5) + ",\"group\":" + std::to_string(i % 7) +
                ",\"zero_skill\":" + std::to_string(1000 + i % 50) + ",\"five_skill\":" + std::to_string(2000 + i % 50) +
                ",\"ten_skill\":0,\"rate\":" + std::to_string(0.125 * (i % 16)) +
                ",\"memo\":\"上古神兽，五行属木，攻守兼备。\"}";
    }
    return text + "]";
}

const std::string& largeReply() {
    static const std::string text = "{\"res\":0,\"cards\":" + cardTable(1 << 20) + "}";
    return text;
}

const std::string& largeTable() {
    static const std::string text = cardTable(1 << 20);
    return text;
}

struct Loopback {
    testkit::TestServer server;
    Loopback() { server.reply("bench!post", testkit::Reply::json("{\"res\":0,\"message\":\"\"}")); }
};
Loopback* loopbackServer = nullptr;
Loopback& loopback() {
    if (!loopbackServer) loopbackServer = new Loopback();
    return *loopbackServer;
}

testkit::TempDirs* folders = nullptr;
// The scrambled 1 MB table in a resource root of its own.
void writeTableOnce() {
    if (folders) return;
    folders = new testkit::TempDirs();
    std::string bytes = largeTable();
    TableCipher().scramble(bytes);
    folders->writeResource(kTableName, bytes);
}

void bareCjsonParse(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        cJSON* root = cJSON_ParseWithLength(text.data(), text.size());
        benchmark::DoNotOptimize(root);
        cJSON_Delete(root);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void converter(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(eng::json::parse(text));
        eng::AutoreleasePool::instance().drain();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_CjsonParse_Login(benchmark::State& state) { bareCjsonParse(state, loginReply()); }
void BM_Converter_Login(benchmark::State& state) { converter(state, loginReply()); }
void BM_CjsonParse_1MB(benchmark::State& state) { bareCjsonParse(state, largeReply()); }
void BM_Converter_1MB(benchmark::State& state) { converter(state, largeReply()); }
void BM_CjsonParse_Table1MB(benchmark::State& state) { bareCjsonParse(state, largeTable()); }

// A reply through the request road, with the game's log at its default level: one-line
// messages only, whole replies being for a sink that asks.
void replyPath(benchmark::State& state, const std::string& text) {
    eng::setLogSink([](const std::string&) {});
    MyListener* listener = MyListener::sharedListener();
    eng::RefPtr<eng::HttpRequest> request(new eng::HttpRequest());
    request->release();
    request->setTag("bench!login");  // a tag no screen takes: the router drops it
    for (auto _ : state) {
        eng::RefPtr<eng::HttpResponse> response(new eng::HttpResponse(request.get()));
        response->release();
        response->setSucceed(true);
        response->setResponseCode(200);
        response->setResponseData(std::vector<char>(text.begin(), text.end()));
        listener->requests().countSend("bench!login");
        listener->responseCallback(nullptr, response.get());
        eng::AutoreleasePool::instance().drain();
    }
    eng::setLogSink(nullptr);
}

void BM_ReplyPath_Login(benchmark::State& state) { replyPath(state, loginReply()); }
void BM_ReplyPath_1MB(benchmark::State& state) { replyPath(state, largeReply()); }

// A process started and waited for: the desktop host until its login scene stands (no frame
// run, the tree printed into /dev/null), or /bin/true, the least a process start costs.
void startProcess(benchmark::State& state, std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(&argument[0]);
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t child = 0;
        int status = 0;
        if (posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ) != 0 ||
            waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the process did not start or failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
}

void BM_Start_True(benchmark::State& state) { startProcess(state, {"/bin/true"}); }

void BM_Start_HostToLogin(benchmark::State& state) {
    writeTableOnce();  // a writable folder of its own
    startProcess(state, {SAGA_HOST_PATH, "--resources", SAGA_RESOURCES_DIR, "--writable", folders->writablePath(),
                         "--seconds", "0"});
}

void BM_Jiemi_Table1MB(benchmark::State& state) {
    writeTableOnce();
    eng::RefPtr<eng::Array> rows(new eng::Array());
    rows->release();
    for (auto _ : state) {
        jiemi(kTableName, rows.get());
        if (rows->empty()) {
            state.SkipWithError("the table did not load");
            break;
        }
        rows->removeAllObjects();
        eng::AutoreleasePool::instance().drain();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * largeTable().size()));
}

size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

void BM_Curl_100Posts(benchmark::State& state) {
    const std::string url = loopback().server.url("bench!post");
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, kPostBody);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discard);
    for (auto _ : state) {
        for (int i = 0; i < kPosts; ++i) {
            long status = 0;
            if (curl_easy_perform(easy) != CURLE_OK ||
                (curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status), status != 200)) {
                state.SkipWithError("a request failed");
                break;
            }
        }
    }
    curl_easy_cleanup(easy);
}

void BM_HttpClient_100Posts(benchmark::State& state) {
    const std::string url = loopback().server.url("bench!post");
    eng::HttpClient* client = eng::HttpClient::getInstance();
    writeTableOnce();  // its writable folder holds the cookie jar
    client->setCookieFilename(folders->writablePath() + "cookieFile.txt");
    for (auto _ : state) {
        for (int i = 0; i < kPosts; ++i) {
            bool arrived = false, succeeded = false;
            auto* request = new eng::HttpRequest();
            request->setUrl(url);
            request->setRequestType(eng::HttpRequest::Type::POST);
            request->setRequestData(kPostBody, std::strlen(kPostBody));
            request->setTag("bench!post");
            request->setResponseCallback(nullptr, [&](eng::HttpResponse* response) {
                arrived = true;
                succeeded = response->isSucceed();
            });
            client->send(request);
            request->release();
            while (!arrived) {  // the main loop, without frames
                eng::MainThreadQueue::instance().drain();
                std::this_thread::yield();
            }
            if (!succeeded) {
                state.SkipWithError("a request failed");
                break;
            }
        }
        eng::AutoreleasePool::instance().drain();
    }
}

}  // namespace

BENCHMARK(BM_Curl_100Posts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HttpClient_100Posts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CjsonParse_Login)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Converter_Login)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ReplyPath_Login)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_CjsonParse_1MB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Converter_1MB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReplyPath_1MB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CjsonParse_Table1MB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Jiemi_Table1MB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Start_True)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Start_HostToLogin)->Unit(benchmark::kMillisecond)->UseRealTime();

const std::vector<Ratio>& ratios() {
    static const std::vector<Ratio> list = {
        {"100 sequential POSTs / libcurl, one handle", "BM_HttpClient_100Posts", "BM_Curl_100Posts", 1.2},
        {"converter, login reply / bare cJSON parse", "BM_Converter_Login", "BM_CjsonParse_Login", 1.0},
        {"converter, 1 MB reply / bare cJSON parse", "BM_Converter_1MB", "BM_CjsonParse_1MB", 1.0},
        {"reply's whole path, login / bare cJSON parse", "BM_ReplyPath_Login", "BM_CjsonParse_Login", 1.2},
        {"reply's whole path, 1 MB / bare cJSON parse", "BM_ReplyPath_1MB", "BM_CjsonParse_1MB", 1.2},
        {"jiemi, 1 MB table / bare cJSON parse", "BM_Jiemi_Table1MB", "BM_CjsonParse_Table1MB", 1.2},
        {"word filter, 100 KB text: 0.5 MB hostile list / one word", "BM_WordFilter_HostileList_100KB",
         "BM_WordFilter_OneWord_100KB", 3.0},
    };
    return list;
}

void tearDown() {
    eng::HttpClient::destroyInstance();
    eng::MainThreadQueue::instance().drain();
    eng::AutoreleasePool::instance().drain();
    delete loopbackServer;
    loopbackServer = nullptr;
    delete folders;
    folders = nullptr;
}

}  // namespace roadbench
