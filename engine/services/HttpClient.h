#pragma once
// The engine's asynchronous HTTP client on libcurl. Requests run on a small pool of worker
// threads; every reply is handed to the main loop through MainThreadQueue, so callbacks run
// during a frame and never on a worker. All requests share one cookie jar kept in a file.
#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"

namespace eng {

class HttpClient {
public:
    static constexpr const char* kDefaultCookieName = "cookieFile.txt";
    static constexpr int kDefaultConnectTimeout = 15;  // seconds
    static constexpr int kDefaultTotalTimeout = 60;    // seconds, whole transfer
    static constexpr int kWorkerCount = 4;
    // A connection idle this long is closed rather than reused: below the keep-alive time of
    // the servers (the stand-in's is 5 s), so that they seldom close one as a request arrives.
    static constexpr int kDefaultMaxIdleSeconds = 4;

    static HttpClient* getInstance();
    // Stops the workers and joins them: running transfers are aborted and queued ones dropped
    // without a reply. Replies already handed to the main queue are still delivered.
    static void destroyInstance();

    // Main thread only. The request is retained until its reply has been delivered.
    void send(HttpRequest* request);

    // Watches the traffic (the desktop host prints it): called on the main thread when a
    // request is handed in (no response yet) and again just before its reply's callback.
    using TrafficObserver = std::function<void(const HttpRequest& request, const HttpResponse* response)>;
    static void setTrafficObserver(TrafficObserver observer);
    // Requests handed in whose reply has not been delivered yet: queued, running, or waiting
    // in the main queue. Requests dropped by destroyInstance no longer count.
    static long pendingCount();

    void setTimeoutForConnect(int seconds) { connectTimeout_ = seconds; }
    int getTimeoutForConnect() const { return connectTimeout_; }
    void setTimeoutForRead(int seconds) { totalTimeout_ = seconds; }
    int getTimeoutForRead() const { return totalTimeout_; }
    // 0 closes every connection after its transfer.
    void setMaxIdleSeconds(int seconds) { maxIdleSeconds_ = seconds; }
    int getMaxIdleSeconds() const { return maxIdleSeconds_; }

    // Path of the cookie jar; an empty name means "cookieFile.txt" in the writable folder
    // (FileUtils). A different path starts a new jar, loaded from that file.
    void setCookieFilename(const std::string& path) { cookieName_ = path; }
    std::string getCookieFilename() const;
    // Forgets every cookie held in memory: the next request starts a jar loaded from the
    // cookie file again (empty once the caller removed that file).
    void clearCookies() { jar_.reset(); }

    ~HttpClient();

private:
    struct Job;
    struct CookieJar;

    HttpClient();
    void startWorkersIfNeeded();
    void workerLoop();
    void perform(Job& job);
    // The most recently used idle handle (its connection is the likeliest to be open still),
    // or a new one; handed back once its transfer ended. A handle whose connection has been
    // idle too long, or has bytes or an end-of-file waiting, is closed instead of handed out:
    // whatever waits there was not asked for by the next request.
    CURL* takeHandle();
    void returnHandle(CURL* easy);
    bool reusable(CURL* easy, std::chrono::steady_clock::time_point idleSince) const;
    static void deliver(std::shared_ptr<Job> job);
    std::shared_ptr<CookieJar> jar();

    std::atomic<int> connectTimeout_{kDefaultConnectTimeout};
    std::atomic<int> totalTimeout_{kDefaultTotalTimeout};
    std::atomic<int> maxIdleSeconds_{kDefaultMaxIdleSeconds};
    std::string cookieName_;
    std::shared_ptr<CookieJar> jar_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Job>> queue_;
    std::atomic<int> queuedJobs_{0};  // queue_.size(), readable without the lock
    std::atomic<int> awakeWorkers_{0};  // workers looking at the queue before they sleep
    // Aborted jobs come back here so their request is released on the main thread.
    std::vector<std::shared_ptr<Job>> abandoned_;
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> workers_;
    struct IdleHandle {
        CURL* easy;
        std::chrono::steady_clock::time_point since;
    };
    std::vector<IdleHandle> idleHandles_;  // guarded by mutex_
    // Sockets of running transfers, shut down to cut them short when the client stops.
    std::mutex socketsMutex_;
    std::set<curl_socket_t> sockets_;
    static curl_socket_t openSocket(void* client, curlsocktype purpose, curl_sockaddr* address);
    static int closeSocket(void* client, curl_socket_t socket);
    // Refuses a second sending of the request within one transfer: libcurl sends it again on
    // a fresh connection when a kept one closes under it, unseen by the caller.
    static int beforeSending(void* job, char* remoteIp, char* localIp, int remotePort, int localPort);
    // Collects the header block and notes whether the reply sets a cookie.
    static size_t appendHeader(char* data, size_t size, size_t count, void* job);
};

}  // namespace eng
