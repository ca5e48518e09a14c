// The libFuzzer entry points of a fuzz program: each program links exactly one harness. The ordinary test
// program compiles this file too and leaves it empty.
#ifdef KARTRACE_FUZZING
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Readers log every fault they meet; printing them all would cost most of the run.
    engine::Log::SetQuiet(true);
    if (fuzz::Targets().size() != 1) {
        std::fprintf(stderr, "a fuzz program links exactly one harness, this one has %zu\n", fuzz::Targets().size());
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::Target target = fuzz::Targets().begin()->second;
    target(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

#endif  // KARTRACE_FUZZING
