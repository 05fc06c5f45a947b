#include <jni.h>

#include "engine/services/JniJavaBridge.h"

// The Java activity loads this library: the VM goes to the engine's Java bridge, and the hook
// answers the JNI version the activity expects.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    eng::JniJavaBridge::attachVM(vm);
    return JNI_VERSION_1_4;
}
