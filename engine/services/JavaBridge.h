#pragma once
// Calls from native code into Java, by class path, method name and JNI signature. A class,
// object or method that cannot be found skips the call and the caller's fallback is answered.
// The current bridge is real JNI once a Java VM was handed in, a recording stand-in otherwise.
#include <memory>
#include <string>
#include <vector>

#include "engine/services/JavaValue.h"

namespace eng {

// One call: static when `object` is null (then `className` names the class).
struct JavaCall {
    std::string className;
    std::shared_ptr<JavaObject> object;
    std::string method;
    std::string signature;
    std::vector<JavaValue> args;
    bool isStatic() const { return !object; }
};

class JavaBridge {
public:
    using Args = std::vector<JavaValue>;
    virtual ~JavaBridge() = default;

    // Makes the call. False when nothing was called (missing class/method, argument mismatch,
    // or a Java exception, which is cleared); `result` then stays untouched.
    virtual bool invoke(const JavaCall& call, JavaValue* result) = 0;

    bool callStaticVoid(const std::string& cls, const std::string& method, const std::string& sig,
                        const Args& args = {});
    int callStaticInt(const std::string& cls, const std::string& method, const std::string& sig,
                      const Args& args, int fallback);
    bool callStaticBool(const std::string& cls, const std::string& method, const std::string& sig,
                        const Args& args, bool fallback);
    std::string callStaticString(const std::string& cls, const std::string& method,
                                 const std::string& sig, const Args& args, const std::string& fallback);
    // Null when nothing was called or Java answered null.
    std::shared_ptr<JavaObject> callStaticObject(const std::string& cls, const std::string& method,
                                                 const std::string& sig, const Args& args = {});

    bool callVoid(const std::shared_ptr<JavaObject>& object, const std::string& method,
                  const std::string& sig, const Args& args = {});
    int callInt(const std::shared_ptr<JavaObject>& object, const std::string& method,
                const std::string& sig, const Args& args, int fallback);
    bool callBool(const std::shared_ptr<JavaObject>& object, const std::string& method,
                  const std::string& sig, const Args& args, bool fallback);
    std::string callString(const std::shared_ptr<JavaObject>& object, const std::string& method,
                           const std::string& sig, const Args& args, const std::string& fallback);

    // The bridge in use. Without a VM and without a test's own bridge this is a process-wide
    // recording bridge, so the desktop host runs without Java.
    static JavaBridge& current();
    // Installs a bridge; null goes back to the process-wide recording bridge.
    static void setCurrent(std::shared_ptr<JavaBridge> bridge);

private:
    bool invokeFor(const std::string& cls, const std::shared_ptr<JavaObject>& object,
                   const std::string& method, const std::string& sig, const Args& args,
                   JavaValue* result);
};

// Return type letter of a JNI signature ('V', 'I', 'Z', 'L' ...); 0 when malformed.
char javaReturnKind(const std::string& signature);
// Class path of an object return type ("()Lorg/x/Y;" gives "org/x/Y"); empty otherwise.
std::string javaReturnClass(const std::string& signature);
// Parameter types of a signature, one entry each ("I", "Ljava/lang/String;", "[B").
// False when the signature is malformed.
bool javaParameterTypes(const std::string& signature, std::vector<std::string>* types);

}  // namespace eng
