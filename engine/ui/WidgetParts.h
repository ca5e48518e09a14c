#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class CanvasGroup;
class Component;
class Graphic;
class RectMask;
class RectTransform;
class Selectable;
class Transform;

// What the UI's layout pass needs of one object of a widget tree (its rectangle, canvas group, mask,
// selectables and graphics, in component order), found once and kept while the object holds the same
// components (told by the object's components version, which no other object or earlier state ever had,
// so a kept part is always one of the object's live components); and the same for each of its children,
// so a still widget tree is walked without looking components up.
// Nothing here allocates once the tree has been seen: an object's parts are held in place (up to a few of
// each kind), the entries of a tree are made for all of it when it is first seen (inactive objects too),
// and the entries of children that went away are kept for those that come next.
class WidgetParts {
public:
    // Finds the parts again unless `go` holds exactly the components they were found among.
    void Refresh(const GameObject& go) {
        if (!Holds(go)) Find(go);
    }

    // Whether `go` holds exactly the components the parts were found among.
    bool Holds(const GameObject& go) const { return go.componentsVersion() == componentsVersion_; }

    // The first of each kind not being destroyed, as GetComponent finds it; null when there is none.
    RectTransform* rectTransform() const;
    CanvasGroup* group() const;
    RectMask* mask() const;
    std::span<Selectable* const> selectables() const { return selectables_.view(); }
    std::span<Graphic* const> graphics() const { return graphics_.view(); }

    // Makes entries for every child of `t` and theirs, active or not, so the pass finds an entry waiting
    // when one of them shows; done where the transform holds more children than there are entries.
    void Follow(const Transform& t);
    size_t childEntries() const { return children_.size(); }
    // Entries in this one's tree, itself included.
    size_t TreeSize() const;

    // The parts of the object's child at `index`, refreshed for `child`; entries follow the children.
    WidgetParts& Child(size_t index, const GameObject& child) {
        if (children_.size() <= index) children_.resize(index + 1);
        WidgetParts& parts = children_[index];
        parts.Refresh(child);
        return parts;
    }
    // The entry of the child at `index` as it stands (made by Follow).
    const WidgetParts& ChildEntry(size_t index) const { return children_[index]; }

private:
    // A list held in place up to N items, moved to the heap past that (and kept there once it has been).
    template <class T, size_t N>
    class List {
    public:
        void clear() {
            size_ = 0;
            heap_.clear();
        }
        void push_back(T item) {
            if (!onHeap_ && size_ < N) {
                held_[size_++] = item;
                return;
            }
            if (!onHeap_) {
                heap_.assign(held_.begin(), held_.begin() + size_);
                onHeap_ = true;
            }
            heap_.push_back(item);
        }
        size_t size() const { return onHeap_ ? heap_.size() : size_; }
        std::span<const T> view() const { return onHeap_ ? std::span<const T>(heap_) : std::span<const T>(held_.data(), size_); }

    private:
        std::array<T, N> held_{};
        size_t size_ = 0;
        bool onHeap_ = false;
        std::vector<T> heap_;
    };

    void Find(const GameObject& go);
    template <class T, size_t N>
    static T* FirstAlive(const List<T*, N>& parts);

    uint64_t componentsVersion_ = 0;  // of the object the parts were found on; 0 before they were
    List<RectTransform*, 2> rects_;
    List<CanvasGroup*, 2> groups_;
    List<RectMask*, 2> masks_;
    List<Selectable*, 4> selectables_;
    List<Graphic*, 4> graphics_;
    std::vector<WidgetParts> children_;
};

}  // namespace engine
