/*
 * Components that let scene tests see what the engine did. Their hooks append to one shared
 * journal under the probe's label, so a test can compare the order of calls across objects. Their
 * reflected fields let a scene file fill them by key.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/scene/ObjectTemplate.h"

namespace scenetest {

// What the probes saw, in order: "<label>.<Hook>".
std::vector<std::string>& Journal();

// A nested struct that a file can fill: Fields pairs each key with its member, so SceneProbe can
// list the whole struct as the single field tuning.
struct Tuning {
    float grip = 1;
    std::vector<int> gears;
    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("grip", &Tuning::grip), engine::Field("gears", &Tuning::gears));
    }
};

// A component with one field of every kind a file can set.
class SceneProbe : public engine::Component {
public:
    // Stays "?" until a file or a test sets it. The hooks read it when they run, so an Awake ahead
    // of the assignment is journalled as "?.Awake".
    std::string label = "?";
    int count = 0;
    float speed = 1;
    bool flag = false;
    engine::Vec3 offset{0};
    engine::Ref<engine::GameObject> target;
    engine::Ref<SceneProbe> peer;
    engine::Ref<engine::Transform> anchor;
    engine::TextAsset* notes = nullptr;
    engine::ObjectTemplate* spawn = nullptr;
    std::vector<engine::Ref<SceneProbe>> friends;
    Tuning tuning;
    engine::Event<> onPing;

    void Awake() override { Journal().push_back(label + ".Awake"); }
    void Start() override { Journal().push_back(label + ".Start"); }
    void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
    void Ping() { Journal().push_back(label + ".Ping"); }

    static void Reflect(engine::TypeBuilder<SceneProbe>& type) {
        using P = SceneProbe;
        // The strings are the keys under "fields" in a scene file, so renaming one here means
        // changing the files that tests write.
        engine::DeclareFields(type, engine::Field("label", &P::label), engine::Field("count", &P::count),
                              engine::Field("speed", &P::speed), engine::Field("flag", &P::flag),
                              engine::Field("offset", &P::offset), engine::Field("target", &P::target),
                              engine::Field("peer", &P::peer), engine::Field("anchor", &P::anchor),
                              engine::Field("notes", &P::notes), engine::Field("spawn", &P::spawn),
                              engine::Field("friends", &P::friends), engine::Field("tuning", &P::tuning),
                              engine::Field("onPing", &P::onPing));
        type.Method("Ping", &P::Ping);
    }
};

// The same with an earlier initialisation priority.
class EarlySceneProbe : public SceneProbe {
public:
    // Builds on what SceneProbe declares, so a file can set label here too. The priority is given
    // at registration.
    static void Reflect(engine::TypeBuilder<EarlySceneProbe>& type) { type.DerivesFrom<SceneProbe>(); }
};

// Unrelated to the probes, for references of the wrong type.
class SceneOther : public engine::Component {};

}  // namespace scenetest
