#pragma once
// The Java bridge of tests and the desktop host: records every call it makes, can hide
// classes and methods (as a build whose Java side lacks them) and answers scripted values.
// Unscripted methods answer the zero of their return type; object methods answer a new
// object of the signature's class, so instance calls on it are recorded as well.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/JavaBridge.h"

namespace eng {

class RecordingJavaBridge : public JavaBridge {
public:
    using Handler = std::function<JavaValue(const JavaCall&)>;

    bool invoke(const JavaCall& call, JavaValue* result) override;

    void hideClass(const std::string& cls) { hiddenClasses_.insert(cls); }
    void hideMethod(const std::string& cls, const std::string& method) { hiddenMethods_.insert({cls, method}); }
    void showMethod(const std::string& cls, const std::string& method) { hiddenMethods_.erase({cls, method}); }
    // A fixed answer, or a handler that computes one from the call.
    void setAnswer(const std::string& cls, const std::string& method, JavaValue value);
    void setHandler(const std::string& cls, const std::string& method, Handler handler);

    // The calls made, in order (hidden ones were not made and are not listed).
    const std::vector<JavaCall>& calls() const { return calls_; }
    // Calls of one class, optionally of one method.
    std::vector<JavaCall> callsTo(const std::string& cls, const std::string& method = "") const;
    void clearCalls() { calls_.clear(); }
    // Forgets calls, hidden names and answers.
    void reset();

    // A Java object of the stand-in: it only carries its class.
    static std::shared_ptr<JavaObject> makeObject(const std::string& cls);

private:
    JavaValue defaultAnswer(const JavaCall& call) const;

    using Key = std::pair<std::string, std::string>;
    std::set<std::string> hiddenClasses_;
    std::set<Key> hiddenMethods_;
    std::map<Key, Handler> handlers_;
    std::vector<JavaCall> calls_;
};

}  // namespace eng
