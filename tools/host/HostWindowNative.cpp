// Apart from the rest of the window: the system's window headers (X11 under Linux) define
// macros that clash with the engine's names.
#include "HostWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>

unsigned long HostWindow::nativeHandle() const {
    if (!window_) return 0;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window_, &info)) return 0;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) return static_cast<unsigned long>(info.info.x11.window);
#endif
    return 0;
}
