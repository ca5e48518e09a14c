#pragma once

namespace engine {

// Life of a gesture: Possible while waiting for a touch (and back to it after each end), then Began,
// Executing on every further change, and Ended (Cancelled when the touch was cut off).
enum class GestureState { Possible, Began, Executing, Ended, Cancelled };

const char* ToString(GestureState state);

}  // namespace engine
