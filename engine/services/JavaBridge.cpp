/*
 * Turns typed native requests into one virtual invoke and turns the answer back into a C++ value.
 * Each call helper passes its class or object, method, signature and arguments to invokeFor, which
 * fills a JavaCall for whichever bridge implements invoke. Except for void calls, the answer's
 * kind is checked before it is read, so a failed call or an answer of another kind ends in the
 * fallback or null. The signature functions are plain text parsers that a bridge can use to
 * marshal a call. The current bridge is process-wide state.
 */
#include "engine/services/JavaBridge.h"

#include "engine/services/RecordingJavaBridge.h"

namespace eng {
namespace {
// A function-local static is built on first use, so a bridge can be installed even while other
// statics are being initialised.
std::shared_ptr<JavaBridge>& installed() {
    static std::shared_ptr<JavaBridge> bridge;
    return bridge;
}

JavaBridge& processRecordingBridge() {
    static RecordingJavaBridge bridge;
    return bridge;
}

// Length of the one type at `at`, 0 when malformed.
std::size_t typeLength(const std::string& sig, std::size_t at) {
    // The length includes array brackets and the closing semicolon: "[[I" gives 3 and "Lx/Y;"
    // gives 5. 'V' is not accepted, since void cannot be a parameter.
    std::size_t i = at;
    while (i < sig.size() && sig[i] == '[') ++i;
    if (i >= sig.size()) return 0;
    if (sig[i] == 'L') {
        const auto end = sig.find(';', i);
        return end == std::string::npos ? 0 : end - at + 1;
    }
    static const std::string primitives = "ZBCSIJFD";
    return primitives.find(sig[i]) == std::string::npos ? 0 : i - at + 1;
}
}  // namespace

// The reference carries no ownership. It is good only while the installed bridge lives, so fetch
// it again after setCurrent.
JavaBridge& JavaBridge::current() {
    if (installed()) return *installed();
    return processRecordingBridge();
}

void JavaBridge::setCurrent(std::shared_ptr<JavaBridge> bridge) { installed() = std::move(bridge); }

bool javaParameterTypes(const std::string& signature, std::vector<std::string>* types) {
    // On a false return the list can still hold the types read before the malformed one.
    types->clear();
    if (signature.empty() || signature[0] != '(') return false;
    std::size_t i = 1;
    while (i < signature.size() && signature[i] != ')') {
        const std::size_t length = typeLength(signature, i);
        if (length == 0) return false;
        types->push_back(signature.substr(i, length));
        i += length;
    }
    // The loop also ends when the text runs out, so a missing ')' is caught here. "(I[B)V" gives
    // "I" and "[B".
    return i < signature.size();
}

char javaReturnKind(const std::string& signature) {
    const auto close = signature.find(')');
    // "()" has nothing after the parenthesis and gives 0. An array return such as "()[B" gives
    // '['.
    if (close == std::string::npos || close + 1 >= signature.size()) return 0;
    return signature[close + 1];
}

std::string javaReturnClass(const std::string& signature) {
    const auto close = signature.find(')');
    if (close == std::string::npos || javaReturnKind(signature) != 'L') return {};
    const auto end = signature.find(';', close);
    if (end == std::string::npos) return {};
    // Skips ")L" and stops before the semicolon: in "()Lorg/x/Y;" close is 1 and end is 10, so 7
    // characters are taken from index 3.
    return signature.substr(close + 2, end - close - 2);
}

bool JavaBridge::invokeFor(const std::string& cls, const std::shared_ptr<JavaObject>& object,
                           const std::string& method, const std::string& sig, const Args& args,
                           JavaValue* result) {
    JavaCall call;
    // The object's own class name wins over cls, which is why the instance helpers can pass an
    // empty one.
    call.className = object ? object->className() : cls;
    call.object = object;
    call.method = method;
    call.signature = sig;
    call.args = args;
    return invoke(call, result);
}

bool JavaBridge::callStaticVoid(const std::string& cls, const std::string& method,
                                const std::string& sig, const Args& args) {
    JavaValue ignored;
    return invokeFor(cls, nullptr, method, sig, args, &ignored);
}

int JavaBridge::callStaticInt(const std::string& cls, const std::string& method,
                              const std::string& sig, const Args& args, int fallback) {
    JavaValue r;
    // Bool and Long answers are accepted too: true gives 1, and a Long is narrowed to int.
    if (!invokeFor(cls, nullptr, method, sig, args, &r) || !r.isIntegral()) return fallback;
    return static_cast<int>(r.integer);
}

bool JavaBridge::callStaticBool(const std::string& cls, const std::string& method,
                                const std::string& sig, const Args& args, bool fallback) {
    JavaValue r;
    if (!invokeFor(cls, nullptr, method, sig, args, &r) || !r.isIntegral()) return fallback;
    return r.integer != 0;
}

std::string JavaBridge::callStaticString(const std::string& cls, const std::string& method,
                                         const std::string& sig, const Args& args,
                                         const std::string& fallback) {
    JavaValue r;
    if (!invokeFor(cls, nullptr, method, sig, args, &r) || r.kind != JavaValue::Kind::String)
        return fallback;
    return r.text;
}

std::shared_ptr<JavaObject> JavaBridge::callStaticObject(const std::string& cls,
                                                         const std::string& method,
                                                         const std::string& sig, const Args& args) {
    JavaValue r;
    if (!invokeFor(cls, nullptr, method, sig, args, &r) || r.kind != JavaValue::Kind::Object)
        return nullptr;
    return r.object;
}

bool JavaBridge::callVoid(const std::shared_ptr<JavaObject>& object, const std::string& method,
                          const std::string& sig, const Args& args) {
    // Without this check the null object would make the JavaCall count as static, with an empty
    // class name.
    if (!object) return false;
    JavaValue ignored;
    return invokeFor({}, object, method, sig, args, &ignored);
}

int JavaBridge::callInt(const std::shared_ptr<JavaObject>& object, const std::string& method,
                        const std::string& sig, const Args& args, int fallback) {
    JavaValue r;
    if (!object || !invokeFor({}, object, method, sig, args, &r) || !r.isIntegral()) return fallback;
    return static_cast<int>(r.integer);
}

bool JavaBridge::callBool(const std::shared_ptr<JavaObject>& object, const std::string& method,
                          const std::string& sig, const Args& args, bool fallback) {
    JavaValue r;
    if (!object || !invokeFor({}, object, method, sig, args, &r) || !r.isIntegral()) return fallback;
    return r.integer != 0;
}

std::string JavaBridge::callString(const std::shared_ptr<JavaObject>& object,
                                   const std::string& method, const std::string& sig,
                                   const Args& args, const std::string& fallback) {
    JavaValue r;
    if (!object || !invokeFor({}, object, method, sig, args, &r) ||
        r.kind != JavaValue::Kind::String)
        return fallback;
    return r.text;
}

}  // namespace eng
