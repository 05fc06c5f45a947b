/*
 * Answers Java calls without running Java. A call that passes the checks in invoke is recorded,
 * then answered by the handler stored for its class and method, or by a default built from the
 * signature's return type. Fixed answers and handlers share one table, so the one set last wins.
 */
#include "engine/services/RecordingJavaBridge.h"

namespace eng {

bool RecordingJavaBridge::invoke(const JavaCall& call, JavaValue* result) {
    if (hiddenClasses_.count(call.className) || hiddenMethods_.count({call.className, call.method}))
        return false;
    std::vector<std::string> parameters;
    // An unreadable signature or a wrong argument count fails just as a hidden name does: nothing
    // is recorded and `result` stays untouched.
    if (!javaParameterTypes(call.signature, &parameters) || parameters.size() != call.args.size())
        return false;
    // Recorded before the handler runs, so the handler finds its own call in the list.
    calls_.push_back(call);
    const auto handler = handlers_.find({call.className, call.method});
    const JavaValue answer = handler != handlers_.end() ? handler->second(call) : defaultAnswer(call);
    // The handler has run by now even if the caller passes null to ignore the answer.
    if (result) *result = answer;
    return true;
}

void RecordingJavaBridge::setAnswer(const std::string& cls, const std::string& method, JavaValue value) {
    handlers_[{cls, method}] = [value](const JavaCall&) { return value; };
}

void RecordingJavaBridge::setHandler(const std::string& cls, const std::string& method, Handler handler) {
    handlers_[{cls, method}] = std::move(handler);
}

std::vector<JavaCall> RecordingJavaBridge::callsTo(const std::string& cls, const std::string& method) const {
    std::vector<JavaCall> picked;
    for (const auto& call : calls_)
        if (call.className == cls && (method.empty() || call.method == method)) picked.push_back(call);
    return picked;
}

void RecordingJavaBridge::reset() {
    hiddenClasses_.clear();
    hiddenMethods_.clear();
    handlers_.clear();
    calls_.clear();
}

std::shared_ptr<JavaObject> RecordingJavaBridge::makeObject(const std::string& cls) {
    return std::make_shared<JavaObject>(cls);
}

JavaValue RecordingJavaBridge::defaultAnswer(const JavaCall& call) const {
    switch (javaReturnKind(call.signature)) {
    case 'Z': return JavaValue::ofBool(false);
    case 'B': case 'C': case 'S': case 'I': return JavaValue(0);
    case 'J': return JavaValue::ofLong(0);
    case 'F': return JavaValue::ofFloat(0);
    case 'D': return JavaValue::ofDouble(0);
    case 'L': {
        const std::string cls = javaReturnClass(call.signature);
        // Strings are also of kind 'L' and need this test first, or they would be answered with a
        // JavaObject.
        if (cls == "java/lang/String") return JavaValue(std::string());
        return JavaValue::ofObject(makeObject(cls));
    }
    default: return JavaValue();
    }
}

}  // namespace eng
