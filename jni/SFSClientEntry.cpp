#include <jni.h>

#include "Frame/VelaSFSListener.h"
#include "engine/services/JniJavaBridge.h"

// Every event of the Java real-time client: its type and its JSON object text.
extern "C" JNIEXPORT void JNICALL Java_org_larchfield_saga_SFSClient_nativeDispatchSfsEvent(JNIEnv* env, jclass,
                                                                                            jstring type,
                                                                                            jstring json) {
    VelaSFSListener::dispatchJavaEvent(eng::JniJavaBridge::fromJavaString(env, type),
                                       eng::JniJavaBridge::fromJavaString(env, json));
}
