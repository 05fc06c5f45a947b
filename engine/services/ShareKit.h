#pragma once
// Stand-in for the social share kit: platform configurations, authorisation, user
// information and the share menu. Outcomes are scripted (by tests, or by the desktop host's
// key=value file: share_state, auth_state, user_state = 1 success | 2 failure | 3 cancelled,
// share_error = text) and reach the result handler on the main thread.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Values.h"
#include "engine/services/KeyValueConfig.h"

namespace eng {

class ShareKit {
public:
    static constexpr int kSucceeded = 1;
    static constexpr int kFailed = 2;
    static constexpr int kCancelled = 3;

    using TextMap = std::map<std::string, std::string>;
    // Request number, state (1 success, 2 failure, 3 cancelled), platform type, result.
    using ResultHandler = std::function<void(int request, int state, int platform, Dictionary* result)>;

    struct Outcome {
        int state = kSucceeded;
        std::vector<std::pair<std::string, std::string>> result;  // text entries of the result
    };
    struct ShareRecord {
        std::vector<int> platforms;
        TextMap content;
        Point position;
        int arrowDirection = 0;
    };

    static ShareKit& instance();

    void registerApp(const std::string& appKey, const std::string& appSecret);
    void setPlatformConfig(int platform, const TextMap& config);
    void authorize(int platform, ResultHandler handler);
    void cancelAuthorize(int platform) { authorized_.erase(platform); }
    bool hasAuthorized(int platform) const { return authorized_.count(platform) != 0; }
    void getUserInfo(int platform, ResultHandler handler);
    // The result reports the first platform of the list.
    void showShareMenu(const std::vector<int>& platforms, const Dictionary* content, Point position,
                       int arrowDirection, ResultHandler handler);

    // Scripting.
    void setShareOutcome(Outcome outcome) { shareOutcome_ = std::move(outcome); }
    void setAuthOutcome(Outcome outcome) { authOutcome_ = std::move(outcome); }
    void setUserInfoOutcome(Outcome outcome) { userOutcome_ = std::move(outcome); }
    void setAuthorized(int platform, bool authorized);
    void configure(const KeyValueConfig& config);

    // Recorded.
    const std::string& appKey() const { return appKey_; }
    const std::map<int, TextMap>& platformConfigs() const { return platformConfigs_; }
    const std::vector<ShareRecord>& shares() const { return shares_; }
    const std::vector<int>& authorizeRequests() const { return authorizeRequests_; }
    const std::vector<int>& userInfoRequests() const { return userInfoRequests_; }
    void reset();

private:
    void report(const Outcome& outcome, int platform, ResultHandler handler);

    std::string appKey_, appSecret_;
    std::map<int, TextMap> platformConfigs_;
    std::set<int> authorized_;
    Outcome shareOutcome_, authOutcome_, userOutcome_;
    std::vector<ShareRecord> shares_;
    std::vector<int> authorizeRequests_, userInfoRequests_;
    int nextRequest_ = 1;
};

}  // namespace eng
