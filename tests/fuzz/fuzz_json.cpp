// The JSON converter on any bytes: parsing never crashes, whatever parses prints as text that
// parses again, and from then on printing and parsing change nothing. (The first print may
// normalise: a number beyond the double range prints as null, a null member is not kept, and
// a top-level null is the end of it.)
#include "FuzzSetUp.h"
#include "engine/base/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzkit::startProcess();
    const eng::Object* value = eng::json::parse(reinterpret_cast<const char*>(data), size);
    // A top-level number beyond the double range prints as null, which parses to nothing.
    const std::string first = value ? eng::json::print(value) : std::string();
    if (value && first != "null") {
        const eng::Object* again = eng::json::parse(first);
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
