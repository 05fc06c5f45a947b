#include "engine/platform/SecureStore.h"

namespace eng {

SecureStore& SecureStore::instance() {
    static SecureStore store;
    return store;
}

std::string SecureStore::getString(const std::string& key, const std::string& defaultValue) {
    const std::string* value = file_.find(key);
    return value ? *value : defaultValue;
}

}  // namespace eng
