#include <jni.h>

#include <string>

#include "engine/services/JniJavaBridge.h"

// Self-test entry of the library for its JVM smoke test (class org.larchfield.saga.NativeSmoke,
// not part of the game's Java side): it shows that the load hook stored the VM and that calls
// back into Java work through the engine's bridge, texts, fallbacks and instances included.
extern "C" JNIEXPORT jstring JNICALL
Java_org_larchfield_saga_NativeSmoke_nativeSelfTest(JNIEnv* env, jclass, jstring text) {
    const std::string cls = "org/larchfield/saga/NativeSmoke";
    eng::JavaBridge& bridge = eng::JavaBridge::current();
    const bool viaJni = dynamic_cast<eng::JniJavaBridge*>(&bridge) != nullptr;
    const std::string input = eng::JniJavaBridge::fromJavaString(env, text);

    std::string report;
    report += "vm=" + std::string(eng::JniJavaBridge::javaVM() && viaJni ? "1" : "0");
    report += ";echo=" + bridge.callStaticString(cls, "echo", "(Ljava/lang/String;)Ljava/lang/String;", {input}, "?");
    report += ";twice=" + std::to_string(bridge.callStaticInt(cls, "twice", "(I)I", {21}, -1));
    report += ";missing=" + std::to_string(bridge.callStaticInt(cls, "absent", "()I", {}, -1));
    report += ";noclass=" + std::to_string(bridge.callStaticInt("org/larchfield/saga/Absent", "twice", "(I)I", {1}, -1));
    report += ";throws=" + bridge.callStaticString(cls, "fail", "()Ljava/lang/String;", {}, "fallback");
    const auto instance = bridge.callStaticObject(cls, "getInstance", "()Lorg/larchfield/saga/NativeSmoke;");
    report += ";greet=" + bridge.callString(instance, "greet", "(Ljava/lang/String;)Ljava/lang/String;", {input}, "?");
    report += ";record=" + std::string(bridge.callVoid(instance, "record", "(ILjava/lang/String;Z)V",
                                                          {7, "seven", eng::JavaValue::ofBool(true)}) ? "1" : "0");
    return eng::JniJavaBridge::newJavaString(env, report);
}
