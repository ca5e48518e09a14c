/*
 * Passes pointer events to a list of gestures it does not own, holding back touches the UI has
 * claimed. Host and gesture point at each other, so parting them clears the gesture's host_ too.
 * While a dispatch runs, removals leave null entries instead of shifting the list, and the
 * outermost dispatch sweeps them out.
 */
#include "engine/input/GestureHost.h"

#include <algorithm>

#include "engine/input/PanGesture.h"

namespace engine {

GestureHost& GestureHost::Main() {
    static GestureHost host;
    return host;
}

// Gestures may outlive the host and must not keep a pointer to it.
GestureHost::~GestureHost() {
    for (PanGesture* gesture : gestures_)
        if (gesture) gesture->host_ = nullptr;
}

void GestureHost::Add(PanGesture& gesture) {
    if (gesture.host_ == this) return;
    // The old host lets go first, because its Remove sets host_ to null and would undo the
    // assignment below.
    if (gesture.host_) gesture.host_->Remove(gesture);
    gesture.host_ = this;
    gestures_.push_back(&gesture);
}

void GestureHost::Remove(PanGesture& gesture) {
    const auto it = std::find(gestures_.begin(), gestures_.end(), &gesture);
    if (it == gestures_.end()) return;
    gesture.host_ = nullptr;
    if (dispatching_ > 0)
        *it = nullptr;  // the running dispatch skips it; compacted afterwards
    else
        gestures_.erase(it);
}

bool GestureHost::Contains(const PanGesture& gesture) const {
    return std::find(gestures_.begin(), gestures_.end(), &gesture) != gestures_.end();
}

size_t GestureHost::gestureCount() const {
    return static_cast<size_t>(std::count_if(gestures_.begin(), gestures_.end(), [](auto* g) { return g != nullptr; }));
}

void GestureHost::HandlePointer(const PointerEvent& event) {
    const auto claimed = std::find(claimed_.begin(), claimed_.end(), event.pointerId);
    if (event.phase == PointerEvent::Phase::Down) {
        // A press whose id is still claimed means the release never arrived, so the old claim goes
        // and the UI is asked afresh.
        if (claimed != claimed_.end()) claimed_.erase(claimed);
        if (claim_ && claim_(event)) {
            claimed_.push_back(event.pointerId);
            return;
        }
    } else if (claimed != claimed_.end()) {
        // The release ends the claim but is held back as well, since no gesture was given the
        // press.
        if (event.phase == PointerEvent::Phase::Up || event.phase == PointerEvent::Phase::Cancel) claimed_.erase(claimed);
        return;
    }
    // A count, not a flag: a listener may send another event from inside this one, and the inner
    // call must not compact the list under the outer loop.
    ++dispatching_;
    // Gestures added by a listener see the next step, not this one.
    const size_t count = gestures_.size();
    // Goes by index because a gesture added during the loop can reallocate the vector.
    for (size_t i = 0; i < count; ++i)
        if (PanGesture* gesture = gestures_[i]) gesture->HandlePointer(event);
    if (--dispatching_ == 0) std::erase(gestures_, nullptr);
}

void GestureHost::Process(std::span<const PointerEvent> events) {
    for (const PointerEvent& event : events) HandlePointer(event);
}

void GestureHost::OnSceneUnloaded() {
    switch (sceneUnloadAction_) {
        case SceneUnloadAction::DoNothing:
            break;
        case SceneUnloadAction::ResetGestureState:
            ResetGestures();
            break;
        case SceneUnloadAction::RemoveGestures:
            for (PanGesture*& gesture : gestures_) {
                if (gesture) gesture->host_ = nullptr;
                gesture = nullptr;
            }
            // During a dispatch the null entries must stay, as its loop still indexes up to the
            // old count.
            if (dispatching_ == 0) gestures_.clear();
            break;
    }
    claimed_.clear();
}

void GestureHost::ResetGestures() {
    for (PanGesture* gesture : gestures_)
        if (gesture) gesture->Reset();
}

}  // namespace engine
