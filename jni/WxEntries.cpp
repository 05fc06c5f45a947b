/*
 * Forwards calls from two Java activities to ActivityEntries, turning Java strings into native
 * ones on the way. JNI finds each function by a symbol built from package, class and method name,
 * so renaming one side alone breaks the call.
 */
#include <jni.h>

#include "Frame/ActivityEntries.h"
#include "engine/services/JniJavaBridge.h"

// The messaging platform's login and pay activities.
extern "C" {

JNIEXPORT void JNICALL Java_org_larchfield_saga_wxapi_WXEntryActivity_wxUserName(JNIEnv* env, jobject, jstring name) {
    ActivityEntries::wxUserName(eng::JniJavaBridge::fromJavaString(env, name));
}

JNIEXPORT void JNICALL Java_org_larchfield_saga_wxapi_WXEntryActivity_onWxLogin(JNIEnv* env, jobject, jstring account,
                                                                              jstring unionId) {
    ActivityEntries::onWxLogin(eng::JniJavaBridge::fromJavaString(env, account),
                               eng::JniJavaBridge::fromJavaString(env, unionId));
}

JNIEXPORT void JNICALL Java_org_larchfield_saga_wxapi_WXPayEntryActivity_onWXPayCallBack(JNIEnv*, jobject,
                                                                                       jint result) {
    // The result code is passed on as it comes, with no mapping here.
    ActivityEntries::payResult(result);
}

}  // extern "C"
