/*
 * Keeps a single receipt under one key and flushes after each write, so clearing is storing an
 * empty text.
 */
#include "Frame/PendingReceipt.h"

#include "engine/platform/SecureStore.h"

void PendingReceipt::store(const std::string& receipt) {
    eng::SecureStore& store = eng::SecureStore::instance();
    store.setString(kKey, receipt);
    store.flush();
}

std::string PendingReceipt::read() { return eng::SecureStore::instance().getString(kKey); }
