#include "Frame/Request.h"

#include <curl/curl.h>

#include "Frame/RequestParam.h"
#include "Frame/Response.h"

Request::Request() : curl_(curl_easy_init()) {}

Request::~Request() {
    if (curl_) curl_easy_cleanup(static_cast<CURL*>(curl_));
}

std::size_t Request::_receive(char* bytes, std::size_t size, std::size_t count, void* response) {
    const std::size_t n = size * count;
    static_cast<Response*>(response)->addRawData(bytes, n);
    return n;
}

int Request::syncRequest(const std::string& url, int method, const std::string& body, Response* response) {
    if (!response) return kNoResponseBuffer;
    CURL* curl = static_cast<CURL*>(curl_);
    if (!curl) return CURLE_FAILED_INIT;
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Request::_receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, response);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Certificate and host-name verification stay at libcurl's defaults (on).
    if (method == POST) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, body.c_str());
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }
    return static_cast<int>(curl_easy_perform(curl));
}

int Request::syncRequest(const std::string& url, int method, const RequestParam& parameters, Response* response) {
    return syncRequest(url, method, parameters.toJsonString(","), response);
}
