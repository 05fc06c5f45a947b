/*
 * Plays a real-time script to one loopback connection at a time. After a successful bind, run
 * accepts a link, serve cuts its bytes into lines, and answer matches each line against the script
 * and writes the replies. The loops poll with a short timeout so that stop, called from another
 * thread, is noticed. The script object is shared by successive links and is not reset between
 * them.
 */
#include "RealtimePort.h"

#include <cstdio>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/base/Json.h"
#include "engine/services/LineLink.h"

namespace {

// The longest an idle loop waits before it looks at the stop flag again.
constexpr int kPollMilliseconds = 100;

std::string keysOf(const eng::Dictionary* params) {
    std::string keys;
    if (params == nullptr) return keys;
    for (const auto& [key, value] : *params) {
        if (!keys.empty()) keys += ",";
        keys += key;
    }
    return keys;
}

eng::RealtimeSend sendOf(const eng::Dictionary* message) {
    eng::RealtimeSend send;
    send.kind = message->stringForKey("kind");
    send.cmd = message->stringForKey("cmd");
    // A send without a room gets -1, which keeps it apart from room 0.
    send.room = message->hasKey("room") ? message->intForKey("room") : -1;
    auto* params = message->get<eng::Dictionary>("params");
    // Missing params become an empty dictionary, so a send built here carries one in either case.
    send.params = params ? params : eng::Dictionary::create();
    return send;
}

// What the log shows of a send: chat texts and login names stay out.
std::string shownCommand(const eng::RealtimeSend& send) {
    return send.kind == "zone" || send.kind == "room" ? send.cmd : "-";
}

}  // namespace

RealtimePort::~RealtimePort() {
    // Also closes the socket that a failed bind leaves in the member.
    if (listener_ >= 0) close(listener_);
}

int RealtimePort::bind(int port) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) return -1;
    const int yes = 1;
    // Lets a restarted server take the same port while connections of the last run are still in
    // TIME_WAIT.
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 4) != 0)
        return -1;
    // For port 0 the system picks the number, so the real one is read back from the socket.
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    return port_;
}

void RealtimePort::stop() { stopping_ = true; }

void RealtimePort::run() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        // A timeout gives 0 and an error a negative number; both lead back to the stop flag.
        if (poll(&waiting, 1, kPollMilliseconds) <= 0) continue;
        const int link = accept(listener_, nullptr, nullptr);
        if (link < 0) continue;
        std::printf("realtime link opened\n");
        std::fflush(stdout);
        serve(link);
        close(link);
        std::printf("realtime link closed\n");
        std::fflush(stdout);
    }
}

void RealtimePort::serve(int link) {
    eng::Dictionary* opening = eng::Dictionary::create();
    opening->setObject(script_.state.get(), "state");
    writeLine(link, eng::json::print(opening));
    // Drained after the write, since the line is printed from the dictionary created above.
    eng::AutoreleasePool::instance().drain();
    std::string pending;
    char buffer[4096];
    while (!stopping_) {
        pollfd waiting{link, POLLIN, 0};
        if (poll(&waiting, 1, kPollMilliseconds) <= 0) continue;
        const ssize_t got = read(link, buffer, sizeof buffer);
        // Zero means the peer closed the link, a negative number a read error. Either ends the
        // link, and an unfinished line in pending is dropped.
        if (got <= 0) return;
        pending.append(buffer, static_cast<std::size_t>(got));
        // TCP keeps no message borders: one read may hold several lines or a part of one. Two
        // lines and a half give two answers, and the half stays in pending for the next read.
        for (std::size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            answer(link, pending.substr(0, end));
            pending.erase(0, end + 1);
            eng::AutoreleasePool::instance().drain();
        }
    }
}

void RealtimePort::answer(int link, const std::string& line) {
    const auto* message = dynamic_cast<const eng::Dictionary*>(eng::json::parse(line));
    if (message == nullptr) {
        std::printf("realtime refused a line that is not a JSON object\n");
        std::fflush(stdout);
        // A refused line is still closed with the answered mark, because the host waits for one
        // per send.
        writeLine(link, R"({"answered":true})");
        return;
    }
    const eng::RealtimeSend send = sendOf(message);
    eng::RealtimeRule* rule = script_.take(send);
    std::printf("realtime %s %s room=%d fields=%s rule=%s\n", send.kind.c_str(), shownCommand(send).c_str(), send.room,
                keysOf(send.params.get()).c_str(), rule ? "fired" : "none");
    std::fflush(stdout);
    // Connect events come before those of a fired rule. A connect send with one script event and a
    // rule of a state and two events gets the state, three events and the answered mark, in this
    // order.
    std::vector<eng::RealtimeScriptEvent> events;
    if (send.kind == "connect") events = script_.onConnect;
    if (rule != nullptr) {
        if (rule->state) {
            eng::Dictionary* state = eng::Dictionary::create();
            state->setObject(rule->state.get(), "state");
            writeLine(link, eng::json::print(state));
        }
        events.insert(events.end(), rule->events.begin(), rule->events.end());
    }
    for (const eng::RealtimeScriptEvent& event : events)
        writeLine(link, eng::json::print(eng::RealtimeScript::eventObject(event)));
    writeLine(link, R"({"answered":true})");
}

bool RealtimePort::writeLine(int link, const std::string& text) { return eng::sendLine(link, text); }
