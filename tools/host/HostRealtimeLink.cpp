/*
 * Carries the game's real-time calls to a server over a TCP socket, one JSON object per line, and
 * turns the lines that come back into state and timed events. Calls enter through onSend on the
 * bridge; a reader thread splits the incoming bytes into lines and posts them to the main thread,
 * where take sorts them. The members are changed on the main thread, so the reader works with its
 * own copies of the socket and the generation. That generation goes up whenever a link opens or
 * closes, which makes lines of an earlier link recognisable.
 */
#include "HostRealtimeLink.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/core/Director.h"
#include "engine/services/LineLink.h"
#include "engine/services/RealtimeEventEntry.h"
#include "engine/services/RealtimePeerBridge.h"

namespace {

// Posted by readLines after its last line, so take learns of the link's end in order, behind the
// lines that came before it.
constexpr const char* kEndOfLink = "";

// Tries the first IPv4 address found and blocks the caller while connecting. The caller owns the
// returned descriptor; -1 means that nothing was left open.
int openSocket(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || found == nullptr) return -1;
    const int link = socket(found->ai_family, found->ai_socktype, found->ai_protocol);
    if (link >= 0 && connect(link, found->ai_addr, found->ai_addrlen) != 0) {
        ::close(link);
        freeaddrinfo(found);
        return -1;
    }
    freeaddrinfo(found);
    return link;
}

std::string messageOf(const eng::RealtimeSend& send) {
    eng::Dictionary* message = eng::Dictionary::create();
    message->setString(send.kind, "kind");
    message->setString(send.cmd, "cmd");
    message->setDouble(send.room, "room");
    message->setObject(send.params.get(), "params");
    return eng::json::print(message);
}

}  // namespace

HostRealtimeLink::HostRealtimeLink()
    : timers_(new eng::Object()), self_(std::make_shared<HostRealtimeLink*>(this)) {
    // The RefPtr keeps the object alive, so the reference that came with new is given up. The
    // object serves only as the target under which the timers are filed.
    timers_->release();
}

// The order matters: queued lines are disarmed first, then the reader is joined, and last the
// timers go, because their callbacks hold this object.
HostRealtimeLink::~HostRealtimeLink() {
    *self_ = nullptr;
    close();
    eng::Director::instance().scheduler().unscheduleAllForTarget(timers_.get());
}

void HostRealtimeLink::install(eng::RecordingJavaBridge& bridge) {
    eng::RealtimePeerBridge::install(bridge, &state_, [this](const eng::RealtimeSend& send) { onSend(send); });
}

void HostRealtimeLink::onSend(const eng::RealtimeSend& send) {
    if (send.kind == "connect") {
        // For a connect, cmd carries the host and room the port. Once the link is open, the
        // connect itself also goes out as a line below.
        open(send.cmd, send.room);
        if (!connected()) {
            eng::log("real-time link: no server at %s:%d", send.cmd.c_str(), send.room);
            deliverLater("connection", R"({"success":false})", 0);
            return;
        }
    }
    if (!connected()) {
        eng::log("real-time link: %s %s not sent, no link", send.kind.c_str(), send.cmd.c_str());
        return;
    }
    if (send.kind == "removeRoom") state_.leave(send.room);
    if (eng::sendLine(link_, messageOf(send))) ++awaiting_;
    // The line is sent before the socket closes. The close makes the reader's own end mark
    // outdated, so the game gets one "disconnect" event and not two.
    if (send.kind == "disconnect") {
        close();
        deliverLater("disconnect", "{}", 0);
    }
}

void HostRealtimeLink::open(const std::string& host, int port) {
    // An earlier reader must be joined before reader_ is assigned again; assigning to a
    // std::thread that is still joinable ends the program.
    close();
    link_ = openSocket(host, port);
    if (link_ < 0) return;
    const int link = link_;
    const unsigned generation = ++generation_;
    reader_ = std::thread([this, link, generation] { readLines(link, generation); });
}

void HostRealtimeLink::close() {
    if (link_ < 0) return;
    ++generation_;
    // Shutdown wakes the reader out of its blocking read so that the join can return. The
    // descriptor is closed after the join, since its number could otherwise be reused while the
    // reader still reads from it.
    shutdown(link_, SHUT_RDWR);
    if (reader_.joinable()) reader_.join();
    ::close(link_);
    link_ = -1;
    awaiting_ = 0;
}

// On the reader thread: only texts cross over to the main loop.
void HostRealtimeLink::readLines(int link, unsigned generation) {
    // Posted work shares this pointer and can therefore run after the link object is gone; it then
    // finds null and does nothing.
    std::shared_ptr<HostRealtimeLink*> self = self_;
    auto hand = [self, generation](std::string line) {
        eng::MainThreadQueue::instance().post([self, generation, line] {
            if (*self) (*self)->take(line, generation);
        });
    };
    // A read may end in the middle of a line, so the remainder waits here. Reads of "ab\ncd" and
    // "e\n" give the lines "ab" and "cde"; an unfinished last line is dropped when the link ends.
    std::string pending;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(link, buffer, sizeof buffer);
        if (got <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(got));
        for (std::size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            if (end > 0) hand(pending.substr(0, end));
            pending.erase(0, end + 1);
        }
    }
    hand(kEndOfLink);
}

void HostRealtimeLink::take(const std::string& line, unsigned generation) {
    // If a link opened as generation 1 and was then closed, the counter stands at 2 and lines
    // still queued with 1 stop here.
    if (generation != generation_) return;
    if (line == kEndOfLink) {
        close();
        deliverLater("disconnect", "{}", 0);
        return;
    }
    const auto* message = dynamic_cast<const eng::Dictionary*>(eng::json::parse(line));
    if (message == nullptr) {
        eng::log("real-time link: a line that is not a JSON object, dropped");
        return;
    }
    if (message->hasKey("answered")) {
        if (awaiting_ > 0) --awaiting_;
        return;
    }
    if (const auto* state = message->get<eng::Dictionary>("state")) {
        state_.merge(state);
        return;
    }
    const std::string type = message->stringForKey("type");
    if (type.empty()) {
        eng::log("real-time link: an event without a type, dropped");
        return;
    }
    const auto* param = message->get<eng::Dictionary>("param");
    deliverLater(type, param ? eng::json::print(param) : "{}", message->doubleForKey("after"));
}

// Each event gets its own timer name, so several can wait under the same target without clashing.
// The count drops before delivery, so whatever the event sets off no longer sees it as pending.
// Closing the link does not cancel events already scheduled.
void HostRealtimeLink::deliverLater(const std::string& type, const std::string& param, double after) {
    ++pending_;
    eng::Director::instance().scheduler().scheduleOnce(
        timers_.get(), "event" + std::to_string(nextTimer_++),
        [this, type, param](float) {
            --pending_;
            eng::RealtimeEventEntry::deliver(type, param);
        },
        static_cast<float>(after < 0 ? 0 : after));
}
