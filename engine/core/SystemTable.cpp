/*
 * Edits made between rounds apply to the list at once, while those made during a ForEach leave
 * positions alone until the last nested round ends and Sort tidies up.
 */
#include "engine/core/SystemTable.h"

#include <algorithm>

namespace engine {

void SystemTable::Add(EngineSystem& system) {
    if (std::find(systems_.begin(), systems_.end(), &system) != systems_.end()) return;
    systems_.push_back(&system);
    if (rounds_ == 0)
        Sort();
    else
        changed_ = true;
}

void SystemTable::Remove(EngineSystem& system) {
    if (rounds_ == 0) {
        systems_.erase(std::remove(systems_.begin(), systems_.end(), &system), systems_.end());
        return;
    }
    // Erasing here would shift later systems under the running index and skip one; a null keeps
    // their places.
    std::replace(systems_.begin(), systems_.end(), &system, static_cast<EngineSystem*>(nullptr));
    changed_ = true;
}

void SystemTable::Sort() {
    changed_ = false;
    systems_.erase(std::remove(systems_.begin(), systems_.end(), nullptr), systems_.end());
    std::stable_sort(systems_.begin(), systems_.end(), [](EngineSystem* a, EngineSystem* b) { return a->slot() < b->slot(); });
}

}  // namespace engine
