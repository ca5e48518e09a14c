/*
 * Collects an object's UI components into one list per kind and stamps them with the object's
 * components version, which Refresh compares to decide whether to collect again. Follow and
 * TreeSize recurse over a tree of entries that mirrors the transform's children.
 */
#include "engine/ui/WidgetParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

// The lists may hold components that are already being destroyed, so aliveness is tested at the
// read, not when they are collected.
template <class T, size_t N>
T* WidgetParts::FirstAlive(const List<T*, N>& parts) {
    for (T* part : parts.view())
        if (part->alive()) return part;
    return nullptr;
}

RectTransform* WidgetParts::rectTransform() const { return FirstAlive(rects_); }
CanvasGroup* WidgetParts::group() const { return FirstAlive(groups_); }
RectMask* WidgetParts::mask() const { return FirstAlive(masks_); }

void WidgetParts::Follow(const Transform& t) {
    const std::vector<Transform*>& children = t.children();
    // The entries grow but do not shrink here. A new one has version 0 and no parts until Child
    // refreshes it.
    if (children_.size() < children.size()) children_.resize(children.size());
    for (size_t i = 0; i < children.size(); ++i) children_[i].Follow(*children[i]);
}

size_t WidgetParts::TreeSize() const {
    // Counts entries, not objects, so those left over from removed children are included.
    size_t size = 1;
    for (const WidgetParts& child : children_) size += child.TreeSize();
    return size;
}

void WidgetParts::Find(const GameObject& go) {
    const auto& components = go.components();
    componentsVersion_ = go.componentsVersion();
    rects_.clear();
    groups_.clear();
    masks_.clear();
    selectables_.clear();
    graphics_.clear();
    for (const auto& c : components) {
        Component* component = c.get();
        if (auto* rt = ComponentAs<RectTransform>(component)) rects_.push_back(rt);
        if (auto* group = ComponentAs<CanvasGroup>(component)) groups_.push_back(group);
        if (auto* mask = ComponentAs<RectMask>(component)) masks_.push_back(mask);
        if (auto* selectable = ComponentAs<Selectable>(component)) selectables_.push_back(selectable);
        if (auto* graphic = ComponentAs<Graphic>(component)) graphics_.push_back(graphic);
    }
}

}  // namespace engine
