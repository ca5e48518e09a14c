/*
 * Sends each address through one replaceable opener: OpenURL records it first, then either stops
 * there in a headless run or passes it to the virtual Open, which a subclass can override.
 */
#include "services/UrlOpener.h"

#include <SDL.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"

namespace services {

namespace {
std::unique_ptr<UrlOpener>& CurrentSlot() {
    static std::unique_ptr<UrlOpener> current;
    return current;
}
}  // namespace

UrlOpener& UrlOpener::Current() {
    auto& current = CurrentSlot();
    // Made on first use, and again after SetCurrent was given null.
    if (!current) current = std::make_unique<UrlOpener>();
    return *current;
}

std::unique_ptr<UrlOpener> UrlOpener::SetCurrent(std::unique_ptr<UrlOpener> opener) {
    auto& current = CurrentSlot();
    // The old opener is moved out before the slot is overwritten, so the caller receives it alive.
    std::unique_ptr<UrlOpener> previous = std::move(current);
    current = std::move(opener);
    return previous;
}

void UrlOpener::OpenURL(const std::string& url) {
    // Recorded before the outcome is known, so failed addresses are kept too.
    opened_.push_back(url);
    if (engine::Application::isHeadless()) {
        engine::Log::Info("[URL] " + url + " (headless: recorded)");
        return;
    }
    if (Open(url)) {
        engine::Log::Info("[URL] " + url);
    } else {
        engine::Log::Warning("[URL] " + url + " could not be opened: " + SDL_GetError());
    }
}

bool UrlOpener::Open(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

namespace {
const bool reset [[maybe_unused]] = engine::ResetRegistry::Add([] { UrlOpener::Current().Clear(); });
}  // namespace

}  // namespace services
