#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Maths.h"
#include "engine/data/JsonFields.h"

namespace engine {

class GameObject;

// A recorded animation: key frames of transform properties of an object and its children (by path), and
// events that call an operation by name on the animated object's components when playback passes them.
// Clip files are resources (`*.anim.json`): {"length": 1, "wrapMode": 0, "curves": [{"path": "",
// "property": 0, "keys": [{"time": 0, "value": [0, 0, 0]}]}], "events": [{"time": 0.5, "functionName": "Shoot"}]}
// with wrap mode 0 once, 1 loop and property 0 local position, 1 local Euler angles, 2 local scale.
class AnimationClip : public Asset {
public:
    enum class WrapMode { Once, Loop };
    enum class Property { LocalPosition, LocalEulerAngles, LocalScale };
    struct Key {
        float time = 0.0f;
        Vec3 value{0.0f};
        static constexpr auto Fields() { return std::make_tuple(Field("time", &Key::time), Field("value", &Key::value)); }
    };
    struct Curve {
        std::string path;  // "" for the animated object itself, else a child path "a/b"
        Property property = Property::LocalPosition;
        std::vector<Key> keys;  // in time order; values between keys are linear
        static constexpr auto Fields() {
            return std::make_tuple(Field("path", &Curve::path), Field("property", &Curve::property), Field("keys", &Curve::keys));
        }
    };
    struct Event {
        float time = 0.0f;
        std::string functionName;
        static constexpr auto Fields() {
            return std::make_tuple(Field("time", &Event::time), Field("functionName", &Event::functionName));
        }
    };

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

    // Reads a clip file; null with `error` set when it cannot.
    static std::shared_ptr<AnimationClip> FromFile(const std::filesystem::path& file, std::string& error);
    static constexpr auto Fields() {
        return std::make_tuple(Field("length", &AnimationClip::length), Field("wrapMode", &AnimationClip::wrapMode),
                               Field("curves", &AnimationClip::curves), Field("events", &AnimationClip::events));
    }
};

}  // namespace engine
