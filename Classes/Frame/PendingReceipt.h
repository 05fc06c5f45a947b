#pragma once
// The receipt of a purchase the server has not confirmed yet. It survives restarts so that the
// next start confirms it; as a payment credential it lives in the protected store, never in
// the plain user-default file, and is never logged.
#include <string>

class PendingReceipt {
public:
    static constexpr const char* kKey = "rechargeVerificationKey";

    static void store(const std::string& receipt);
    static void clear() { store(std::string()); }
    static std::string read();
    static bool isPending() { return !read().empty(); }
};
