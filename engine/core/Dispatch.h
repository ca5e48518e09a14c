#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

// Runs one hook, routine step, listener or callback; anything it throws is logged as an error and the
// caller goes on with the next one.
template <class F>
void Dispatch(std::string_view what, F&& f) noexcept {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ").append(what).append(": ").append(e.what()));
    } catch (...) {
        Log::Error(std::string("Exception in ").append(what).append(": unknown exception"));
    }
}

// The same for a component hook: the log names the component type and the hook.
template <class F>
void DispatchHook(std::string_view typeName, std::string_view hook, F&& f) noexcept {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ").append(typeName).append(".").append(hook).append(": ").append(e.what()));
    } catch (...) {
        Log::Error(std::string("Exception in ").append(typeName).append(".").append(hook).append(": unknown exception"));
    }
}

}  // namespace engine
