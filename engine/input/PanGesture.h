#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/GestureState.h"
#include "engine/input/PointerEvent.h"

namespace engine {

class GestureHost;

// A one-finger pan: begins once the touch has moved more than the threshold from where it went down (at
// once on touch-down with threshold 0), executes on every move, ends on release. Focus is the touch's
// position in screen pixels. A gesture removes itself from its host when it is destroyed.
class PanGesture {
public:
    using Listener = std::function<void(PanGesture&)>;

    explicit PanGesture(float threshold = 0.0f) : threshold_(threshold) {}
    ~PanGesture();
    PanGesture(const PanGesture&) = delete;
    PanGesture& operator=(const PanGesture&) = delete;

    float threshold() const { return threshold_; }
    void SetThreshold(float pixels) { threshold_ = pixels; }
    GestureState state() const { return state_; }
    glm::vec2 focus() const { return focus_; }
    // Focus relative to where the touch went down.
    glm::vec2 translation() const { return focus_ - start_; }
    GestureHost* host() const { return host_; }

    // State-change notification: listeners run in subscription order at each change.
    int AddStateChangedListener(Listener listener);
    void RemoveStateChangedListener(int id);

    // Back to Possible without a notification, forgetting the touch.
    void Reset();

    // Pointer steps, from the host.
    void HandlePointer(const PointerEvent& event);

private:
    friend class GestureHost;
    void SetState(GestureState state);

    float threshold_ = 0.0f;
    GestureState state_ = GestureState::Possible;
    int pointerId_ = -1;  // the touch followed, -1 when none
    glm::vec2 start_{0.0f};
    glm::vec2 focus_{0.0f};
    GestureHost* host_ = nullptr;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListenerId_ = 1;
    int notifying_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
