/*
 * Loads scenes and templates from JSON that the tests write themselves, and checks the objects,
 * fields, references and wake order that result, or the messages when a file is faulty. A test
 * lists a scene, writes it and then calls LoadScene; templates come through Resources::Load or
 * through a scene entry that places them. Probe components note their hooks in the shared Journal,
 * so its order shows who woke when. The fault tests also look at the object count, because a
 * failed load must leave nothing behind.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/assets/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/scene/ObjectTemplate.h"

using engine::SceneManager;
using scenetest::Journal;
using scenetest::SceneProbe;

namespace {

class SceneFileTest : public scenetest::SceneFixture {};

// Root refers to objects 2 and 3 and component 20, which come later in the file, so references can
// be resolved only once the objects exist. The null in friends must stay as an empty entry and not
// be dropped. Grandchild is inactive and its probe disabled, which checks that both states are
// kept apart.
const char* kRich = R"({"objects": [
  {"id": 1, "name": "Root", "tag": "Player", "layer": 3,
   "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
   "components": [{"id": 10, "type": "SceneProbe", "fields": {
       "label": "root", "count": 7, "speed": 0.1, "flag": true, "offset": [0.5, 0, -1],
       "target": {"object": 2}, "peer": {"object": 2}, "anchor": {"object": 3},
       "notes": "Texts/Notes", "friends": [{"component": 20}, null],
       "tuning": {"grip": 0.75, "gears": [1, 2, 3]},
       "onPing": [{"target": {"component": 20}, "method": "Ping"}]}}],
   "children": [
     {"id": 2, "name": "Child", "components": [{"id": 20, "type": "SceneProbe", "fields": {"label": "child"}}],
      "children": [{"id": 3, "name": "Grandchild", "active": false,
                    "components": [{"type": "SceneProbe", "enabled": false, "fields": {"label": "asleep"}}]}]}
   ]}
]})";

}  // namespace

TEST_F(SceneFileTest, ObjectsComponentsFieldsAndReferencesAreBuilt) {
    // The text has to be there before the scene loads, because the field notes names it.
    Write("Resources/Texts/Notes.txt", "hello");
    WriteSceneList({"Rich"});
    WriteScene("Rich", kRich);
    const engine::SceneHandle scene = SceneManager::LoadScene("Rich");
    ASSERT_TRUE(scene.IsValid());
    ASSERT_EQ(scene.rootCount(), 1);

    engine::GameObject& root = *scene.Get()->rootObjects()[0];
    EXPECT_EQ(root.name(), "Root");
    EXPECT_EQ(root.tag(), "Player");
    EXPECT_EQ(root.layer(), 3);
    EXPECT_NEAR(root.transform().position().y, 2, 1e-6);
    EXPECT_NEAR(root.transform().forward().x, 1, 1e-5);  // turned right by 90 degrees
    EXPECT_EQ(root.transform().localScale(), engine::Vec3(2));

    auto* probe = root.GetComponent<SceneProbe>();
    engine::GameObject& child = root.transform().GetChild(0)->gameObject();
    engine::GameObject& grandchild = child.transform().GetChild(0)->gameObject();
    auto* childProbe = child.GetComponent<SceneProbe>();
    EXPECT_EQ(probe->count, 7);
    // The JSON number 0.1 must end up as the same float as the literal, so an exact comparison is
    // right here.
    EXPECT_EQ(probe->speed, 0.1f);
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->offset, engine::Vec3(0.5f, 0, -1));
    // The field's type decides what a reference becomes: object 2 gives the object itself for
    // target but its probe for peer, and object 3 gives its transform for anchor.
    EXPECT_EQ(probe->target.Get(), &child);
    EXPECT_EQ(probe->peer.Get(), childProbe);
    EXPECT_EQ(probe->anchor.Get(), &grandchild.transform());
    EXPECT_EQ(probe->notes, engine::Resources::Load<engine::TextAsset>("Texts/Notes"));
    ASSERT_EQ(probe->friends.size(), 2u);
    EXPECT_EQ(probe->friends[0].Get(), childProbe);
    EXPECT_FALSE(probe->friends[1]);
    EXPECT_EQ(probe->tuning.grip, 0.75f);
    EXPECT_EQ(probe->tuning.gears, (std::vector<int>{1, 2, 3}));

    // Inactive objects and disabled components keep their state; the inactive one has not woken.
    EXPECT_FALSE(grandchild.activeSelf());
    EXPECT_FALSE(grandchild.GetComponent<SceneProbe>()->enabled());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"root.Awake", "child.Awake"}));

    // Cleared so that just the event's effect remains. The listener was bound by the method name
    // "Ping" and the id of the child's probe.
    Journal().clear();
    probe->onPing.Invoke();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"child.Ping"}));
}

// One faulty scene: name labels the test case, and each text in mentions must occur somewhere in
// the log.
struct BadScene {
    const char* name;
    const char* json;
    std::vector<const char*> mentions;
};

class SceneFileErrorTest : public scenetest::SceneFixture, public ::testing::WithParamInterface<BadScene> {};

TEST_P(SceneFileErrorTest, IsReportedWithFileObjectAndFieldAndLoadsNothing) {
    WriteSceneList({"Bad"});
    WriteScene("Bad", GetParam().json);
    // Taken before the load, so that objects built and not removed again after the fault would
    // show as a difference.
    const size_t objectsBefore = runtime().objectCount();
    EXPECT_FALSE(SceneManager::LoadScene("Bad").IsValid());
    EXPECT_EQ(SceneManager::sceneCount(), 0);
    EXPECT_EQ(runtime().objectCount(), objectsBefore);
    // No probe has woken, even where the objects ahead of the fault were in order.
    EXPECT_TRUE(Journal().empty());
    ASSERT_GE(log.Errors(), 1);
    // The entries are joined, so the expected texts may be spread over several messages. The
    // file's path is demanded in each case, even for text that is not JSON.
    std::string all;
    for (const auto& entry : log.Entries()) all += entry.text + "\n";
    EXPECT_NE(all.find("Scenes/Bad.scene.json"), std::string::npos) << all;
    for (const char* mention : GetParam().mentions) EXPECT_NE(all.find(mention), std::string::npos) << all;
}

// The texts say where the fault is as well as what it is: a child is named by its path, as in A/B,
// and the id appears where the file gives one. Some cases lie close together: object 99 does not
// exist, while component 5 exists but has the wrong type, and the listener's target exists but has
// no such method. The function at the end turns each name into part of the test's name, so names
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneFileErrorTest,
    ::testing::Values(
        BadScene{"DanglingReference",
                 R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "SceneProbe", "fields": {"target": {"object": 99}}}]}]})",
                 {"object \"A\" (id 1)", "field \"target\"", "object 99"}},
        BadScene{"UnknownType", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
                 {"object \"A/B\"", "component Nope: unknown component type"}},
        BadScene{"UnknownField", R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "fields": {"sped": 1}}]}]})",
                 {"object \"A\"", "unknown field \"sped\""}},
        BadScene{"WrongType",
                 R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "fields": {"label": "a", "speed": "fast"}}]}]})",
                 {"object \"A\"", "field \"speed\"", "expected a number"}},
        BadScene{"WrongComponentType",
                 R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "fields": {"peer": {"component": 5}}},
                                                             {"id": 5, "type": "SceneOther"}]}]})",
                 {"field \"peer\"", "component 5 is a SceneOther"}},
        BadScene{"DuplicateId", R"({"objects": [{"id": 1, "name": "A"}, {"id": 1, "name": "B"}]})",
                 {"object \"B\"", "id 1 is used twice"}},
        BadScene{"MissingAsset",
                 R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "fields": {"notes": "Texts/None"}}]}]})",
                 {"field \"notes\"", "no asset \"Texts/None\""}},
        BadScene{"UnknownMember", R"({"objects": [{"name": "A", "colour": "red"}]})", {"object \"A\"", "unknown member \"colour\""}},
        BadScene{"NestedRecordMember",
                 R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "fields": {"tuning": {"grp": 1}}}]}]})",
                 {"field \"tuning\"", "unknown member \"grp\""}},
        BadScene{"BadListener",
                 R"({"objects": [{"name": "A", "components": [{"id": 2, "type": "SceneProbe", "fields": {"onPing": [{"target": {"component": 2}, "method": "Pong"}]}}]}]})",
                 {"field \"onPing\"", "no operation \"Pong\""}},
        BadScene{"NotJson", "{\"objects\": [", {"parse error"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFileTest, TemplatesMakeFreshCopiesWithTheirOwnReferences) {
    Write("Resources/Karts/Kart.template.json", R"({"objects": [
      {"id": 1, "name": "Kart", "transform": {"position": [0, 1, 0]},
       "components": [{"type": "SceneProbe", "fields": {"label": "kart", "target": {"object": 2}, "peer": {"component": 3}}}],
       "children": [{"id": 2, "name": "Wheel", "components": [{"id": 3, "type": "SceneProbe", "fields": {"label": "wheel"}}]}]}
    ]})");
    // Loading checks the template as a whole but creates nothing that wakes; copies are made only
    // by the calls to Instantiate further down.
    auto* kart = engine::Resources::Load<engine::ObjectTemplate>("Karts/Kart");
    ASSERT_NE(kart, nullptr);
    EXPECT_TRUE(Journal().empty());  // checking the template woke nothing

    engine::GameObject& holder = engine::GameObject::Create("Holder");
    holder.transform().SetPosition({10, 0, 0});
    // Under a parent the template's pose counts as local: the holder's (10, 0, 0) and the
    // template's (0, 1, 0) put the copy at (10, 1, 0). The call after it gives a pose of its own
    // and no parent, and the half turn makes the copy face -z.
    engine::GameObject* first = kart->Instantiate(&holder.transform());
    engine::GameObject* second = engine::Instantiate(*kart, {0, 0, 5}, engine::math::Euler(0, 180, 0));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->transform().parent(), &holder.transform());
    EXPECT_NEAR(first->transform().position().x, 10, 1e-6);
    EXPECT_NEAR(first->transform().position().y, 1, 1e-6);
    EXPECT_EQ(second->transform().parent(), nullptr);
    EXPECT_NEAR(second->transform().position().z, 5, 1e-6);
    EXPECT_NEAR(second->transform().forward().z, -1, 1e-5);

    // Ids in a template are resolved anew for each copy. If the second copy still referred to the
    // first one's wheel, it would fail here.
    for (engine::GameObject* copy : {first, second}) {
        auto* probe = copy->GetComponent<SceneProbe>();
        engine::GameObject& wheel = copy->transform().GetChild(0)->gameObject();
        EXPECT_EQ(probe->target.Get(), &wheel);
        EXPECT_EQ(probe->peer.Get(), wheel.GetComponent<SceneProbe>());
    }
    // Creation hooks run inside the instantiation, by priority then order.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"kart.Awake", "wheel.Awake", "kart.Awake", "wheel.Awake"}));
}

TEST_F(SceneFileTest, ATemplateWithAFaultDoesNotLoad) {
    Write("Resources/Bad.template.json",
          R"({"objects": [{"name": "B", "components": [{"type": "SceneProbe", "fields": {"count": "many"}}]}]})");
    Write("Resources/Two.template.json", R"({"objects": [{"name": "A"}, {"name": "B"}]})");
    // One template fails on a field and the other on its two roots. Both give null, and the log
    // tells them apart.
    EXPECT_EQ(engine::Resources::Load<engine::ObjectTemplate>("Bad"), nullptr);
    EXPECT_TRUE(log.Has("Resources/Bad.template.json: object \"B\": component SceneProbe: field \"count\""));
    EXPECT_EQ(engine::Resources::Load<engine::ObjectTemplate>("Two"), nullptr);
    EXPECT_TRUE(log.Has("exactly one root object"));
    // Whatever was built to check the templates must be gone again.
    EXPECT_EQ(runtime().objectCount(), 0u);
}

// A scene places a template twice, with its own names, poses and field changes: the copies are made in the
// scene's creation batch (hooks by priority across the scene and the copies) and refer inside themselves.
TEST_F(SceneFileTest, ASceneEntryPlacesATemplateWithOverridesInTheScenesCreationBatch) {
    Write("Resources/Menus/Panel.template.json", R"({"objects": [
      {"name": "Panel", "transform": {"position": [0, 1, 0]},
       "components": [{"type": "SceneProbe", "fields": {"label": "panel", "count": 1, "target": {"object": 2}}}],
       "children": [{"id": 2, "name": "Title", "components": [{"type": "SceneProbe", "fields": {"label": "title"}}]}]}
    ]})");
    WriteSceneList({"Menu"});
    // An override finds its object by a path below the copy's root: "Title" is the child and the
    // empty path is the root itself. Early refers to id 10, which belongs to an entry and not to
    // an object written out in this file. The last entry gives no name or pose, so it shows what
    // comes from the template.
    WriteScene("Menu", R"({"objects": [
      {"template": "Menus/Panel", "id": 10, "name": "Left", "transform": {"position": [-5, 0, 0]},
       "overrides": [{"path": "Title", "type": "SceneProbe", "fields": {"label": "left"}},
                     {"path": "", "type": "SceneProbe", "fields": {"count": 7}}]},
      {"name": "Early", "components": [{"type": "EarlySceneProbe", "fields": {"label": "early", "target": {"object": 10}}}]},
      {"template": "Menus/Panel", "active": false}
    ]})");
    Journal().clear();
    ASSERT_TRUE(SceneManager::LoadScene("Menu").IsValid());

    engine::GameObject* left = runtime().Find("Left");
    ASSERT_NE(left, nullptr);
    EXPECT_NEAR(left->transform().position().x, -5, 1e-6);
    // The entry's position replaces the template's (0, 1, 0) and is not added to it, so y is 0 and
    // not 1.
    EXPECT_NEAR(left->transform().position().y, 0, 1e-6);
    auto* panel = left->GetComponent<SceneProbe>();
    engine::GameObject& title = left->transform().GetChild(0)->gameObject();
    // An override changes just the fields it names: count goes from 1 to 7, while label keeps the
    // template's text.
    EXPECT_EQ(panel->count, 7);
    EXPECT_EQ(panel->label, "panel");
    // The template's object 2 is looked up among the template's own ids, so target leads to this
    // copy's title.
    EXPECT_EQ(panel->target.Get(), &title);
    EXPECT_EQ(title.GetComponent<SceneProbe>()->label, "left");
    // The entry's id names the placed copy's root in the scene's own references.
    engine::GameObject* early = runtime().Find("Early");
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->GetComponent<scenetest::EarlySceneProbe>()->target.Get(), left);

    const engine::Scene* scene = SceneManager::GetSceneByName("Menu").Get();
    // The three roots are confirmed before index 2 is read. They stand in the order of the
    // entries, so index 2 is the last one.
    ASSERT_TRUE(scene && scene->rootCount() == 3);
    engine::GameObject* plain = scene->rootObjects()[2];
    EXPECT_EQ(plain->name(), "Panel");  // the template's own name and pose where the entry gives none
    EXPECT_FALSE(plain->activeSelf());
    EXPECT_NEAR(plain->transform().position().y, 1, 1e-6);
    // One batch: the early probe first although it comes after the first copy; the inactive copy sleeps.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"early.Awake", "panel.Awake", "left.Awake"}));
}

TEST_F(SceneFileTest, AnEntryPlacingATemplateAddsTheFilesOwnComponentsToTheCopysRoot) {
    Write("Resources/Menus/Panel.template.json", R"({"objects": [
      {"name": "Panel", "components": [{"type": "SceneProbe", "fields": {"label": "panel"}}],
       "children": [{"name": "Title"}]}
    ]})");
    WriteSceneList({"Menu"});
    // References cross the placed copy in both directions. The added probe points back to Header
    // and forward to Footer, and Footer's anchor points to id 2, the copy itself. Ids of the scene
    // must therefore resolve for added components too, whatever the order in the file.
    WriteScene("Menu", R"({"objects": [
      {"id": 1, "name": "Header"},
      {"template": "Menus/Panel", "id": 2,
       "components": [{"id": 3, "type": "SceneOther", "enabled": false},
                      {"type": "EarlySceneProbe", "fields": {"label": "added", "target": {"object": 1}, "peer": {"component": 4}}}]},
      {"name": "Footer", "components": [{"id": 4, "type": "SceneProbe", "fields": {"label": "footer", "anchor": {"object": 2}}}]}
    ]})");
    Journal().clear();
    ASSERT_TRUE(SceneManager::LoadScene("Menu").IsValid());

    engine::GameObject* panel = runtime().Find("Panel");
    ASSERT_NE(panel, nullptr);
    // The exact count shows that the added components join the template's and do not replace them.
    ASSERT_EQ(panel->components().size(), 4u);  // the transform, the template's probe, then the file's two
    EXPECT_EQ(panel->GetComponent<SceneProbe>()->label, "panel");
    EXPECT_FALSE(panel->GetComponent<scenetest::SceneOther>()->enabled());
    auto* added = panel->GetComponent<scenetest::EarlySceneProbe>();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->target.Get(), runtime().Find("Header"));
    EXPECT_EQ(added->peer.Get(), runtime().Find("Footer")->GetComponent<SceneProbe>());
    // anchor holds a transform, so the entry's id 2 leads to the transform of the copy's root.
    EXPECT_EQ(runtime().Find("Footer")->GetComponent<SceneProbe>()->anchor.Get(), &panel->transform());
    // The added probe wakes by its own priority, before the template's.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"added.Awake", "panel.Awake", "footer.Awake"}));
}

TEST_F(SceneFileTest, AnEntryPlacingATemplateIsChecked) {
    Write("Resources/Menus/Panel.template.json",
          R"({"objects": [{"name": "Panel", "components": [{"type": "SceneProbe"}]}]})");
    // This template places itself as its own child, which would never end. The last case below
    // expects a scene using it to be told that there is no such template.
    Write("Resources/Menus/Loop.template.json", R"({"objects": [{"name": "Loop", "children": [{"template": "Menus/Loop"}]}]})");
    struct Case {
        const char* entry;
        const char* mention;
    };
    // Each entry stands alone in a scene of its own. An entry may add components but not children.
    // References are allowed in added components, where object 9 fails only because the file lacks
    // it, but an override may not refer to objects at all. An override must also match an object,
    // a component on it and a field of that component, and each of the three has its own message.
    for (const Case& c : {Case{R"({"template": "Menus/None"})", "no template \"Menus/None\""},
                          Case{R"({"template": "Menus/Panel", "children": []})", "unknown member \"children\""},
                          Case{R"({"template": "Menus/Panel", "components": [{"type": "SceneProbe", "fields": {"target": {"object": 9}}}]})",
                               "refers to object 9, which is not in the file"},
                          Case{R"({"template": "Menus/Panel", "overrides": [{"path": "Nope", "type": "SceneProbe", "fields": {}}]})",
                               "no such object in the template"},
                          Case{R"({"template": "Menus/Panel", "overrides": [{"path": "", "type": "SceneOther", "fields": {}}]})",
                               "the object has no such component"},
                          Case{R"({"template": "Menus/Panel", "overrides": [{"path": "", "type": "SceneProbe", "fields": {"sped": 1}}]})",
                               "unknown field \"sped\""},
                          Case{R"({"template": "Menus/Panel", "overrides": [{"path": "", "type": "SceneProbe", "fields": {"target": {"object": 1}}}]})",
                               "cannot refer to objects"},
                          Case{R"({"template": "Menus/Loop"})", "no template \"Menus/Loop\""}}) {
        WriteSceneList({"Bad"});
        WriteScene("Bad", std::string(R"({"objects": [)") + c.entry + "]}");
        EXPECT_FALSE(SceneManager::LoadScene("Bad").IsValid()) << c.entry;
        EXPECT_TRUE(log.Has(c.mention)) << c.entry;
        // Checked after each case, so objects left over from one entry are noticed before the next
        // is loaded.
        EXPECT_EQ(runtime().objectCount(), 0u) << c.entry;
    }
}
