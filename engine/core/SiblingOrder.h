#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// Places of siblings (children of a transform, roots of a scene) in their parent's list.
template <class T>
int SiblingIndex(const std::vector<T>& siblings, const T& item) {
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), item) - siblings.begin());
}

// Moves `item` to `index` (clamped to the list); nothing happens when it is not in the list.
template <class T>
void MoveSibling(std::vector<T>& siblings, T item, int index) {
    auto it = std::find(siblings.begin(), siblings.end(), item);
    if (it == siblings.end()) return;
    siblings.erase(it);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, item);
}

}  // namespace engine
