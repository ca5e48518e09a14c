#pragma once

#include <string>
#include <string_view>

namespace engine {

// The text of an HTTP answer's body, read as UTF-8: a leading byte-order mark is dropped and every
// malformed sequence becomes U+FFFD, so what callers get is always valid UTF-8.
std::string HttpResponseText(std::string_view body);

}  // namespace engine
