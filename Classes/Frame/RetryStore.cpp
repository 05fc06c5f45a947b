/*
 * Keeps requests in a list in the order their tags were first recorded and, beside it, a set of
 * tags whose sending failed. A pass uses up those marks and returns what to do, but sends nothing
 * itself. A request handed back for resending counts one more send only when the caller records it
 * again.
 */
#include "Frame/RetryStore.h"

#include "engine/base/Log.h"

using eng::Dictionary;

RetryStore::RetryStore() : entries_(eng::Array::create()) {}

void RetryStore::record(const Request& request) {
    eng::log("测试通讯存储条数=%zu", entries_->count());
    // A stored tag keeps its place in the list, and recording it does not lift a failure mark
    // already set.
    if (Dictionary* entry = entryFor(request.tag)) {
        entry->setString(request.url, "url");
        entry->setObject(eng::Bool::create(request.isPost), "typeIsPost");
        entry->setString(request.body, "data");
        entry->setObject(eng::Integer::create(entry->intForKey("num") + 1), "num");
        return;
    }
    Dictionary* entry = Dictionary::create();
    entry->setString(request.url, "url");
    entry->setString(request.tag, "tag");
    entry->setObject(eng::Bool::create(request.isPost), "typeIsPost");
    entry->setString(request.body, "data");
    entry->setObject(eng::Integer::create(1), "num");
    entries_->addObject(entry);
}

void RetryStore::remove(const std::string& tag) {
    // Walking from the end keeps the indices still to be visited valid after a removal.
    for (std::size_t i = entries_->count(); i-- > 0;) {
        if (entries_->at<Dictionary>(i)->stringForKey("tag") == tag) entries_->removeObjectAtIndex(i);
    }
    failed_.erase(tag);
}

void RetryStore::clear() {
    entries_->removeAllObjects();
    failed_.clear();
}

Dictionary* RetryStore::entryFor(const std::string& tag) const {
    for (const auto& item : *entries_) {
        auto* entry = static_cast<Dictionary*>(item.get());
        if (entry->stringForKey("tag") == tag) return entry;
    }
    return nullptr;
}

int RetryStore::sendCount(const std::string& tag) const {
    const Dictionary* entry = entryFor(tag);
    return entry ? entry->intForKey("num") : 0;
}

void RetryStore::markFailed(const std::string& tag) {
    // A failure reported for an entry already removed would otherwise leave a mark that belongs to
    // nothing.
    if (entryFor(tag)) failed_.insert(tag);
}

RetryStore::Request RetryStore::requestOf(const Dictionary* entry) {
    return Request{entry->stringForKey("url"), entry->stringForKey("tag"),
                   eng::readBool(entry->objectForKey("typeIsPost")), entry->stringForKey("data")};
}

RetryStore::Pass RetryStore::takeRetryPass(bool loginSceneRegistered) {
    Pass pass;
    // Taking the marks out first makes each count for one pass only; the clear gives the
    // moved-from set a known state.
    const std::set<std::string> failed = std::move(failed_);
    failed_.clear();
    // Walk a snapshot: given-up entries leave the store during the walk.
    std::vector<eng::RefPtr<Dictionary>> snapshot;
    // These references keep the entries usable after clear() or remove() takes them out of the
    // array.
    for (const auto& item : *entries_) snapshot.emplace_back(static_cast<Dictionary*>(item.get()));
    for (const auto& entry : snapshot) {
        const std::string tag = entry->stringForKey("tag");
        if (!failed.count(tag)) continue;
        const int sends = entry->intForKey("num");
        const bool serverList = tag == kServerListTag;
        // Seven sends of the server list still lead to a resend, eight to the switch. Without the
        // login scene it is resent however high the count, since the give-up rule below exempts
        // it.
        if (serverList && sends > kUrgentAboveSends) {
            eng::log("服务器挂了----------=%d", sends);
            if (loginSceneRegistered) {
                eng::log("启用应急服务");
                clear();
                pass.switchToUrgent = true;
                // The other requests that failed in this window still get their own rule:
                // emptying the store must not drop them without a word.
                continue;
            }
        }
        if (!serverList && sends > kGiveUpAboveSends) {
            pass.givenUp.push_back(tag);
            remove(tag);
            continue;
        }
        pass.resend.push_back(requestOf(entry.get()));
    }
    return pass;
}
