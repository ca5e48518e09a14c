/*
 * Remembers the canvas and canvas group on each parent of a transform. Refresh searches the chain
 * again only when Holds finds that it differs from the kept one, and GroupsAllowInteraction then
 * answers from the kept list, so Refresh has to run first.
 */
#include "engine/ui/CanvasParents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool CanvasParents::Holds(const Transform& t) const {
    if (!found_) return false;
    const Transform* p = t.parent();
    // Should the chain now be shorter, `p` is null here and differs from the kept transform, so it
    // is never dereferenced.
    for (const Parent& kept : parents_) {
        // A kept part that is being destroyed no longer counts: another of its kind may be the first alive now.
        if (p != kept.transform || p->gameObject().componentsVersion() != kept.componentsVersion ||
            (kept.canvas && !kept.canvas->alive()) || (kept.group && !kept.group->alive()))
            return false;
        p = p->parent();
    }
    // A parent left over means the chain has grown at its top.
    return p == nullptr;
}

void CanvasParents::Refresh(const Transform& t) {
    if (Holds(t)) return;
    parents_.clear();
    underCanvas_ = false;
    for (const Transform* p = t.parent(); p; p = p->parent()) {
        const GameObject& go = p->gameObject();
        const Parent& kept = parents_.emplace_back(Parent{p, go.componentsVersion(), go.GetComponent<Canvas>(), go.GetComponent<CanvasGroup>()});
        underCanvas_ = underCanvas_ || kept.canvas;
    }
    found_ = true;
}

// The nearest group with a definite answer decides: Allowed below a Blocked one gives true. The
// groups' fields are read anew on each call.
bool CanvasParents::GroupsAllowInteraction() const {
    for (const Parent& p : parents_)
        if (p.group)
            switch (p.group->InteractionBelow()) {
                case CanvasGroup::Interaction::Blocked: return false;
                case CanvasGroup::Interaction::Allowed: return true;
                case CanvasGroup::Interaction::AsAbove: break;
            }
    return true;
}

}  // namespace engine
