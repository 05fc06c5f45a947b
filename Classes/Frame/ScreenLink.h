#pragma once
// One entry of ScreenLinks: an operation that a screen built elsewhere offers, named for the
// log. It is set in one place (installScreenLinks) and may stay unset while its screen is not
// part of the build; then asking for it (or calling it) does nothing, answers the result's
// default, and logs the first time only, so a missing row is seen without flooding the log.
#include <cstddef>
#include <functional>
#include <utility>

namespace screenlink {
void logUnsetOnce(const char* name, bool& logged);
}

template <class Signature>
class ScreenLink;

template <class Result, class... Args>
class ScreenLink<Result(Args...)> {
public:
    using Function = std::function<Result(Args...)>;

    explicit ScreenLink(const char* name) : name_(name) {}
    ScreenLink(const ScreenLink& other) : name_(other.name_), function_(other.function_) {}
    ScreenLink& operator=(const ScreenLink& other) {
        name_ = other.name_;
        function_ = other.function_;
        logged_ = false;
        return *this;
    }
    ScreenLink& operator=(Function function) {
        function_ = std::move(function);
        logged_ = false;
        return *this;
    }
    ScreenLink& operator=(std::nullptr_t) {
        function_ = nullptr;
        return *this;
    }

    // Whether the screen installed it; an unset link logs on its first use.
    explicit operator bool() const {
        if (!function_) screenlink::logUnsetOnce(name_, logged_);
        return static_cast<bool>(function_);
    }
    Result operator()(Args... args) const {
        if (!function_) {
            screenlink::logUnsetOnce(name_, logged_);
            return Result();
        }
        return function_(std::forward<Args>(args)...);
    }
    const char* name() const { return name_; }

private:
    const char* name_;
    Function function_;
    mutable bool logged_ = false;
};
