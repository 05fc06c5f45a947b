/*
 * Creates requests already autoreleased, so the caller owns no reference, and replaces callback
 * and target as a pair.
 */
#include "engine/services/HttpRequest.h"

namespace eng {

HttpRequest* HttpRequest::create() {
    auto* request = new HttpRequest();
    request->autorelease();
    return request;
}

void HttpRequest::setResponseCallback(Object* target, Callback callback) {
    target_.reset(target);
    callback_ = std::move(callback);
}

}  // namespace eng
