#pragma once

#include "engine/core/Component.h"

namespace engine {

// Fades, disables or lets pointer input through a whole widget subtree at once. Nested groups multiply
// their alphas unless a group ignores its parents.
class CanvasGroup : public Component {
public:
    static void Reflect(TypeBuilder<CanvasGroup>& type);

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the group makes of interaction for the widgets under it: none (Blocked), whatever the groups
    // above say (Allowed, it ignores them), or what the groups above it say (AsAbove; also when disabled).
    enum class Interaction { AsAbove, Blocked, Allowed };
    Interaction InteractionBelow() const;
};

}  // namespace engine
