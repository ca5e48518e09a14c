#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/input/PointerEvent.h"

namespace engine {

class PanGesture;

// Routes pointer steps to the registered gestures. A touch the UI claims when it goes down (it started on an
// interactive widget) reaches no gesture until it is released. On scene unload the host resets its
// gestures' states, removes them, or leaves them, as set.
class GestureHost {
public:
    enum class SceneUnloadAction { DoNothing, ResetGestureState, RemoveGestures };
    // Asked at touch-down: true when the UI takes this touch.
    using PointerClaim = std::function<bool(const PointerEvent&)>;

    // The engine's host, fed each frame with the input's pointer steps.
    static GestureHost& Main();

    GestureHost() = default;
    ~GestureHost();
    GestureHost(const GestureHost&) = delete;
    GestureHost& operator=(const GestureHost&) = delete;

    // A gesture belongs to one host at a time; adding it moves it here.
    void Add(PanGesture& gesture);
    void Remove(PanGesture& gesture);
    bool Contains(const PanGesture& gesture) const;
    size_t gestureCount() const;

    void SetPointerClaim(PointerClaim claim) { claim_ = std::move(claim); }
    SceneUnloadAction sceneUnloadAction() const { return sceneUnloadAction_; }
    void SetSceneUnloadAction(SceneUnloadAction action) { sceneUnloadAction_ = action; }

    void HandlePointer(const PointerEvent& event);
    void Process(std::span<const PointerEvent> events);
    // Called by the scene manager when a scene unloads.
    void OnSceneUnloaded();
    void ResetGestures();

private:
    std::vector<PanGesture*> gestures_;  // null where removed during a dispatch
    std::vector<int> claimed_;
    PointerClaim claim_;
    SceneUnloadAction sceneUnloadAction_ = SceneUnloadAction::ResetGestureState;
    int dispatching_ = 0;
};

}  // namespace engine
