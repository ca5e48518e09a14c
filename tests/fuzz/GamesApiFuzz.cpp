// Answers of the games API as its client hands them to the callbacks: the body's bytes, whatever came.
#include <string>
#include <string_view>

#include "engine/net/HttpRequest.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "velkit/RequestManager.h"

namespace {

// Strict check, written out here so that it does not lean on the code under test.
bool IsUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        // Keeps the lead byte's payload bits: for length 3 the mask is 0x7f >> 3 = 0x0f, so 0xE8
        // gives 8.
        char32_t code = length == 1 ? c : c & (0x7f >> length);
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) return false;
            code = (code << 6) | (next & 0x3f);
        }
        // Smallest code point for each length, which rejects overlong forms: C0 80 decodes to 0,
        // below 0x80. The last two tests reject values past Unicode's end and surrogates.
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return false;
        i += length;
    }
    return true;
}

}  // namespace

KARTRACE_FUZZ_TARGET(games_api) {
    for (const engine::HttpResult result : {engine::HttpResult::Success, engine::HttpResult::DataProcessingError,
                                            engine::HttpResult::ProtocolError, engine::HttpResult::ConnectionError}) {
        const auto text = RequestManager::ResponseText(result, bytes);
        if (!text) continue;
        fuzz::Require(IsUtf8(*text), "an answer reaches its callback as valid UTF-8");
        // A single bad byte replaced by U+FFFD, three bytes in UTF-8, would just meet this bound.
        fuzz::Require(text->size() <= bytes.size() * 3, "an answer's text grows at most threefold");
    }
}
