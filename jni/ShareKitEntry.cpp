#include <jni.h>

#include "Frame/ActivityEntries.h"

// The share kit's authorisation page tells whether its share dialog is open.
extern "C" JNIEXPORT void JNICALL Java_org_larchfield_sharekit_SharePlatformPage_omnikitIsShare(JNIEnv*, jobject,
                                                                                              jint state) {
    ActivityEntries::shareDialogState(state);
}
