// MyListener: empty stand-ins for three operations that belong with the player-data gains
// (the share outcome's box, the foreground follow-up, the online status). They are weak, so
// the real definitions replace them as soon as they are built.
#include "Frame/MyListener.h"

__attribute__((weak)) void MyListener::shareResultHandler0(float) {}
__attribute__((weak)) void MyListener::enterForegroundYanChi(float) {}
__attribute__((weak)) void MyListener::onIsLine(bool) {}
