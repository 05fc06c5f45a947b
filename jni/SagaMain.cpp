#include <jni.h>

#include "App/NativeEntry.h"

// The Java activity loads this library: the VM goes to the engine's Java bridge, and the hook
// answers the JNI version the activity expects.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) { return NativeEntry::onLoad(vm); }

// The activity's renderer has its surface: the first call brings the game up at that size.
extern "C" JNIEXPORT void JNICALL Java_org_larchfield_saga_SagaRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                                    jint height) {
    NativeEntry::rendererInit(width, height);
}
