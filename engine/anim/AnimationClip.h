#pragma once

#include <string>
#include <vector>

#include "engine/core/Maths.h"

namespace engine {

class GameObject;

// A recorded animation: key frames of transform properties of an object and its children (by path), and
// events that call an operation by name on the animated object's components when playback passes them.
class AnimationClip {
public:
    enum class WrapMode { Once, Loop };
    enum class Property { LocalPosition, LocalEulerAngles, LocalScale };
    struct Key {
        float time = 0.0f;
        Vec3 value{0.0f};
    };
    struct Curve {
        std::string path;  // "" for the animated object itself, else a child path "a/b"
        Property property = Property::LocalPosition;
        std::vector<Key> keys;  // in time order; values between keys are linear
    };
    struct Event {
        float time = 0.0f;
        std::string functionName;
    };

    std::string name;
    float length = 1.0f;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<Curve> curves;
    std::vector<Event> events;

    // Playback moved from `from` to `to` seconds (counting on through loops): calls the events passed
    // (with `includeFrom` also those exactly at `from`) and writes the pose at `to`.
    void Play(GameObject& root, float from, float to, bool includeFrom) const;
    // Writes every curve's value at `time` (seconds into the clip) onto the object tree.
    void Sample(GameObject& root, float time) const;
    // Calls the events whose time lies in (from, to]; with `includeFrom` also those exactly at `from`.
    void FireEvents(GameObject& root, float from, float to, bool includeFrom) const;
    // Calls the registered operation `functionName` on every component of the object that has one; false
    // (and a warning) when none has.
    static bool SendEvent(GameObject& target, const std::string& functionName);

    static Vec3 Evaluate(const std::vector<Key>& keys, float time);
};

}  // namespace engine
