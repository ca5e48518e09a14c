#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

// The frame's systems in slot order (stable within a slot). Systems may be added or removed while a round
// over them runs (a tween started in a trigger callback): a new one joins after the round, a removed one is
// skipped at once and dropped after it.
class SystemTable {
public:
    void Add(EngineSystem& system);
    void Remove(EngineSystem& system);

    template <class F>
    void ForEach(F&& f) {
        ++rounds_;
        const size_t count = systems_.size();
        for (size_t i = 0; i < count; ++i)
            if (EngineSystem* s = systems_[i]) f(*s);
        if (--rounds_ == 0 && changed_) Sort();
    }

    template <class T>
    T* Find() const {
        for (EngineSystem* s : systems_)
            if (auto* t = s ? dynamic_cast<T*>(s) : nullptr) return t;
        return nullptr;
    }

private:
    void Sort();

    std::vector<EngineSystem*> systems_;
    int rounds_ = 0;
    bool changed_ = false;
};

}  // namespace engine
