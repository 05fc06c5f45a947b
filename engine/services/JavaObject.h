#pragma once
// A Java object held by native code (the activity object, for instance). Each bridge makes
// its own kind; the label names it in logs and recorded calls.
#include <string>
#include <utility>

namespace eng {

class JavaObject {
public:
    explicit JavaObject(std::string className) : className_(std::move(className)) {}
    virtual ~JavaObject() = default;
    JavaObject(const JavaObject&) = delete;
    JavaObject& operator=(const JavaObject&) = delete;
    // Slash-separated class path as the signature that produced the object names it.
    const std::string& className() const { return className_; }

private:
    std::string className_;
};

}  // namespace eng
