/*
 * Logs an unset link and raises the caller's flag, so further calls stay silent until that flag is
 * reset.
 */
#include "Frame/ScreenLink.h"

#include "engine/base/Log.h"

namespace screenlink {

void logUnsetOnce(const char* name, bool& logged) {
    if (logged) return;
    logged = true;
    eng::log("screen link %s is not installed, nothing done", name);
}

}  // namespace screenlink
