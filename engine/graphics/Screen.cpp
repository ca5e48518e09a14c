/*
 * Holds the screen's size and display settings in one shared record, keeps both sides at least 1
 * pixel, and registers its reset at static initialisation.
 */
#include "engine/core/ResetRegistry.h"
#include "engine/graphics/Screen.h"

#include <algorithm>

namespace engine {

Screen::Data& Screen::State() {
    static Data data;
    return data;
}

void Screen::SetSize(int width, int height) {
    State().width = std::max(width, 1);
    State().height = std::max(height, 1);
}

void Screen::Reset() { State() = Data{}; }

namespace {
const bool reset [[maybe_unused]] = ResetRegistry::Add(&Screen::Reset);
}  // namespace

}  // namespace engine
