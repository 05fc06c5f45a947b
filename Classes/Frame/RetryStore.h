#pragma once
// The requests sent and not yet answered: one PendingRequest per tag ({"url", "tag",
// "typeIsPost", "data", "num"}), kept until a reply with that tag parses. Transport failures
// mark their entry; the retry pass then decides, per marked entry, whether to send it again,
// to give it up (after its sixth send) or, for the server list, to move to the urgent server
// (after its eighth send, while the login scene can ask again). Knows nothing of HTTP or nodes.
#include <set>
#include <string>
#include <vector>

#include "engine/base/Values.h"

class RetryStore {
public:
    static constexpr int kGiveUpAboveSends = 5;
    static constexpr int kUrgentAboveSends = 7;
    static constexpr const char* kServerListTag = "servers!showServers";

    struct Request {
        std::string url;
        std::string tag;
        bool isPost = false;
        std::string body;
    };
    // What one retry pass asks for, in the order the entries were stored.
    struct Pass {
        std::vector<Request> resend;
        std::vector<std::string> givenUp;
        bool switchToUrgent = false;
    };

    RetryStore();

    // A new tag gets an entry with "num" 1; a stored one takes the new url, method and body
    // and counts one more send.
    void record(const Request& request);
    void remove(const std::string& tag);
    void clear();
    bool empty() const { return entries_->empty(); }
    std::size_t size() const { return entries_->count(); }
    // The entry of the tag, or null.
    eng::Dictionary* entryFor(const std::string& tag) const;
    // "num" of the tag's entry, 0 when there is none.
    int sendCount(const std::string& tag) const;
    eng::Array* entries() const { return entries_.get(); }

    // Marks the tag's entry as failed; a tag without an entry is not marked.
    void markFailed(const std::string& tag);
    bool isMarked(const std::string& tag) const { return failed_.count(tag) != 0; }
    bool hasMarks() const { return !failed_.empty(); }

    // Decides the pass over the marked entries and clears the marks. Given-up entries are
    // removed; an urgent switch empties the store, and the other marked entries are still
    // given up or sent again (with a fresh count).
    Pass takeRetryPass(bool loginSceneRegistered);

private:
    static Request requestOf(const eng::Dictionary* entry);

    eng::RefPtr<eng::Array> entries_;
    std::set<std::string> failed_;
};
