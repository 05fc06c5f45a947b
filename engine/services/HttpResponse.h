#pragma once
// The reply to an HttpRequest, made on the main loop when the transfer ended. Success means
// the transfer completed and the server answered status 200; anything else is a failure
// whose error text says why.
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/services/HttpRequest.h"

namespace eng {

class HttpResponse : public Object {
public:
    explicit HttpResponse(HttpRequest* request) : request_(request) {}

    HttpRequest* getHttpRequest() const { return request_.get(); }
    bool isSucceed() const { return succeed_; }
    // The HTTP status; 0 when no reply arrived at all.
    long getResponseCode() const { return responseCode_; }
    const std::vector<char>& getResponseData() const { return body_; }
    std::string getResponseDataString() const { return std::string(body_.begin(), body_.end()); }
    // Raw header block as received, status line included.
    const std::string& getResponseHeader() const { return header_; }
    // Value of the last header of that name (case-insensitive); empty when absent.
    std::string headerValue(const std::string& name) const;
    const std::string& getErrorBuffer() const { return error_; }

    void setSucceed(bool succeed) { succeed_ = succeed; }
    void setResponseCode(long code) { responseCode_ = code; }
    void setResponseData(std::vector<char> body) { body_ = std::move(body); }
    void setResponseHeader(std::string header) { header_ = std::move(header); }
    void setErrorBuffer(std::string error) { error_ = std::move(error); }

private:
    RefPtr<HttpRequest> request_;
    bool succeed_ = false;
    long responseCode_ = 0;
    std::vector<char> body_;
    std::string header_;
    std::string error_;
};

}  // namespace eng
