#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Canvas;
class CanvasGroup;
class Transform;

// What the layout pass reads of a canvas's parents: whether one of them holds a canvas (the canvas is then
// only a group of it) and whether their canvas groups leave widgets interactable. Each parent's canvas and
// canvas group (the first alive, as GetComponent finds them) are found once and kept while the chain of
// parents stands and each parent holds the same components (its components version), so a canvas that hangs
// under a long-lived object with many components is not searched every frame.
class CanvasParents {
public:
    // Finds the parents' parts again unless the parents of `t` and their components are those they were found on.
    void Refresh(const Transform& t);
    // Whether a parent holds a canvas.
    bool underCanvas() const { return underCanvas_; }
    // Whether the parents' canvas groups leave widgets interactable (as Selectable::GroupsAllowInteraction
    // from the nearest parent).
    bool GroupsAllowInteraction() const;

private:
    struct Parent {
        const Transform* transform = nullptr;
        uint64_t componentsVersion = 0;
        const Canvas* canvas = nullptr;
        const CanvasGroup* group = nullptr;
    };
    bool Holds(const Transform& t) const;

    std::vector<Parent> parents_;  // nearest first
    bool found_ = false;
    bool underCanvas_ = false;
};

}  // namespace engine
