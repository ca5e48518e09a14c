/*
 * Holds the process's haptics device, a gamepad rumble by default. SetCurrent puts a default in
 * place of null, so the slot stays filled and Current can dereference it without a test.
 */
#include "services/Haptics.h"

#include "services/GamepadHaptics.h"

namespace services {
namespace {

std::unique_ptr<Haptics> MakeDefault() { return std::make_unique<GamepadHaptics>(); }

std::unique_ptr<Haptics>& Slot() {
    static std::unique_ptr<Haptics> current = MakeDefault();
    return current;
}

}  // namespace

Haptics& Haptics::Current() { return *Slot(); }

std::unique_ptr<Haptics> Haptics::SetCurrent(std::unique_ptr<Haptics> haptics) {
    std::unique_ptr<Haptics> previous = std::move(Slot());
    Slot() = haptics ? std::move(haptics) : MakeDefault();
    return previous;
}

}  // namespace services
