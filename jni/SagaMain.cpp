#include <jni.h>

// The Java activity loads this library; the hook answers the JNI version the activity expects.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* /*vm*/, void* /*reserved*/) {
    return JNI_VERSION_1_4;
}
