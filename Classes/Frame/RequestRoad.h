#pragma once
// The listener's request road: sends every HTTP request, keeps the retry store and runs its
// retry pass, covers the scene with the one waiting layer, and reads each reply up to the
// router (transport failures, parsing, the channel replies, the central keys, "res" 10 and 1).
#include <map>
#include <string>

#include "Frame/RetryStore.h"
#include "Frame/UserInfoChanges.h"

namespace eng {
class Array;
class Dictionary;
class HttpClient;
class HttpResponse;
}
class MyListener;

class RequestRoad {
public:
    explicit RequestRoad(MyListener& listener) : l_(listener) {}

    void sendRequest(const std::string& url, const std::string& tag, bool isPost, const std::string& body);
    void copyCommunicationDataStorage(const std::string& url, const std::string& tag, bool isPost,
                                      const std::string& body);
    void deleteCommunicationEntry(const std::string& tag);
    void addCurrentSceneWaitingLayer();
    void deleteCurrentSceneWaitingLayer();
    void delayedDeletionWaitLayer();
    void responseCallback(eng::HttpClient* client, eng::HttpResponse* response);
    void dataErrorRetryRequest();
    void responseArrayCallback(const std::string& tag, eng::Array* array);
    // Shows what a refresh of the player's record changed: the vigour period and the tick,
    // the wallet and a purchase completing on the top-up screen, the notice bar.
    void applyPlayerChanges(const UserInfoChanges& changes);

    // Counts a send whose reply the road waits for: sendRequest does, and so does whatever
    // hands replies to responseCallback without the HTTP client (the fuzz targets).
    void countSend(const std::string& tag) { ++outstanding_[tag]; }
    // Sends of the tag whose reply (or failure) has not come back yet.
    int outstandingSends(const std::string& tag) const;

    RetryStore& retryStore() { return retryStore_; }
    const std::string& failedTag() const { return failedTag_; }

private:
    // Takes one outstanding send of the tag for its reply; false when there is none, so the
    // reply answers nothing the game asked (a reply twice) and must not be applied.
    bool takeOutstandingSend(const std::string& tag);
    // Reply steps, in the order responseCallback takes them.
    void handleTransportFailure(const std::string& tag, eng::HttpResponse* response);
    void handleParsedObject(const std::string& tag, eng::Dictionary* reply);
    void applyCentralKeys(eng::Dictionary* reply);
    void handleResultOne(const std::string& tag, eng::Dictionary* reply);
    void giveUp(const std::string& tag);

    MyListener& l_;
    std::string failedTag_;
    RetryStore retryStore_;
    std::map<std::string, int> outstanding_;
};
