/*
 * Opens a system library once, on whichever thread asks first, and looks up functions in it; a
 * missing library or symbol prints a message and ends the process with status 127.
 */
#include "engine/device/SharedLibrary.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

namespace engine {

void* SharedLibrary::Handle() {
    std::call_once(opened_, [this] {
        handle_ = dlopen(soname_, RTLD_LAZY | RTLD_LOCAL);
        if (!handle_) {
            std::fprintf(stderr, "error while loading shared libraries: %s\n", dlerror());
            // _exit skips static destructors and atexit handlers, as this may run on the
            // background thread.
            _exit(127);
        }
    });
    return handle_;
}

void SharedLibrary::OpenInBackground() {
    std::thread([this] { Handle(); }).detach();
}

void* SharedLibrary::Function(const char* name) {
    void* function = dlsym(Handle(), name);
    if (!function) {
        std::fprintf(stderr, "symbol lookup error: %s: undefined symbol: %s\n", soname_, name);
        _exit(127);
    }
    return function;
}

}  // namespace engine
