/*
 * Performs blocking HTTP transfers on one libcurl handle that the constructor opens and the
 * destructor releases. syncRequest sets the options anew for each call, and libcurl passes the
 * received bytes through _receive into the caller's Response before the call returns.
 */
#include "Frame/Request.h"

#include "engine/services/CurlLibrary.h"

#include "Frame/RequestParam.h"
#include "Frame/Response.h"

Request::Request() : curl_(eng::libcurl().easyInit()) {}

Request::~Request() {
    if (curl_) eng::libcurl().easyCleanup(static_cast<CURL*>(curl_));
}

std::size_t Request::_receive(char* bytes, std::size_t size, std::size_t count, void* response) {
    const std::size_t n = size * count;
    static_cast<Response*>(response)->addRawData(bytes, n);
    // libcurl treats any other count as a write error and aborts the transfer.
    return n;
}

int Request::syncRequest(const std::string& url, int method, const std::string& body, Response* response) {
    if (!response) return kNoResponseBuffer;
    CURL* curl = static_cast<CURL*>(curl_);
    if (!curl) return CURLE_FAILED_INIT;
    // Clears the previous call's options, so a POST body cannot carry over into a later GET.
    eng::libcurl().easyReset(curl);
    eng::libcurl().easySetopt(curl, CURLOPT_URL, url.c_str());
    eng::libcurl().easySetopt(curl, CURLOPT_WRITEFUNCTION, &Request::_receive);
    eng::libcurl().easySetopt(curl, CURLOPT_WRITEDATA, response);
    eng::libcurl().easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    eng::libcurl().easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Certificate and host-name verification stay at libcurl's defaults (on).
    if (method == POST) {
        eng::libcurl().easySetopt(curl, CURLOPT_POST, 1L);
        // The size must be set before the copy: libcurl then copies that many bytes instead of
        // stopping at the first zero byte.
        eng::libcurl().easySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        eng::libcurl().easySetopt(curl, CURLOPT_COPYPOSTFIELDS, body.c_str());
    } else {
        eng::libcurl().easySetopt(curl, CURLOPT_HTTPGET, 1L);
    }
    return static_cast<int>(eng::libcurl().easyPerform(curl));
}

int Request::syncRequest(const std::string& url, int method, const RequestParam& parameters, Response* response) {
    return syncRequest(url, method, parameters.toJsonString(","), response);
}
