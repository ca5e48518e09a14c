#include "engine/ui/LayoutRecord.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WidgetParts.h"

namespace engine {

void LayoutRecord::Start(Vec2 screen, float scale, bool rootInteractable) {
    entries_.clear();
    groups_.clear();
    masks_.clear();
    graphics_.clear();
    tints_.clear();
    screen_ = screen;
    scale_ = scale;
    rootInteractable_ = rootInteractable;
    complete_ = false;
    readable_ = true;
}

LayoutRecord::Group LayoutRecord::GroupOf(const CanvasGroup& group) {
    return {&group, group.enabled(), group.alpha, group.interactable, group.blocksRaycasts, group.ignoreParentGroups};
}

LayoutRecord::Mask LayoutRecord::MaskOf(const RectMask& mask) {
    const Transform& t = mask.transform();
    return {&mask, &t, mask.enabled(), t.changeCount()};
}

uint64_t LayoutRecord::EnabledBits(std::span<Graphic* const> graphics) {
    uint64_t bits = 0;
    for (size_t i = 0; i < graphics.size(); ++i)
        if (graphics[i]->enabled()) bits |= uint64_t{1} << i;
    return bits;
}

void LayoutRecord::AddWidget(RectTransform& rt, const WidgetParts& parts, const RectTransform* parent) {
    const Transform& t = rt.transform();
    // A child widget goes in the entry of the child just recorded; the canvas's own makes the first entry.
    Entry& e = !entries_.empty() && entries_.back().transform == &t ? entries_.back() : entries_.emplace_back();
    e.transform = &t;
    e.parts = &parts;
    e.rect = &rt;
    e.parentRect = parent;
    e.children = static_cast<uint32_t>(t.children().size());
    const Vec3 local = t.localPosition();
    e.local = {local.x, local.y};
    e.inputs = rt.inputs();
    // A group or mask recorded as none stays none: the components are the same, and one being destroyed
    // never comes back.
    if (const CanvasGroup* group = parts.group()) {
        e.flags |= kGroup;
        groups_.push_back(GroupOf(*group));
    }
    if (const RectMask* mask = parts.mask()) {
        e.flags |= kMask;
        masks_.push_back(MaskOf(*mask));
    }
    if (const auto graphics = parts.graphics(); !graphics.empty()) {
        e.flags |= kGraphics;
        if (graphics.size() > 64) readable_ = false;
        graphics_.push_back({graphics, graphics.size() <= 64 ? EnabledBits(graphics) : 0});
    }
}

void LayoutRecord::AddChild(const Transform& parent, size_t index, const GameObject& child, const WidgetParts& parts) {
    Entry& e = entries_.emplace_back();
    e.parent = &parent;
    e.transform = &child.transform();
    e.parts = &parts;
    e.componentsVersion = child.componentsVersion();
    e.index = static_cast<uint32_t>(index);
    e.flags = child.activeSelf() ? kActive : 0;
}

void LayoutRecord::Finish(size_t objects) {
    complete_ = true;
    // An object is at most one entry, with one group, mask and graphics entry.
    entries_.reserve(objects);
    groups_.reserve(objects);
    masks_.reserve(objects);
    graphics_.reserve(objects);
    tints_.reserve(objects);
}

void LayoutRecord::AddTint(Selectable& selectable, bool groupsAllow) { tints_.push_back({&selectable, groupsAllow}); }

bool LayoutRecord::Keep(Vec2 screen, float scale, bool rootInteractable) {
    if (!complete_ || !readable_ || screen != screen_ || scale != scale_ || rootInteractable != rootInteractable_) return false;
    size_t group = 0, mask = 0, graphics = 0;
    for (Entry& e : entries_) {
        if (e.parent) {
            // The parent was checked by an earlier entry; the child is followed only once it is found there.
            const std::vector<Transform*>& children = e.parent->children();
            if (e.index >= children.size() || children[e.index] != e.transform) return false;
            const GameObject& child = e.transform->gameObject();
            const bool active = (e.flags & kActive) != 0;
            if (child.activeSelf() != active) return false;
            if (!active) continue;
            // The same components as its parts were found among: they are live, and the first alive of a kind
            // is the same one while it lives.
            if (child.componentsVersion() != e.componentsVersion) return false;
            if (!e.rect) continue;  // no widget, nothing of it laid out
        }
        // A widget (the canvas's own was checked by the caller).
        if (!e.rect->alive() || e.transform->children().size() != e.children) return false;
        const Vec3 local = e.transform->localPosition();
        if (local.x != e.local.x || local.y != e.local.y || !e.rect->InputsAre(e.inputs)) {
            // Only a move: the pass would lay this rectangle out in its parent's, which stands as it was
            // (checked, or laid out again, by an earlier entry), and nothing else would change.
            if (!e.parentRect || !e.rect->inputs().SameShape(e.inputs)) return false;
            e.rect->Layout(e.parentRect->rectMin(), e.parentRect->size());
            const Vec3 moved = e.transform->localPosition();
            e.local = {moved.x, moved.y};
            e.inputs = e.rect->inputs();
        }
        // The kept parts are the object's first alive ones while they live (the same components).
        if (e.flags & kGroup) {
            const Group& g = groups_[group++];
            if (!g.group->alive() || !(GroupOf(*g.group) == g)) return false;
        }
        if (e.flags & kMask) {
            const Mask& m = masks_[mask++];
            if (!m.mask->alive() || m.mask->enabled() != m.enabled || m.transform->changeCount() != m.moves) return false;
        }
        if (e.flags & kGraphics) {
            const Graphics& g = graphics_[graphics++];
            if (EnabledBits(g.graphics) != g.enabled) return false;
        }
    }
    return true;
}

void LayoutRecord::Retint() const {
    for (const Tint& t : tints_) {
        if (!t.selectable->enabled()) continue;
        if (Graphic* target = t.selectable->targetGraphic.Get()) target->SetTint(t.selectable->StateColor(t.groupsAllow));
    }
}

}  // namespace engine
