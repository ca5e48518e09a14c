/*
 * Keeps the quality level in use as an index into a fixed table; it starts at and resets to the
 * last entry, so a level appended to the table becomes the new default.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

#include "engine/core/ResetRegistry.h"

namespace engine {
namespace {

const bool reset [[maybe_unused]] = ResetRegistry::Add(&QualitySettings::Reset);

}  // namespace

const std::vector<QualitySettings::Level>& QualitySettings::levels() {
    static const std::vector<Level> table = {
        {"Low", 0, 0.75f, false},
        {"Medium", 2, 1.0f, false},
        {"High", 4, 1.0f, true},
    };
    return table;
}

int& QualitySettings::State() {
    static int level = static_cast<int>(levels().size()) - 1;
    return level;
}

void QualitySettings::SetQualityLevel(int index) {
    // With three levels, 7 becomes 2 and -1 becomes 0.
    State() = std::clamp(index, 0, static_cast<int>(levels().size()) - 1);
}

void QualitySettings::Reset() { State() = static_cast<int>(levels().size()) - 1; }

}  // namespace engine
