// The JSON converter on any bytes: parsing never crashes, whatever parses prints as text that
// parses again, and from then on printing and parsing change nothing. (The first print may
// normalise: a number beyond the double range prints as null, and a null member is not kept.)
#include "FuzzSetUp.h"
#include "engine/base/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzkit::startProcess();
    const eng::Object* value = eng::json::parse(reinterpret_cast<const char*>(data), size);
    if (value) {
        const eng::Object* again = eng::json::parse(eng::json::print(value));
        FUZZ_CHECK(again != nullptr);
        const std::string settled = eng::json::print(again);
        const eng::Object* third = eng::json::parse(settled);
        FUZZ_CHECK(third != nullptr);
        FUZZ_CHECK(eng::json::print(third) == settled);
        FUZZ_CHECK(eng::json::parse(eng::json::print(value, true)) != nullptr);
    }
    fuzzkit::endIteration();
    return 0;
}
