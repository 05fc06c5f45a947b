// MyListener: an empty stand-in for the foreground follow-up, which belongs with the player-data
// gains. It is weak, so the real definition replaces it as soon as it is built.
#include "Frame/MyListener.h"

__attribute__((weak)) void MyListener::enterForegroundYanChi(float) {}
