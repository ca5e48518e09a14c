/*
 * Loads clips from JSON, samples their curves onto a hierarchy of transforms and fires their timed
 * events. Play takes the interval a step covered, splits it at loop boundaries, fires the events
 * inside it and then samples the pose at its end, so event receivers run before the new pose is
 * applied.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/assets/Resources.h"

#include "engine/core/Dispatch.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {
// The initializer runs for its side effect, registering the loader during static initialization.
const bool registered [[maybe_unused]] = Resources::RegisterKind<AnimationClip>({".anim.json"}, AnimationClip::FromFile);
}

std::shared_ptr<AnimationClip> AnimationClip::FromFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto clip = std::make_shared<AnimationClip>();
    if (!ReadJson(text.str(), *clip, &error)) return nullptr;
    return clip;
}

// Expects keys in ascending time; times outside them hold the first or last value. With keys of 0
// at time 0 and 10 at time 2, time 0.5 gives k = 0.25 and the value 2.5.
Vec3 AnimationClip::Evaluate(const std::vector<Key>& keys, float time) {
    if (keys.empty()) return Vec3(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (time > keys[i].time) continue;
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        const float span = b.time - a.time;
        const float k = span > 0 ? (time - a.time) / span : 1.0f;
        return a.value + (b.value - a.value) * k;
    }
    return keys.back().value;
}

void AnimationClip::Sample(GameObject& root, float time) const {
    for (const Curve& curve : curves) {
        Transform* t = curve.path.empty() ? &root.transform() : root.transform().Find(curve.path);
        // A path that finds no transform, or a curve without keys, leaves the pose as it was.
        if (!t || curve.keys.empty()) continue;
        const Vec3 v = Evaluate(curve.keys, time);
        switch (curve.property) {
            case Property::LocalPosition:
                t->SetLocalPosition(v);
                break;
            case Property::LocalEulerAngles:
                t->SetLocalEulerAngles(v);
                break;
            case Property::LocalScale:
                t->SetLocalScale(v);
                break;
        }
    }
}

void AnimationClip::Play(GameObject& root, float from, float to, bool includeFrom) const {
    // Also keeps a zero length away from the divisions below. With length 2, a step from 1.9 to
    // 2.3 fires events up to 2 and samples at 2; later steps start past the end and only hold that
    // pose.
    if (wrapMode != WrapMode::Loop || length <= 0) {
        if (from <= length) FireEvents(root, std::min(from, length), std::min(to, length), includeFrom);
        Sample(root, std::min(to, length));
        return;
    }
    const float first = std::floor(from / length);
    const float last = std::max(first, std::floor(to / length));
    // A long step over many loops fires the events of the last few only.
    for (float loop = std::max(first, last - 8); loop <= last; ++loop) {
        // With length 2, a step from 1.5 to 4.5 covers 1.5 to 2, then 0 to 2, then 0 to 0.5. Loops
        // after the first include their start, or events at 0 would be lost on wrapping.
        const float a = loop == first ? from - loop * length : 0.0f;
        const float b = loop == last ? to - loop * length : length;
        FireEvents(root, a, b, loop == first ? includeFrom : true);
    }
    Sample(root, to - last * length);
}

// The start is normally excluded and the end included, so an event on the boundary of two steps
// fires once. Events fire in stored order, not sorted by time.
void AnimationClip::FireEvents(GameObject& root, float from, float to, bool includeFrom) const {
    for (const Event& e : events)
        if ((e.time > from || (includeFrom && e.time == from)) && e.time <= to) SendEvent(root, e.functionName);
}

bool AnimationClip::SendEvent(GameObject& target, const std::string& functionName) {
    Ref<GameObject> ref(&target);
    bool received = false;
    // By index and through the handle: an operation may add or destroy components.
    for (size_t i = 0; ref && i < target.components().size(); ++i) {
        Component* c = target.components()[i].get();
        // Disabled components do not count as receivers, so an event that finds only those ends in
        // the warning below.
        if (!c->enabled()) continue;
        const auto* method = c->type().FindMethod(functionName);
        if (!method) continue;
        received = true;
        Ref<Component> alive(c);
        DispatchHook(c->type().name, functionName, [&] {
            if (Component* live = alive.Get()) (*method)(*live);
        });
    }
    // The target is still alive here: only a called method could have destroyed it, and then
    // received is true.
    if (!received) Log::Warning("Animation event '" + functionName + "' on '" + target.name() + "' has no receiver");
    return received;
}

}  // namespace engine
