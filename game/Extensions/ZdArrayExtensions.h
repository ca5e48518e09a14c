#pragma once

#include <concepts>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"

// Shuffles, removal by index and the filter of disabled components, over arrays of any element type.
class ZdArrayExtensions {
public:
    // Shuffles `that` in place (Fisher-Yates over the engine's shared generator) and returns it.
    template <class T>
    static std::vector<T>& RandomSelf(std::vector<T>& that) {
        size_t k = that.size();
        while (k > 1) {
            const size_t j = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(k)));
            --k;
            std::swap(that[k], that[j]);
        }
        return that;
    }

    // A shuffled copy; `that` is unchanged.
    template <class T>
    static std::vector<T> Random(const std::vector<T>& that) {
        std::vector<T> copy = that;
        RandomSelf(copy);
        return copy;
    }

    // A new array without the element at `index`, which lies inside the array.
    template <class T>
    static std::vector<T> RemoveAt(const std::vector<T>& that, size_t index) {
        std::vector<T> out;
        out.reserve(that.size() - 1);
        for (size_t i = 0; i < that.size(); ++i)
            if (i != index) out.push_back(that[i]);
        return out;
    }

    // The enabled components of `that`, in their order.
    template <class T>
        requires std::derived_from<T, engine::Component>
    static std::vector<T*> RemoveDisable(const std::vector<T*>& that) {
        std::vector<T*> out;
        for (T* c : that)
            if (c && c->enabled()) out.push_back(c);
        return out;
    }
};
