#pragma once
// One HTTP request for the engine's asynchronous client: URL, method, body bytes, a tag that
// the reply carries back, extra headers and the callback that receives the reply on the main
// loop. The callback's target object is retained until the reply has been delivered.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Object.h"

namespace eng {

class HttpResponse;

class HttpRequest : public Object {
public:
    enum class Type { GET, POST };
    using Callback = std::function<void(HttpResponse*)>;

    static HttpRequest* create();

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    // The body is copied byte for byte; it may hold zeros.
    void setRequestData(const char* data, std::size_t length) { data_.assign(data, data + length); }
    void setRequestData(const std::string& data) { data_.assign(data.begin(), data.end()); }
    const std::vector<char>& getRequestData() const { return data_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }
    // Header lines in the form "Name: value".
    void setHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }
    const std::vector<std::string>& getHeaders() const { return headers_; }

    // `target` (may be null) stays alive until the reply reached `callback`.
    void setResponseCallback(Object* target, Callback callback);
    Object* getTarget() const { return target_.get(); }
    const Callback& getCallback() const { return callback_; }

private:
    std::string url_;
    Type type_ = Type::GET;
    std::vector<char> data_;
    std::string tag_;
    std::vector<std::string> headers_;
    RefPtr<Object> target_;
    Callback callback_;
};

}  // namespace eng
