#pragma once

#include "engine/core/Component.h"
#include "engine/core/Dispatch.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// The hooks that several of the runtime's pieces run; a hook that throws is logged under the component's
// type and the hook's name, and the caller goes on.
inline void RunOnEnable(Component& c) { DispatchHook(c.type().name, "OnEnable", [&] { c.OnEnable(); }); }
inline void RunOnDisable(Component& c) { DispatchHook(c.type().name, "OnDisable", [&] { c.OnDisable(); }); }
inline void RunOnDestroy(Component& c) { DispatchHook(c.type().name, "OnDestroy", [&] { c.OnDestroy(); }); }

// Creation and start run in ascending initialisation priority, then creation order.
inline bool InitOrder(const Component* a, const Component* b) {
    return a->priority() != b->priority() ? a->priority() < b->priority() : a->creationOrder() < b->creationOrder();
}

}  // namespace engine
