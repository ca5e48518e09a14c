#include "engine/ui/WidgetParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

template <class T>
T* WidgetParts::FirstAlive(const std::vector<T*>& parts) {
    for (T* part : parts)
        if (part->alive()) return part;
    return nullptr;
}

RectTransform* WidgetParts::rectTransform() const { return FirstAlive(rects_); }
CanvasGroup* WidgetParts::group() const { return FirstAlive(groups_); }
RectMask* WidgetParts::mask() const { return FirstAlive(masks_); }

void WidgetParts::Refresh(const GameObject& go) {
    const auto& components = go.components();
    bool same = components.size() == components_.size();
    for (size_t i = 0; same && i < components.size(); ++i) same = components[i]->creationOrder() == components_[i];
    if (same) return;
    components_.clear();
    rects_.clear();
    groups_.clear();
    masks_.clear();
    selectables_.clear();
    graphics_.clear();
    for (const auto& c : components) {
        Component* component = c.get();
        components_.push_back(component->creationOrder());
        if (auto* rt = ComponentAs<RectTransform>(component)) rects_.push_back(rt);
        if (auto* group = ComponentAs<CanvasGroup>(component)) groups_.push_back(group);
        if (auto* mask = ComponentAs<RectMask>(component)) masks_.push_back(mask);
        if (auto* selectable = ComponentAs<Selectable>(component)) selectables_.push_back(selectable);
        if (auto* graphic = ComponentAs<Graphic>(component)) graphics_.push_back(graphic);
    }
}

WidgetParts& WidgetParts::Child(int index, const GameObject& child) {
    if (static_cast<int>(children_.size()) <= index) children_.resize(static_cast<size_t>(index) + 1);
    WidgetParts& parts = children_[static_cast<size_t>(index)];
    parts.Refresh(child);
    return parts;
}

void WidgetParts::KeepChildren(int count) {
    if (static_cast<int>(children_.size()) > count) children_.resize(static_cast<size_t>(count));
}

}  // namespace engine
