#pragma once

#include "engine/device/SharedLibrary.h"

namespace engine {

// The HTTP transfer library, opened on first use (see SharedLibrary). Almost every run sends a request,
// though not at once, so the HTTP client has it opened in the background while the game starts.
SharedLibrary& CurlLibrary();

}  // namespace engine
