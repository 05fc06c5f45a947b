// The JSON converter on any bytes: parsing never crashes, and whatever parses prints as text
// that parses again to the same compact text.
#include "FuzzSetUp.h"
#include "engine/base/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzkit::startProcess();
    const eng::Object* value = eng::json::parse(reinterpret_cast<const char*>(data), size);
    if (value) {
        const std::string compact = eng::json::print(value);
        const eng::Object* again = eng::json::parse(compact);
        FUZZ_CHECK(again != nullptr);
        FUZZ_CHECK(eng::json::print(again) == compact);
        FUZZ_CHECK(eng::json::parse(eng::json::print(value, true)) != nullptr);
    }
    fuzzkit::endIteration();
    return 0;
}
