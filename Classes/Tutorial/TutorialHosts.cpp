/*
 * Keeps one shared table of host callbacks, built on first use.
 */
#include "Tutorial/TutorialHosts.h"

namespace tutorial {

Hosts& hosts() {
    static Hosts table;
    return table;
}

}  // namespace tutorial
