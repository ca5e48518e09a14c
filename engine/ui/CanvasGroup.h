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
};

}  // namespace engine
