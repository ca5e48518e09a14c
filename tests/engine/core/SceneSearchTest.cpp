/*
 * Checks that a search by type gives the same component as a walk through the scenes that tests
 * each one. Each case of a table builds a small world and returns the markers it expects, without
 * and with inactive objects. One loop resets the runtime, builds the world and compares the search
 * with both the table and the walk. A separate test covers components made after others were
 * freed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "support/RuntimeFixture.h"

namespace {

// SubMarker derives from Marker, so a search for Marker must take it as well; Other is there to be
// passed over.
class Marker : public engine::Component {};
class SubMarker : public Marker {};
class Other : public engine::Component {};

class SceneSearch : public testsupport::RuntimeFixture {
protected:
    // What the scene walk finds, the answer a search by type must give.
    engine::Component* Walked(bool includeInactive) {
        // ComponentAs gives null for a component that is not a Marker, so the walk stops at the
        // first Marker or SubMarker in scene order.
        return runtime().FindObjectOfType([](engine::Component& c) { return engine::ComponentAs<Marker>(&c) != nullptr; },
                                          includeInactive);
    }
};

struct Case {
    std::string name;
    // Builds the world; returns the markers expected among active objects only and among all.
    std::function<std::pair<Marker*, Marker*>(engine::Runtime&)> build;
};

TEST_F(SceneSearch, AFindByTypeGivesWhatTheWalkFinds) {
    using engine::GameObject;
    const std::vector<Case> cases = {
        {"none", [](engine::Runtime&) -> std::pair<Marker*, Marker*> {
             // Puts a component into the world that the search has to reject, so it is not merely
             // an empty scene.
             GameObject::Create("a").AddComponent<Other>();
             return {nullptr, nullptr};
         }},
        {"one, active", [](engine::Runtime&) -> std::pair<Marker*, Marker*> {
             auto& m = GameObject::Create("a").AddComponent<Marker>();
             return {&m, &m};
         }},
        {"one, disabled", [](engine::Runtime&) -> std::pair<Marker*, Marker*> {
             auto& m = GameObject::Create("a").AddComponent<Marker>();
             // Switches off the component, not its object. The search heeds only the activity of
             // the object, so both answers are the marker.
             m.SetEnabled(false);
             return {&m, &m};
         }},
        {"one, on an inactive object", [](engine::Runtime&) -> std::pair<Marker*, Marker*> {
             auto& go = GameObject::Create("a");
             auto& m = go.AddComponent<Marker>();
             go.SetActive(false);
             return {nullptr, &m};
         }},
        {"one, under an inactive parent", [](engine::Runtime&) -> std::pair<Marker*, Marker*> {
             auto& parent = GameObject::Create("parent");
             auto& m = GameObject::Create("child", &GameObject::Create("middle", &parent.transform()).transform())
                           .AddComponent<Marker>();
             // The marker is two levels below the object switched off. Its own object and "middle"
             // are still on themselves, so the search has to look at activity through the
             // hierarchy.
             parent.SetActive(false);
             return {nullptr, &m};
         }},
        {"one of a derived type", [](engine::Runtime&) -> std::pair<Marker*, Marker*> {
             auto& m = GameObject::Create("a").AddComponent<SubMarker>();
             return {&m, &m};
         }},
        {"one to be destroyed when the frame ends", [](engine::Runtime&) -> std::pair<Marker*, Marker*> {
             auto& m = GameObject::Create("a").AddComponent<Marker>();
             // Takes effect when the frame ends, and no frame is run before the search, so the
             // marker is still found.
             engine::Destroy(m);
             return {&m, &m};
         }},
        {"one destroyed now", [](engine::Runtime&) -> std::pair<Marker*, Marker*> {
             // Removes the component at once; the object "a" stays, with no marker on it.
             engine::DestroyImmediate(GameObject::Create("a").AddComponent<Marker>());
             return {nullptr, nullptr};
         }},
        {"one whose parent was destroyed now", [](engine::Runtime&) -> std::pair<Marker*, Marker*> {
             auto& parent = GameObject::Create("parent");
             GameObject::Create("child", &parent.transform()).AddComponent<Marker>();
             // Takes the child and its marker along, though only the parent is named.
             engine::DestroyImmediate(parent);
             return {nullptr, nullptr};
         }},
        {"one in a scene unloaded since", [](engine::Runtime& runtime) -> std::pair<Marker*, Marker*> {
             engine::Scene& level = runtime.CreateScene("level", 1);
             // Objects are created in the active scene, so "a" belongs to the level and goes when
             // the level is unloaded.
             runtime.SetActiveScene(level);
             GameObject::Create("a").AddComponent<Marker>();
             runtime.UnloadScene(level);
             return {nullptr, nullptr};
         }},
        {"two: the later one kept across scenes comes first", [](engine::Runtime& runtime) -> std::pair<Marker*, Marker*> {
             engine::Scene& level = runtime.CreateScene("level", 1);
             runtime.SetActiveScene(level);
             GameObject::Create("a").AddComponent<Marker>();
             auto& kept = GameObject::Create("b");
             auto& m = kept.AddComponent<SubMarker>();
             // Moves "b" out of the level to where the walk comes before "a". A search that simply
             // took the oldest marker would give the one on "a" and fail here.
             engine::DontDestroyOnLoad(kept);
             return {&m, &m};
         }},
        {"two, one on an inactive object", [](engine::Runtime&) -> std::pair<Marker*, Marker*> {
             auto& first = GameObject::Create("a");
             auto& hidden = first.AddComponent<Marker>();
             // With inactive objects included, the first in scene order wins and that is the
             // hidden one; without them, the search must go on to "b".
             first.SetActive(false);
             auto& shown = GameObject::Create("b").AddComponent<Marker>();
             return {&shown, &hidden};
         }},
        {"two, the second first among siblings", [](engine::Runtime&) -> std::pair<Marker*, Marker*> {
             auto& parent = GameObject::Create("parent");
             GameObject::Create("a", &parent.transform()).AddComponent<Marker>();
             auto& second = GameObject::Create("b", &parent.transform());
             auto& m = second.AddComponent<Marker>();
             // Brings "b" from index 1 to 0, so the order of the walk now differs from the order
             // of creation and the later marker must win.
             second.transform().SetAsFirstSibling();
             return {&m, &m};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the build: markers left by the last case would otherwise be found too.
        runtime().Reset();
        const auto [active, all] = c.build(runtime());
        // The pointers are only compared, never followed.
        EXPECT_EQ(engine::FindObjectOfType<Marker>(), active);
        EXPECT_EQ(engine::FindObjectOfType<Marker>(true), all);
        // The walk is asked as well, so a wrong expectation in the table cannot pass by agreeing
        // with the search alone.
        EXPECT_EQ(engine::FindObjectOfType<Marker>(), Walked(false));
        EXPECT_EQ(engine::FindObjectOfType<Marker>(true), Walked(true));
    }
}

TEST_F(SceneSearch, AComponentMadeAfterOthersWereFreedIsFound) {
    std::vector<engine::GameObject*> made;
    for (int i = 0; i < 3; ++i) made.push_back(&engine::GameObject::Create("old" + std::to_string(i)));
    for (engine::GameObject* go : made) go->AddComponent<Marker>();
    for (engine::GameObject* go : made) engine::Destroy(*go);
    // The destroyed objects go during this frame; only after it must the search come back empty.
    Frames(1);
    EXPECT_EQ(engine::FindObjectOfType<Marker>(true), nullptr);
    // May be placed in memory that one of the freed markers held, so whatever the search remembers
    // of those must not hide it.
    auto& m = engine::GameObject::Create("new").AddComponent<Marker>();
    EXPECT_EQ(engine::FindObjectOfType<Marker>(), &m);
    engine::Destroy(m.gameObject());
    // After this frame m refers to a freed component and must not be used, so the test ends on a
    // search for nothing.
    Frames(1);
    EXPECT_EQ(engine::FindObjectOfType<Marker>(true), nullptr);
}

}  // namespace
