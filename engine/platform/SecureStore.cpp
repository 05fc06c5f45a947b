/*
 * Gives the process one shared secret store, built on first use.
 */
#include "engine/platform/SecureStore.h"

namespace eng {

SecureStore& SecureStore::instance() {
    static SecureStore store;
    return store;
}

}  // namespace eng
