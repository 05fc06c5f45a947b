/*
 * Records share, authorisation and user-info requests and answers them with outcomes set
 * beforehand. All three end in report, which posts the handler to the main-thread queue instead of
 * calling it directly. The outcome is copied at the request, so changing it afterwards affects
 * later requests only.
 */
#include "engine/services/ShareKit.h"

#include "engine/base/MainThreadQueue.h"

namespace eng {

ShareKit& ShareKit::instance() {
    static ShareKit kit;
    return kit;
}

void ShareKit::registerApp(const std::string& appKey, const std::string& appSecret) {
    appKey_ = appKey;
    appSecret_ = appSecret;
}

void ShareKit::setPlatformConfig(int platform, const TextMap& config) { platformConfigs_[platform] = config; }

void ShareKit::authorize(int platform, ResultHandler handler) {
    authorizeRequests_.push_back(platform);
    // Takes effect before the handler is called; a failed or cancelled outcome leaves an earlier
    // authorisation in place.
    if (authOutcome_.state == kSucceeded) authorized_.insert(platform);
    report(authOutcome_, platform, std::move(handler));
}

void ShareKit::getUserInfo(int platform, ResultHandler handler) {
    userInfoRequests_.push_back(platform);
    report(userOutcome_, platform, std::move(handler));
}

void ShareKit::showShareMenu(const std::vector<int>& platforms, const Dictionary* content,
                             Point position, int arrowDirection, ResultHandler handler) {
    ShareRecord record;
    record.platforms = platforms;
    // Null content records an empty map; other values are flattened to text.
    if (content)
        for (const auto& entry : *content) record.content[entry.first] = readString(entry.second.get());
    record.position = position;
    record.arrowDirection = arrowDirection;
    shares_.push_back(record);
    report(shareOutcome_, platforms.empty() ? 0 : platforms.front(), std::move(handler));
}

void ShareKit::setAuthorized(int platform, bool authorized) {
    if (authorized) authorized_.insert(platform);
    else authorized_.erase(platform);
}

// Each state passes its current value as the fallback for an absent key. An error text replaces
// the whole share result, whatever the share state is.
void ShareKit::configure(const KeyValueConfig& config) {
    shareOutcome_.state = config.getInt("share_state", shareOutcome_.state);
    if (config.has("share_error")) shareOutcome_.result = {{"error", config.get("share_error")}};
    authOutcome_.state = config.getInt("auth_state", authOutcome_.state);
    userOutcome_.state = config.getInt("user_state", userOutcome_.state);
}

// Request numbers start again at 1; handlers already posted carry their own copies and are not
// withdrawn.
void ShareKit::reset() {
    *this = ShareKit();
}

void ShareKit::report(const Outcome& outcome, int platform, ResultHandler handler) {
    // A request without a handler uses up no number.
    if (!handler) return;
    const int request = nextRequest_++;
    // The result dictionary is made on the main thread, where engine objects live.
    MainThreadQueue::instance().post([handler, outcome, platform, request] {
        // This reference keeps the result alive during the handler call; a handler that needs it
        // longer must hold its own.
        RefPtr<Dictionary> result(new Dictionary());
        result->release();
        for (const auto& entry : outcome.result) result->setString(entry.second, entry.first);
        handler(request, outcome.state, platform, result.get());
    });
}

}  // namespace eng
