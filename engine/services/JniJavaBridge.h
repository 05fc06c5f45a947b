#pragma once
// The Java bridge over real JNI, used once the library was loaded by a Java VM. Calls are made
// on the calling thread (attached to the VM when needed); every local reference a call makes
// is released before it returns, and Java exceptions are cleared and turn into the fallback.
#include <jni.h>

#include <memory>
#include <string>

#include "engine/services/JavaBridge.h"

namespace eng {

class JniJavaBridge : public JavaBridge {
public:
    explicit JniJavaBridge(JavaVM* vm) : vm_(vm) {}

    // Stores the VM (JNI_OnLoad) and makes a JNI bridge the current one.
    static void attachVM(JavaVM* vm);
    // The VM handed in, or null on the desktop.
    static JavaVM* javaVM();

    bool invoke(const JavaCall& call, JavaValue* result) override;

    // The environment of the calling thread, attaching the thread when it is not yet.
    JNIEnv* env() const;

    // UTF-8 <-> Java strings (UTF-16, so characters beyond the BMP survive too).
    static jstring newJavaString(JNIEnv* env, const std::string& utf8);
    static std::string fromJavaString(JNIEnv* env, jstring text);

private:
    JavaVM* vm_;
};

}  // namespace eng
