#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class CanvasGroup;
class Component;
class GameObject;
class Graphic;
class RectMask;
class RectTransform;
class Selectable;

// What the UI's layout pass needs of one object of a widget tree (its rectangle, canvas group, mask,
// selectables and graphics, in component order), found once and kept while the object holds the same
// components; and the same for each of its children, so a still widget tree is walked without looking
// components up. Components are told apart by their creation order, which no other component ever has,
// so a kept part is always one of the object's live components.
class WidgetParts {
public:
    // Finds the parts again unless `go` holds exactly the components they were found among.
    void Refresh(const GameObject& go) {
        if (!Holds(go)) Find(go);
    }

    // The first of each kind not being destroyed, as GetComponent finds it; null when there is none.
    RectTransform* rectTransform() const;
    CanvasGroup* group() const;
    RectMask* mask() const;
    const std::vector<Selectable*>& selectables() const { return selectables_; }
    const std::vector<Graphic*>& graphics() const { return graphics_; }

    // The parts of the object's child at `index`, refreshed for `child`; entries follow the children.
    WidgetParts& Child(size_t index, const GameObject& child) {
        if (children_.size() <= index) children_.resize(index + 1);
        WidgetParts& parts = children_[index];
        parts.Refresh(child);
        return parts;
    }
    // Forgets the entries of children past `count`.
    void KeepChildren(size_t count) {
        if (children_.size() > count) children_.resize(count);
    }

private:
    bool Holds(const GameObject& go) const;
    void Find(const GameObject& go);
    template <class T>
    static T* FirstAlive(const std::vector<T*>& parts);

    std::vector<uint64_t> components_;  // creation order of each component, in the object's order
    std::vector<RectTransform*> rects_;
    std::vector<CanvasGroup*> groups_;
    std::vector<RectMask*> masks_;
    std::vector<Selectable*> selectables_;
    std::vector<Graphic*> graphics_;
    std::vector<WidgetParts> children_;
};

}  // namespace engine
