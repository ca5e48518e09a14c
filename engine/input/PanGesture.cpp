/*
 * Follows one touch at a time and turns its steps into state changes for the listeners.
 * HandlePointer picks the transition; SetState stores it before calling out, so listeners already
 * read the new state and focus. Ended and Cancelled are held just for their notification, after
 * which the pan returns to Possible without another one.
 */
#include "engine/input/PanGesture.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/input/GestureHost.h"

namespace engine {

const char* ToString(GestureState state) {
    switch (state) {
        case GestureState::Possible: return "Possible";
        case GestureState::Began: return "Began";
        case GestureState::Executing: return "Executing";
        case GestureState::Ended: return "Ended";
        case GestureState::Cancelled: return "Cancelled";
    }
    return "?";
}

// Clears the flag first: a SetState still on the stack holds its own pointer to it and learns that
// the members are gone.
PanGesture::~PanGesture() {
    *alive_ = false;
    if (host_) host_->Remove(*this);
}

int PanGesture::AddStateChangedListener(Listener listener) {
    listeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void PanGesture::RemoveStateChangedListener(int id) {
    for (auto& [key, listener] : listeners_)
        if (key == id) listener = nullptr;  // emptied now, dropped when no notification is running
    // Erasing during a notification would shift entries under SetState's index.
    if (notifying_ == 0)
        std::erase_if(listeners_, [](const auto& entry) { return !entry.second; });
}

void PanGesture::Reset() {
    state_ = GestureState::Possible;
    pointerId_ = -1;
}

void PanGesture::SetState(GestureState state) {
    state_ = state;
    // A listener may destroy this gesture (its owner going away): stop touching it if so.
    const std::shared_ptr<bool> alive = alive_;
    // A count, not a flag, because a listener may trigger a nested change; only the outermost call
    // erases emptied entries.
    ++notifying_;
    // The size is read again each pass, so a listener added during the notification hears this
    // same change.
    for (size_t i = 0; *alive && i < listeners_.size(); ++i) {
        if (!listeners_[i].second) continue;
        const Listener listener = listeners_[i].second;  // a copy survives its own removal
        listener(*this);
    }
    if (!*alive) return;
    if (--notifying_ == 0) std::erase_if(listeners_, [](const auto& entry) { return !entry.second; });
}

void PanGesture::HandlePointer(const PointerEvent& event) {
    using Phase = PointerEvent::Phase;
    if (event.phase == Phase::Down) {
        if (pointerId_ >= 0) return;  // one finger: further touches do not move this pan
        pointerId_ = event.pointerId;
        start_ = focus_ = event.position;
        if (threshold_ <= 0.0f) SetState(GestureState::Began);
        return;
    }
    if (event.pointerId != pointerId_) return;
    focus_ = event.position;
    const bool active = state_ == GestureState::Began || state_ == GestureState::Executing;
    switch (event.phase) {
        case Phase::Move:
            // With threshold 10, a move from (0,0) to (6,8) covers exactly 10 and stays Possible;
            // (6,9) begins the pan.
            if (active)
                SetState(GestureState::Executing);
            else if (glm::distance(focus_, start_) > threshold_)
                SetState(GestureState::Began);
            break;
        case Phase::Up:
        case Phase::Cancel: {
            pointerId_ = -1;
            // A touch that never began ends quietly; an active one reports its end.
            if (active) {
                const std::shared_ptr<bool> alive = alive_;
                SetState(event.phase == Phase::Up ? GestureState::Ended : GestureState::Cancelled);
                if (!*alive) return;
            }
            // A listener may have started a new touch while hearing the end; its state is then
            // kept.
            if (pointerId_ < 0) state_ = GestureState::Possible;
            break;
        }
        default:
            break;
    }
}

}  // namespace engine
