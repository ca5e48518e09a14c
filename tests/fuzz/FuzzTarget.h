#pragma once

#include <map>
#include <string>
#include <string_view>

// A fuzz harness: one reader of outside bytes, driven with arbitrary input. The fuzz build runs each as its
// own libFuzzer program (fuzz_<name>); the ordinary tests run every harness over its committed corpus
// (tests/fuzz/corpus/<name>/), so a crash once found stays fixed.
//
//     KARTRACE_FUZZ_TARGET(png) { ... read `bytes` the way the program reads a picture ... }
//
// A harness returns normally on every input; a broken promise of the reader aborts (fuzz::Require).
namespace fuzz {

using Target = void (*)(std::string_view bytes);

bool Register(const char* name, Target target);
// Every harness linked into this program, by name.
const std::map<std::string, Target>& Targets();

}  // namespace fuzz

#define KARTRACE_FUZZ_TARGET(name)                                                          \
    static void FuzzInput_##name(std::string_view bytes);                                   \
    [[maybe_unused]] static const bool fuzzRegistered_##name = fuzz::Register(#name, FuzzInput_##name); \
    static void FuzzInput_##name(std::string_view bytes)
