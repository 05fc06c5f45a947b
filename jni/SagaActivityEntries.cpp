/*
 * Receives the main activity's native calls and passes them to ActivityEntries, turning Java
 * strings into std::string on the way. The JVM finds each function by its exported name, built
 * from package, class and method, so a rename on either side must be made on both. Every call runs
 * on the Java thread that made it, as nothing here switches threads.
 */
#include <jni.h>

#include "Frame/ActivityEntries.h"
#include "engine/services/JniJavaBridge.h"

// The main activity's entries. Entries that take no part in this build ignore their arguments.
namespace {
// Returns a std::string, so the handlers behind these entries never deal with JNI references.
std::string text(JNIEnv* env, jstring s) { return eng::JniJavaBridge::fromJavaString(env, s); }
}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_org_larchfield_saga_Saga_onAliPayCallBack(JNIEnv*, jobject, jint result) {
    ActivityEntries::payResult(result);
}

JNIEXPORT void JNICALL Java_org_larchfield_saga_Saga_loginCall(JNIEnv*, jobject) { ActivityEntries::loginCall(); }

JNIEXPORT void JNICALL Java_org_larchfield_saga_Saga_nativePause(JNIEnv*, jobject) { ActivityEntries::nativePause(); }

JNIEXPORT void JNICALL Java_org_larchfield_saga_Saga_nativeDestroy(JNIEnv*, jobject) {
    ActivityEntries::nativeDestroy();
}

JNIEXPORT void JNICALL Java_org_larchfield_saga_Saga_androidEnterBackground(JNIEnv*, jobject) {
    ActivityEntries::enterBackground();
}

JNIEXPORT void JNICALL Java_org_larchfield_saga_Saga_androidEnterForeground(JNIEnv*, jobject) {
    ActivityEntries::enterForeground();
}

JNIEXPORT void JNICALL Java_org_larchfield_saga_Saga_androidUcExitGame(JNIEnv*, jobject) {
    ActivityEntries::exitGame();
}

JNIEXPORT void JNICALL Java_org_larchfield_saga_Saga_switchingAccount(JNIEnv*, jobject) {
    ActivityEntries::switchingAccount();
}

JNIEXPORT void JNICALL Java_org_larchfield_saga_Saga_switchingAccountNumberReturnServerList(JNIEnv*, jobject) {
    // Has the same effect as switchingAccount above: both Java methods end in one handler, and a
    // change there reaches both.
    ActivityEntries::switchingAccount();
}

JNIEXPORT void JNICALL Java_org_larchfield_saga_Saga_getDeviceInfo(JNIEnv* env, jobject, jstring info) {
    ActivityEntries::deviceInfo(text(env, info));
}

JNIEXPORT void JNICALL Java_org_larchfield_saga_Saga_getSuperiorShareSign(JNIEnv* env, jobject, jstring sign,
                                                                         jstring deviceId) {
    ActivityEntries::superiorShareSign(text(env, sign), text(env, deviceId));
}

// The empty bodies from here on still have to be exported: a Java call to a native method without
// a matching symbol throws UnsatisfiedLinkError.
JNIEXPORT void JNICALL Java_org_larchfield_saga_Saga_androidHuaWeiVerificationToken(JNIEnv*, jobject) {}
JNIEXPORT void JNICALL Java_org_larchfield_saga_Saga_androidYybVerificationToken(JNIEnv*, jobject) {}
JNIEXPORT void JNICALL Java_org_larchfield_saga_Saga_androidYybPaySuccess(JNIEnv*, jobject) {}
JNIEXPORT void JNICALL Java_org_larchfield_saga_Saga_androidYybPayCancel(JNIEnv*, jobject) {}
JNIEXPORT void JNICALL Java_org_larchfield_saga_Saga_androidVerificationToken(JNIEnv*, jobject) {}
JNIEXPORT void JNICALL Java_org_larchfield_saga_Saga_androidVivoVerificationToken(JNIEnv*, jobject) {}
JNIEXPORT void JNICALL Java_org_larchfield_saga_Saga_requestServerSignature(JNIEnv*, jobject) {}
JNIEXPORT void JNICALL Java_org_larchfield_saga_Saga_onPayCallBack(JNIEnv*, jobject) {}

}  // extern "C"
