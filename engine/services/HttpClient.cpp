#include "engine/services/HttpClient.h"

#include "engine/services/CurlLibrary.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <strings.h>

#include <chrono>
#include <cstdio>

#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"

namespace eng {

// The cookie store shared by every transfer through one curl share handle. Its file is
// written only when a reply set a cookie and the cookies differ from what the file holds.
struct HttpClient::CookieJar {
    explicit CookieJar(std::string filePath) : path(std::move(filePath)) {
        share = libcurl().shareInit();
        libcurl().shareSetopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        libcurl().shareSetopt(share, CURLSHOPT_LOCKFUNC, &CookieJar::lock);
        libcurl().shareSetopt(share, CURLSHOPT_UNLOCKFUNC, &CookieJar::unlock);
        libcurl().shareSetopt(share, CURLSHOPT_USERDATA, this);
        loadFile();
    }
    ~CookieJar() { libcurl().shareCleanup(share); }

    // Reads the file into the shared store once, so that later transfers never reload a
    // stale copy over fresher cookies.
    void loadFile() {
        CURL* easy = libcurl().easyInit();
        if (!easy) return;
        libcurl().easySetopt(easy, CURLOPT_SHARE, share);
        libcurl().easySetopt(easy, CURLOPT_COOKIEFILE, path.c_str());
        libcurl().easySetopt(easy, CURLOPT_COOKIELIST, "RELOAD");
        savedText = currentText(easy);
        libcurl().easyCleanup(easy);
    }

    // Called after a transfer whose reply set a cookie. The jar holds the login cookie, so
    // the file is written owner-only (a fresh file renamed over the old one).
    void saveIfChanged(CURL* easy) {
        const std::string text = currentText(easy);
        std::lock_guard<std::mutex> lock(fileMutex);
        if (text == savedText) return;
        if (FileUtils::instance().writeToFile(text, path, S_IRUSR | S_IWUSR)) savedText = text;
    }

    // The shared cookies in the file's format.
    static std::string currentText(CURL* easy) {
        curl_slist* cookies = nullptr;
        std::string text = "# Netscape HTTP Cookie File\n";
        if (libcurl().easyGetinfo(easy, CURLINFO_COOKIELIST, &cookies) != CURLE_OK) return text;
        for (const curl_slist* line = cookies; line; line = line->next) text.append(line->data).append("\n");
        libcurl().slistFreeAll(cookies);
        return text;
    }

    static void lock(CURL*, curl_lock_data data, curl_lock_access, void* user) {
        static_cast<CookieJar*>(user)->mutexes[data % kLocks].lock();
    }
    static void unlock(CURL*, curl_lock_data data, void* user) {
        static_cast<CookieJar*>(user)->mutexes[data % kLocks].unlock();
    }

    static constexpr int kLocks = CURL_LOCK_DATA_LAST;
    std::string path;
    CURLSH* share = nullptr;
    std::mutex mutexes[kLocks];
    std::mutex fileMutex;
    std::string savedText;  // what the file holds, as far as this jar knows
};

// Everything a worker needs, copied on the main thread at send time: workers never touch the
// engine's reference counts. `request` is only released on the main thread.
struct HttpClient::Job {
    RefPtr<HttpRequest> request;
    std::string url;
    bool post = false;
    std::vector<char> body;
    std::vector<std::string> headers;
    long connectTimeout = 0;
    long totalTimeout = 0;
    long maxIdleSeconds = 0;
    std::shared_ptr<CookieJar> jar;
    const std::atomic<bool>* stopping = nullptr;
    // Outcome, filled by the worker.
    bool completed = false;
    bool aborted = false;
    bool setsCookie = false;
    int sendings = 0;  // how often libcurl set out to send the request
    long status = 0;
    std::vector<char> responseBody;
    std::string responseHeader;
    std::string error;
};

namespace {
HttpClient* instancePtr = nullptr;
constexpr std::chrono::microseconds kStayAwake{200};

size_t appendBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::vector<char>*>(user);
    body->insert(body->end(), data, data + size * count);
    return size * count;
}

}  // namespace

size_t HttpClient::appendHeader(char* data, size_t size, size_t count, void* user) {
    auto* job = static_cast<Job*>(user);
    static constexpr char kSetCookie[] = "set-cookie:";
    const size_t length = size * count;
    if (length >= sizeof kSetCookie - 1 && ::strncasecmp(data, kSetCookie, sizeof kSetCookie - 1) == 0)
        job->setsCookie = true;
    job->responseHeader.append(data, length);
    return length;
}

namespace {

// Lets destroyInstance cut a running transfer short between two reads.
// Process-wide, so a reply still queued after destroyInstance settles its count too.
std::atomic<long> pendingRequests{0};
HttpClient::TrafficObserver& trafficObserver() {
    static HttpClient::TrafficObserver observer;
    return observer;
}

int abortWhenStopping(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

constexpr const char* kNotSentAgain =
    "the server closed the connection under the request, which is not sent again";
}  // namespace

int HttpClient::beforeSending(void* user, char*, char*, int, int) {
    // The client follows no redirects and answers no authentication challenges, so a second
    // sending is always libcurl's silent retry: a request (a purchase) that the server may
    // have received already. The caller sees a failure instead and decides what to send.
    return ++static_cast<Job*>(user)->sendings > 1 ? CURL_PREREQFUNC_ABORT : CURL_PREREQFUNC_OK;
}

curl_socket_t HttpClient::openSocket(void* user, curlsocktype /*purpose*/, curl_sockaddr* address) {
    auto* self = static_cast<HttpClient*>(user);
    const curl_socket_t fd = ::socket(address->family, address->socktype, address->protocol);
    if (fd < 0) return CURL_SOCKET_BAD;
    std::lock_guard<std::mutex> lock(self->socketsMutex_);
    if (self->stopping_) {
        ::close(fd);
        return CURL_SOCKET_BAD;
    }
    self->sockets_.insert(fd);
    return fd;
}

int HttpClient::closeSocket(void* user, curl_socket_t fd) {
    auto* self = static_cast<HttpClient*>(user);
    {
        std::lock_guard<std::mutex> lock(self->socketsMutex_);
        self->sockets_.erase(fd);
    }
    return ::close(fd);
}

HttpClient* HttpClient::getInstance() {
    if (!instancePtr) instancePtr = new HttpClient();
    return instancePtr;
}

void HttpClient::setTrafficObserver(TrafficObserver observer) { trafficObserver() = std::move(observer); }

long HttpClient::pendingCount() { return pendingRequests.load(); }

void HttpClient::destroyInstance() {
    delete instancePtr;
    instancePtr = nullptr;
}

HttpClient::HttpClient() { libcurl().globalInit(CURL_GLOBAL_DEFAULT); }

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    {
        // A transfer waiting for bytes notices at once when its socket goes down.
        std::lock_guard<std::mutex> lock(socketsMutex_);
        for (const curl_socket_t fd : sockets_) ::shutdown(fd, SHUT_RDWR);
    }
    for (auto& worker : workers_) worker.join();
    // Closes the kept-alive connections too.
    for (const IdleHandle& idle : idleHandles_) libcurl().easyCleanup(idle.easy);
    idleHandles_.clear();
    // Runs on the main thread: the requests of dropped jobs are released here.
    pendingRequests -= static_cast<long>(queue_.size());
    queue_.clear();
    abandoned_.clear();
}

std::string HttpClient::getCookieFilename() const {
    return cookieName_.empty() ? FileUtils::instance().writablePath() + kDefaultCookieName : cookieName_;
}

std::shared_ptr<HttpClient::CookieJar> HttpClient::jar() {
    // Resolved per request, so a jar follows the writable folder when that changes.
    const std::string path = getCookieFilename();
    if (!jar_ || jar_->path != path) jar_ = std::make_shared<CookieJar>(path);
    return jar_;
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    auto job = std::make_shared<Job>();
    job->request = request;
    job->url = request->getUrl();
    job->post = request->getRequestType() == HttpRequest::Type::POST;
    job->body = request->getRequestData();
    job->headers = request->getHeaders();
    job->connectTimeout = connectTimeout_;
    job->totalTimeout = totalTimeout_;
    job->maxIdleSeconds = maxIdleSeconds_;
    job->jar = jar();
    job->stopping = &stopping_;
    ++pendingRequests;
    if (trafficObserver()) trafficObserver()(*request, nullptr);
    startWorkersIfNeeded();
    bool wakeOne = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(job));
        // Every worker still awake takes a job without being woken.
        wakeOne = ++queuedJobs_ > awakeWorkers_.load();
    }
    if (wakeOne) wake_.notify_one();
}

void HttpClient::startWorkersIfNeeded() {
    if (!workers_.empty()) return;
    for (int i = 0; i < kWorkerCount; ++i) workers_.emplace_back([this] { workerLoop(); });
}

void HttpClient::workerLoop() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            // The game often sends its next request as soon as a reply is read: a worker that
            // just ended a transfer stays awake a moment to take it without being woken.
            const auto awakeUntil = std::chrono::steady_clock::now() + kStayAwake;
            ++awakeWorkers_;
            while (!stopping_ && queuedJobs_.load() == 0 && std::chrono::steady_clock::now() < awakeUntil)
                std::this_thread::yield();
            // Counted out before looking at the queue under the lock: a send that saw this
            // worker awake finds its job taken, or the send sees it asleep and wakes one.
            --awakeWorkers_;
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
            --queuedJobs_;
        }
        perform(*job);
        if (job->aborted) {
            --pendingRequests;  // never delivered
            std::lock_guard<std::mutex> lock(mutex_);
            abandoned_.push_back(std::move(job));
            continue;
        }
        deliver(std::move(job));
    }
}

bool HttpClient::reusable(CURL* easy, std::chrono::steady_clock::time_point idleSince) const {
    curl_socket_t socket = CURL_SOCKET_BAD;
    if (libcurl().easyGetinfo(easy, CURLINFO_ACTIVESOCKET, &socket) != CURLE_OK || socket == CURL_SOCKET_BAD)
        return true;  // no connection kept: the handle itself serves again
    if (std::chrono::steady_clock::now() - idleSince >= std::chrono::seconds(maxIdleSeconds_.load())) return false;
    // Between two exchanges a clean connection has nothing to read: bytes there are a response
    // nobody asked for, which libcurl would hand to the next request as its reply, and an
    // end-of-file (or an error) means the server has closed it.
    pollfd waiting{socket, POLLIN | POLLRDHUP, 0};
    return ::poll(&waiting, 1, 0) == 0;
}

CURL* HttpClient::takeHandle() {
    for (;;) {
        IdleHandle idle{};
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (idleHandles_.empty()) break;
            idle = idleHandles_.back();
            idleHandles_.pop_back();
        }
        if (reusable(idle.easy, idle.since)) return idle.easy;
        libcurl().easyCleanup(idle.easy);  // closes its connection
    }
    CURL* easy = libcurl().easyInit();
    if (!easy) return nullptr;
    // What every transfer shares stays set for the handle's life: curl keeps options between
    // transfers, and setting the cookie file again would pile up names in the handle.
    libcurl().easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    libcurl().easySetopt(easy, CURLOPT_COOKIEFILE, "");  // cookie engine on; the jar loaded the file
    libcurl().easySetopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    libcurl().easySetopt(easy, CURLOPT_HEADERFUNCTION, &HttpClient::appendHeader);
    libcurl().easySetopt(easy, CURLOPT_NOPROGRESS, 0L);
    libcurl().easySetopt(easy, CURLOPT_XFERINFOFUNCTION, abortWhenStopping);
    libcurl().easySetopt(easy, CURLOPT_XFERINFODATA, &stopping_);
    libcurl().easySetopt(easy, CURLOPT_OPENSOCKETFUNCTION, &HttpClient::openSocket);
    libcurl().easySetopt(easy, CURLOPT_OPENSOCKETDATA, this);
    libcurl().easySetopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &HttpClient::closeSocket);
    libcurl().easySetopt(easy, CURLOPT_CLOSESOCKETDATA, this);
    // One kept connection a handle, the one takeHandle looks at.
    libcurl().easySetopt(easy, CURLOPT_MAXCONNECTS, 1L);
    libcurl().easySetopt(easy, CURLOPT_PREREQFUNCTION, &HttpClient::beforeSending);
    return easy;
}

void HttpClient::returnHandle(CURL* easy) {
    // Nothing of the finished job stays pointed at; the open connection stays with the handle.
    libcurl().easySetopt(easy, CURLOPT_ERRORBUFFER, nullptr);
    libcurl().easySetopt(easy, CURLOPT_WRITEDATA, nullptr);
    libcurl().easySetopt(easy, CURLOPT_HEADERDATA, nullptr);
    libcurl().easySetopt(easy, CURLOPT_HTTPHEADER, nullptr);
    libcurl().easySetopt(easy, CURLOPT_POSTFIELDS, nullptr);
    // The share goes too, so a jar that is replaced can be freed.
    libcurl().easySetopt(easy, CURLOPT_SHARE, nullptr);
    libcurl().easySetopt(easy, CURLOPT_PREREQDATA, nullptr);
    std::lock_guard<std::mutex> lock(mutex_);
    idleHandles_.push_back(IdleHandle{easy, std::chrono::steady_clock::now()});
}

void HttpClient::perform(Job& job) {
    CURL* easy = takeHandle();
    if (!easy) {
        job.error = "cannot create a transfer";
        return;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    curl_slist* headerList = nullptr;
    for (const auto& line : job.headers) headerList = libcurl().slistAppend(headerList, line.c_str());

    libcurl().easySetopt(easy, CURLOPT_URL, job.url.c_str());
    libcurl().easySetopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    libcurl().easySetopt(easy, CURLOPT_CONNECTTIMEOUT, job.connectTimeout);
    libcurl().easySetopt(easy, CURLOPT_TIMEOUT, job.totalTimeout);
    libcurl().easySetopt(easy, CURLOPT_SHARE, job.jar->share);
    libcurl().easySetopt(easy, CURLOPT_WRITEDATA, &job.responseBody);
    libcurl().easySetopt(easy, CURLOPT_HEADERDATA, &job);
    libcurl().easySetopt(easy, CURLOPT_HTTPHEADER, headerList);
    libcurl().easySetopt(easy, CURLOPT_MAXAGE_CONN, job.maxIdleSeconds);
    libcurl().easySetopt(easy, CURLOPT_PREREQDATA, &job);
    if (job.post) {
        libcurl().easySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
        libcurl().easySetopt(easy, CURLOPT_POSTFIELDS, job.body.data());
        libcurl().easySetopt(easy, CURLOPT_POST, 1L);
    } else {
        libcurl().easySetopt(easy, CURLOPT_HTTPGET, 1L);
    }

    const CURLcode code = libcurl().easyPerform(easy);
    libcurl().easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &job.status);
    job.completed = code == CURLE_OK;
    job.aborted = code != CURLE_OK && job.stopping->load();
    if (!job.completed && job.sendings > 1) job.error = kNotSentAgain;
    else if (!job.completed) job.error = errorBuffer[0] ? errorBuffer : libcurl().easyStrerror(code);
    else if (job.status != 200) job.error = "HTTP status " + std::to_string(job.status);
    if (job.setsCookie) job.jar->saveIfChanged(easy);
    returnHandle(easy);
    libcurl().slistFreeAll(headerList);
}

void HttpClient::deliver(std::shared_ptr<Job> job) {
    // The closure owns the only reference, so the job (and its request) dies on the main thread.
    MainThreadQueue::instance().post([job = std::move(job)]() mutable {
        RefPtr<HttpRequest> request = job->request;
        RefPtr<HttpResponse> response(new HttpResponse(request.get()));
        response->release();  // RefPtr holds the only reference now
        response->setSucceed(job->completed && job->status == 200);
        response->setResponseCode(job->status);
        response->setResponseData(std::move(job->responseBody));
        response->setResponseHeader(std::move(job->responseHeader));
        response->setErrorBuffer(std::move(job->error));
        job.reset();
        --pendingRequests;
        if (trafficObserver()) trafficObserver()(*request, response.get());
        KeepAlive target(request->getTarget());
        if (request->getCallback()) request->getCallback()(response.get());
    });
}

}  // namespace eng
