// The request road fed a reply body: the input is a tag, a line break and the body, handed to
// the central listener as the HTTP client hands a finished transfer. Every reply step runs
// (JSON kinds, channel replies, central keys, result codes, the router and its custom routes),
// then the engine's clock runs long enough for the boxes that close by themselves. Requests
// the road sends on its own go to a loopback port nobody listens on.
#include "Frame/Globals.h"
#include "Frame/MyListener.h"
#include "Frame/RequestRoad.h"
#include "Frame/PresentationQueue.h"
#include "Frame/RetryStore.h"
#include "Frame/UserInfo.h"
#include "FuzzSetUp.h"
#include "engine/base/Json.h"
#include "engine/services/HttpClient.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"

namespace {

const char* const kLevelRules = R"({"blood": {"basis": 100, "level": 20}, "vigor": {"basis": 50, "level": 5},
  "cardCaps": {"basis": 20, "level": 2, "caps": 60}, "goodsCaps": {"basis": 10, "level": 3, "caps": 40},
  "power": {"basis": 3, "level": 10, "caps": 12, "levelCaps": 60}})";

void startIteration() {
    fuzzkit::startFreshDirector();
    MyListener* listener = MyListener::sharedListener();
    listener->retryStore().clear();
    listener->registry = ScreenRegistry();
    listener->presentationQueue().clear();
    eng::Director::instance().scheduler().unscheduleAllForTarget(listener);
    UserInfo::releaseUserInfo();
    dataGlobal_dic = dynamic_cast<eng::Dictionary*>(eng::json::parse(kLevelRules));
    serverUrl_str = "http://127.0.0.1:1/";
    GLOBAL_SERVERURL_URL = "http://127.0.0.1:1/";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzkit::startProcess();
    std::string tag, body;
    fuzzkit::splitAtLine(data, size, tag, body);
    startIteration();

    MyListener* listener = MyListener::sharedListener();
    eng::HttpRequest* request = eng::HttpRequest::create();
    request->setUrl(serverUrl_str + tag);
    request->setTag(tag);
    listener->copyCommunicationDataStorage(request->getUrl(), tag, true, "");
    listener->requests().countSend(tag);
    eng::HttpResponse* response = new eng::HttpResponse(request);
    response->setSucceed(true);
    response->setResponseCode(200);
    response->setResponseData(std::vector<char>(body.begin(), body.end()));
    listener->responseCallback(nullptr, response);
    response->release();
    eng::Director::instance().advance(2.5);

    eng::HttpClient::destroyInstance();
    fuzzkit::endIteration();
    eng::Director::instance().reset();
    UserInfo::releaseUserInfo();
    dataGlobal_dic.reset();
    fuzzkit::endIteration();
    return 0;
}
