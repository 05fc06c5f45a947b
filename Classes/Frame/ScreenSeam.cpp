// The screen slots and the links, made on first use and kept for the process, so that a
// screen can reach its slot without the listener facade.
#include "Frame/ScreenLinks.h"
#include "Frame/ScreenRegistry.h"

ScreenRegistry& screenRegistry() {
    static ScreenRegistry* registry = new ScreenRegistry();
    return *registry;
}

ScreenLinks& screenLinks() {
    static ScreenLinks* links = new ScreenLinks();
    return *links;
}
