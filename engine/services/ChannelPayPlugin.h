#pragma once
// Stand-in for the channel aggregator's pay plug-in: records each payment asked for and
// reports the scripted result to the pay listener on the main thread.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/ChannelPayListener.h"

namespace eng {

class ChannelPayPlugin : public std::enable_shared_from_this<ChannelPayPlugin> {
public:
    using TextMap = std::map<std::string, std::string>;

    void payForProduct(const TextMap& productInfo);
    void setPayListener(ChannelPayListener* listener) { listener_ = listener; }
    ChannelPayListener* payListener() const { return listener_; }
    // The plug-in's debug switch, recorded for tests.
    void setDebugMode(bool on) { debugMode_ = on; }
    bool debugMode() const { return debugMode_; }

    // Without a scripted result a payment stays open (the player never finishes it).
    void setResult(int code, const std::string& message = "") { result_ = Result{code, message}; }
    void clearResult() { result_.reset(); }
    void reportPayResult(int code, const std::string& message = "");

    const std::vector<TextMap>& payments() const { return payments_; }

private:
    struct Result {
        int code;
        std::string message;
    };
    std::optional<Result> result_;
    ChannelPayListener* listener_ = nullptr;
    bool debugMode_ = false;
    std::vector<TextMap> payments_;
};

}  // namespace eng
