/*
 * Start-up in two steps: the VM goes to the engine's bridge, then, while the director has no view,
 * the shared view is sized and the application run.
 */
#include "App/NativeEntry.h"

#include "App/AppDelegate.h"
#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "engine/services/JniJavaBridge.h"

namespace NativeEntry {

jint onLoad(JavaVM* vm) {
    if (vm) eng::JniJavaBridge::attachVM(vm);
    return JNI_VERSION_1_4;
}

void rendererInit(int width, int height) {
    if (eng::Director::instance().openGLView()) return;
    // Set before run(), so the launch already finds the surface's size.
    eng::GLView::shared().setFrameSize(static_cast<float>(width), static_cast<float>(height));
    // The one application object, kept for the process.
    if (!eng::Application::sharedApplication()) new AppDelegate();
    eng::Application::sharedApplication()->run();
}

}  // namespace NativeEntry
