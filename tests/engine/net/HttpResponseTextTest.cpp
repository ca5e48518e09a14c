#include "engine/net/HttpResponseText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HttpResponseTextTest, KeepsValidUtf8AndReplacesEveryMalformedSequence) {
    const std::string bad = "\xEF\xBF\xBD";
    const struct {
        std::string body;
        std::string text;
    } cases[] = {
        {"", ""},
        {"{\"a\":1}", "{\"a\":1}"},
        {"\xEF\xBB\xBF{}", "{}"},                                   // byte-order mark dropped
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8F\x81", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8F\x81"},
        {"a\xFF" "b", "a" + bad + "b"},                             // never a lead byte
        {"a\x80\x80" "b", "a" + bad + "b"},                         // stray continuation bytes
        {"\xC0\xAF", bad},                                          // overlong slash
        {"\xE0\x80\xAF", bad},                                      // overlong, three bytes
        {"\xED\xA0\x80", bad},                                      // a surrogate
        {"\xF4\x90\x80\x80", bad},                                  // past U+10FFFF
        {"ok\xE2\x82", "ok" + bad},                                 // cut short at the end
        {"\xE2\x82" "A", bad + "A"},                                // cut short before ASCII
        {std::string("a\0b", 3), std::string("a\0b", 3)},           // NUL is text too
    };
    for (const auto& c : cases) EXPECT_EQ(engine::HttpResponseText(c.body), c.text) << c.body;
}

}  // namespace
