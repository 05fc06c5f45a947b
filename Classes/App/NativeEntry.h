#pragma once
// What the library's JNI entries of the start do, callable without a Java VM (the desktop host
// and tests call these; jni/SagaMain.cpp forwards to them).
#include <jni.h>

namespace NativeEntry {

// The library is loaded: a real VM goes to the engine's Java bridge (null keeps the bridge as
// it is). Answers the JNI version the activity expects.
jint onLoad(JavaVM* vm);

// The renderer's surface is ready. Works only while the director has no view: sets the frame
// size, creates the application object (once per process) and runs it, which runs the launch.
// A later call (the activity recreating its surface) changes nothing.
void rendererInit(int width, int height);

}  // namespace NativeEntry
