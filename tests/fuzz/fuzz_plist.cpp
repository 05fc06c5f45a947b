// The property-list reader on any text: reading never crashes, and a list it reads is written
// as text it reads again to the same text.
#include "FuzzSetUp.h"
#include "engine/platform/PlistReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzkit::startProcess();
    const std::string xml(reinterpret_cast<const char*>(data), size);
    const eng::Object* value = eng::plist::parseText(xml);
    if (value) {
        const std::string text = eng::plist::toText(value);
        const eng::Object* again = eng::plist::parseText(text);
        FUZZ_CHECK(again != nullptr);
        FUZZ_CHECK(eng::plist::toText(again) == text);
    }
    fuzzkit::endIteration();
    return 0;
}
