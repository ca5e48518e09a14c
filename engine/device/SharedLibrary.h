#pragma once

#include <mutex>

namespace engine {

// A system library opened when one of its functions is first called, so that a run which never calls it
// (a headless one never opens a window or a sound device) does not pay for loading it and everything it
// depends on at start. The program declares each function it calls with ENGINE_LIBRARY_FUNCTION, in place
// of linking the library.
class SharedLibrary {
public:
    explicit constexpr SharedLibrary(const char* soname) : soname_(soname) {}

    // The address of the function `name`, opening the library on the first call. A library or function
    // that is not installed ends the program with a message, as it would have at start.
    void* Function(const char* name);
    // Starts opening the library on a thread of its own, for a library the run will soon need: the first
    // call then waits only for what is left of the opening.
    void OpenInBackground();

private:
    void* Handle();

    const char* soname_;
    std::once_flag opened_;
    void* handle_ = nullptr;
};

}  // namespace engine

// Defines the library function `name` (declared by the library's own header) as a call through its address
// in `library` (an engine::SharedLibrary& returned by a function), found once on the first call.
#define ENGINE_LIBRARY_FUNCTION(library, ret, name, params, args)                                  \
    ret name params {                                                                            \
        static const auto function = reinterpret_cast<decltype(&name)>(library().Function(#name)); \
        return function args;                                                                    \
    }
