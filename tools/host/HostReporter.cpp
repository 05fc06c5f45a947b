/*
 * Prints scene changes and HTTP traffic as they happen and counts replies by request tag. Traffic
 * arrives through an observer on the HTTP client, while scene changes are found by comparing the
 * running scene with the one remembered from the last check. The traffic also decides whether a
 * hint about a missing server goes to standard error.
 */
#include "HostReporter.h"

#include <cstdio>

#include "engine/base/Json.h"
#include "engine/base/Values.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/HttpClient.h"

namespace {
// The reply's "res" as text, "-" without one (or without a JSON object).
std::string resultOf(const eng::HttpResponse& response) {
    // A reply that is not a JSON object makes the cast give null, so it ends as "-" like an object
    // without "res".
    eng::Object* parsed = eng::json::parse(response.getResponseDataString());
    const auto* reply = dynamic_cast<eng::Dictionary*>(parsed);
    if (!reply || !reply->hasKey("res")) return "-";
    return std::to_string(reply->intForKey("res"));
}
}  // namespace

void HostReporter::say(const std::string& line) {
    std::printf("[%8.2f] %s\n", eng::Director::instance().currentTime(), line.c_str());
    // Flushed line by line, so a reader on a pipe sees the output while the game is still running.
    std::fflush(stdout);
}

// Two children described as A and B give "A + B"; a scene without children gives its own
// description.
std::string HostReporter::sceneName(const eng::Scene* scene) {
    if (!scene) return "(none)";
    std::string name;
    for (const eng::Node* child : scene->getChildren()) {
        if (!name.empty()) name += " + ";
        name += child->describe();
    }
    return name.empty() ? scene->describe() : name;
}

// The observer holds this reporter, so stopWatchingTraffic must be called before the reporter goes
// away.
void HostReporter::watchTraffic() {
    eng::HttpClient::setTrafficObserver(
        [this](const eng::HttpRequest& request, const eng::HttpResponse* response) { onTraffic(request, response); });
}

void HostReporter::stopWatchingTraffic() { eng::HttpClient::setTrafficObserver(nullptr); }

// The client reports a request with a null response when it is handed over, and again with the
// response when it is done.
void HostReporter::onTraffic(const eng::HttpRequest& request, const eng::HttpResponse* response) {
    const std::string tag = request.getTag();
    if (!response) {
        say("request " + tag);
        return;
    }
    // Counted before success is known, so a failed transfer also counts as a reply in repliesFor.
    ++replies_[tag];
    if (response->isSucceed()) {
        anyAnswered_ = true;
        say("reply " + tag + " res=" + resultOf(*response));
    } else {
        say("reply " + tag + " failed: " + response->getErrorBuffer());
        hintAtMissingServer(request, *response);
    }
}

void HostReporter::hintAtMissingServer(const eng::HttpRequest& request, const eng::HttpResponse& response) {
    // A response code above 0 means that some server did answer, even if the request failed, so
    // the hint would mislead.
    if (anyAnswered_ || hinted_ || response.getResponseCode() > 0) return;
    hinted_ = true;
    std::fprintf(stderr,
                 "saga-host: no server answers at %s (%s). The sample content names the local server "
                 "stand-in: scripts/run.sh --window starts one and points a copy of the content at it; "
                 "or give --resources a folder whose configuration.plist names a server that runs.\n",
                 request.getUrl().c_str(), response.getErrorBuffer().c_str());
}

void HostReporter::checkScene() {
    eng::Scene* scene = eng::Director::instance().runningScene();
    // The same scene object, still alive; a new scene may reuse a freed one's address.
    const bool same = scene == shownAddress_ && shown_.get() == scene;
    const std::string name = sceneName(scene);
    // Before the first scene exists, null matches the remembered null; "(none)" is then stored
    // below without being printed.
    if (same && name == shownName_) return;
    shown_ = eng::WeakRef<eng::Scene>(scene);
    shownAddress_ = scene;
    if (same) {
        shownName_ = name;
        return;  // screens added to the same scene are not a scene change
    }
    shownName_ = name;
    say("scene " + name);
}

int HostReporter::repliesFor(const std::string& tag) const {
    // Looked up with find, because operator[] would add an entry for a tag that was never seen.
    const auto found = replies_.find(tag);
    return found == replies_.end() ? 0 : found->second;
}
