// The URL codec and the word filter on any bytes. The input is a word file, a zero byte, and a
// text: the text survives encoding and decoding, decoding anything never crashes, and the
// filtered text holds no listed word (one without a mask character), growing at most threefold.
#include "Frame/SensitiveCharacter.h"
#include "Frame/UrlCodec.h"
#include "FuzzSetUp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzkit::startProcess();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string::size_type cut = input.find('\0');
    const std::string wordFile = cut == std::string::npos ? std::string() : input.substr(0, cut);
    const std::string text = cut == std::string::npos ? input : input.substr(cut + 1);

    FUZZ_CHECK(UrlDecode(UrlEncode(text)) == text);
    (void)UrlDecode(input);
    const std::string encoded = URLEncode(text);
    FUZZ_CHECK(encoded.find_first_not_of(
                   "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+%") == std::string::npos);

    SensitiveCharacter filter;
    filter.initWithText(wordFile);
    std::string filtered = text;
    filter.getLegalStr(filtered);
    FUZZ_CHECK(filtered.size() <= 3 * text.size());
    for (const std::string& word : filter.words()) {
        if (word.find('*') == std::string::npos) FUZZ_CHECK(filtered.find(word) == std::string::npos);
    }
    fuzzkit::endIteration();
    return 0;
}
