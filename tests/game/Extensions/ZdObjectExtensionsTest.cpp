/*
 * Runs the object, transform, rectangle and renderer helpers on small hierarchies built in code
 * and checks what each leaves behind. The searches and the recursive changes start from one object
 * and work on its descendants, but they differ over inactive ones: the searches find them, while
 * the material swap passes them by. The fixture supplies the log, and the frame stepping that lets
 * tweens advance in the fade test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/Extensions/ZDTransformExtensions.h"
#include "game/Extensions/ZdObjectExtensions.h"
#include "game/Extensions/ZdRectTransformExtensions.h"
#include "game/Extensions/ZdRendererExtensions.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::GameObject;
using Ext = ZdObjectExtensions;

class ZdObjectExtensionsTest : public testsupport::RuntimeFixture {
protected:
    // The parent is given at creation, so siblings stand in the order of the calls, which the
    // search test relies on.
    GameObject& Child(GameObject& parent, const std::string& name) { return GameObject::Create(name, &parent.transform()); }
};

TEST_F(ZdObjectExtensionsTest, SearchesVisitChildrenDepthFirstBeforeTheNextSibling) {
    // Root: A (B (X), X-inner is not here), X (X), Gear...
    GameObject& root = GameObject::Create("Root");
    GameObject& a = Child(root, "A");
    GameObject& b = Child(a, "B");
    GameObject& deepX = Child(b, "X");
    GameObject& secondX = Child(root, "X");
    GameObject& nestedX = Child(secondX, "X");
    deepX.SetActive(false);  // inactive objects are searched too

    // The recursive search goes down through A and B before it looks at A's sibling, so the deep X
    // wins over the one directly under the root.
    EXPECT_EQ(Ext::GetChildObjectByNameRec(root, "X"), &deepX);
    // The plain search looks at direct children alone, so the same name gives a different object
    // here.
    EXPECT_EQ(Ext::GetChildObjectByName(root, "X"), &secondX);
    // Expected misses pass false for the last argument, because a miss is logged otherwise.
    EXPECT_EQ(Ext::GetChildObjectByName(root, "B", false), nullptr);  // a grandchild is not a child
    EXPECT_EQ(Ext::GetChildObjectByNameRec(root, "B"), &b);
    EXPECT_EQ(Ext::GetChildObjectByNameStart(root, "Gea", false), nullptr);
    Child(root, "Gear3");
    EXPECT_EQ(Ext::GetChildObjectByNameStart(root, "Gea")->name(), "Gear3");

    // Collecting stops going down at a match: the tree holds three objects named X, but the third
    // lies inside the second and is skipped.
    const auto all = Ext::GetChildObjectsByNameRec(root, "X");
    ASSERT_EQ(all.size(), 2u);  // the X inside the second X is not collected
    EXPECT_EQ(all[0], &deepX);
    EXPECT_EQ(all[1], &secondX);
    // The start object itself is not a candidate: nestedX bears the name but has no children, so
    // nothing is found.
    EXPECT_EQ(Ext::GetChildObjectsByNameRec(nestedX, "X", false).size(), 0u);
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(ZdObjectExtensionsTest, AMissLogsOnlyWithAssert) {
    GameObject& gear = GameObject::Create("Gear");
    for (bool assert : {false, true}) {
        // Each pass must count its own messages alone.
        log.Clear();
        EXPECT_EQ(Ext::GetChildObjectByName(gear, "ILever", assert), nullptr);
        EXPECT_EQ(Ext::GetChildObjectByNameStart(gear, "ILever", assert), nullptr);
        EXPECT_EQ(Ext::GetChildObjectByNameRec(gear, "ILever", assert), nullptr);
        EXPECT_TRUE(Ext::GetChildObjectsByNameRec(gear, "ILever", assert).empty());
        // With assert on, each of the four searches logs the miss once, and the collecting one
        // still returns an empty list.
        EXPECT_EQ(log.Count("Gear do not have object ILever"), assert ? 4 : 0);
    }
}

TEST_F(ZdObjectExtensionsTest, AddedChildrenLayersAndResets) {
    GameObject& root = GameObject::Create("Root");
    root.transform().SetPosition({5, 0, 0});
    GameObject& world = GameObject::Create("World");
    world.transform().SetPosition({1, 2, 3});
    GameObject& added = Ext::AddObject(world, "Added");
    EXPECT_EQ(added.transform().parent(), &world.transform());
    // Keeping the world position under a parent at (1, 2, 3) means the local position becomes (-1,
    // -2, -3).
    EXPECT_EQ(added.transform().position(), engine::Vec3(0, 0, 0));  // world position kept

    GameObject& rt = Ext::AddObjectRT(root, "Panel", 30, 40);
    // Unlike AddObject, the rectangle variant starts at its parent's origin; the root was moved to
    // x = 5 so that the two behaviours give different results.
    EXPECT_EQ(rt.transform().localPosition(), engine::Vec3(0));
    EXPECT_EQ(rt.GetComponent<engine::RectTransform>()->sizeDelta, engine::Vec2(30, 40));

    Ext::SetLayerRec(world, 5);
    EXPECT_EQ(world.layer(), 5);
    EXPECT_EQ(added.layer(), 5);
    // Root is not under World, so the recursive layer change must not reach it.
    EXPECT_EQ(root.layer(), 0);

    added.transform().SetLocalScale({2, 2, 2});
    added.transform().SetLocalEulerAngles({0, 90, 0});
    // The world reset puts the object at the world origin although its parent stands elsewhere,
    // and also undoes the scale of 2.
    ZDTransformExtensions::ResetWorldTransform(added.transform());
    EXPECT_NEAR(glm::length(added.transform().position()), 0.0f, 1e-5f);
    EXPECT_EQ(added.transform().localScale(), engine::Vec3(1));
    ZDTransformExtensions::ResetLocalTransform(added.transform());
    // A zero local position places the object exactly on its parent, at (1, 2, 3) in the world.
    EXPECT_EQ(added.transform().position(), engine::Vec3(1, 2, 3));
}

TEST_F(ZdObjectExtensionsTest, EdgeOffsetsMoveOneEdgeAndKeepTheOther) {
    GameObject& panel = GameObject::Create("Panel");
    auto& rect = panel.AddComponent<engine::RectTransform>();
    // The anchors span the whole parent, so with a zero sizeDelta each edge starts at offset 0.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    ZdRectTransformExtensions::SetLeft(rect, 10);
    ZdRectTransformExtensions::SetRight(rect, 20);
    ZdRectTransformExtensions::SetTop(rect, 30);
    ZdRectTransformExtensions::SetBottom(rect, 40);
    // Lower-left offset (10, 40), upper-right (-20, -30).
    EXPECT_EQ(rect.sizeDelta, engine::Vec2(-30, -70));
    // The size is the upper-right offset minus the lower-left one: -20 - 10 = -30 and -30 - 40 =
    // -70. The position is the lower-left offset plus half the size, which gives (-5, 5).
    EXPECT_EQ(rect.anchoredPosition(), engine::Vec2(10 + -30 * 0.5f, 40 + -70 * 0.5f));
}

TEST_F(ZdObjectExtensionsTest, RendererOpacityWorksOnOwnCopiesAndMaterialsCanBeSwapped) {
    GameObject& kart = GameObject::Create("Kart");
    auto& renderer = kart.AddComponent<engine::MeshRenderer>();
    auto shared = engine::Material::Create({0.2f, 0.4f, 0.6f, 1.0f});
    // Both slots share one material, so a write to the shared object would show up in each of them
    // and in the check on shared below.
    renderer.SetSharedMaterials({shared, shared});
    EXPECT_FLOAT_EQ(ZdRendererExtensions::GetOpacity(renderer), 1.0f);
    ZdRendererExtensions::SetOpacity(renderer, 0.25f);
    for (const auto& m : renderer.sharedMaterials()) EXPECT_EQ(m->color(), engine::Vec4(0.2f, 0.4f, 0.6f, 0.25f));
    // SetOpacity gave the renderer its own copies; other users of the shared material keep their
    // alpha of 1.
    EXPECT_FLOAT_EQ(shared->color().w, 1.0f);
    EXPECT_FLOAT_EQ(ZdRendererExtensions::GetOpacity(renderer), 0.25f);

    GameObject& wheel = GameObject::Create("Wheel", &kart.transform());
    auto& wheelRenderer = wheel.AddComponent<engine::MeshRenderer>();
    wheelRenderer.SetSharedMaterial(shared);
    GameObject& hidden = GameObject::Create("Hidden", &kart.transform());
    auto& hiddenRenderer = hidden.AddComponent<engine::MeshRenderer>();
    hiddenRenderer.SetSharedMaterial(shared);
    hidden.SetActive(false);
    auto gold = engine::Material::Create({1, 0.8f, 0, 1});
    ZdObjectExtensions::ChangeAllMaterial(kart, gold);
    // The swap replaces each slot and keeps their number, so two slots hold gold twice.
    EXPECT_EQ(renderer.sharedMaterials(), (std::vector<std::shared_ptr<engine::Material>>{gold, gold}));
    EXPECT_EQ(wheelRenderer.sharedMaterial(), gold);
    EXPECT_EQ(hiddenRenderer.sharedMaterial(), shared);  // inactive descendants are left

    GameObject& empty = GameObject::Create("Empty");
    // A renderer without materials has no alpha to read and reports 0.
    EXPECT_EQ(ZdRendererExtensions::GetOpacity(empty.AddComponent<engine::MeshRenderer>()), 0.0f);
}

TEST_F(ZdObjectExtensionsTest, FadeAllCompletesRunningTweensThenFadesEveryImage) {
    GameObject& screen = GameObject::Create("Screen");
    screen.AddComponent<engine::RectTransform>();
    auto& image = screen.AddComponent<engine::UiImage>();
    GameObject& icon = GameObject::Create("Icon", &screen.transform());
    icon.AddComponent<engine::RectTransform>();
    auto& iconImage = icon.AddComponent<engine::UiImage>();
    // A ten-second fade is still far from done after two frames, so an alpha of 0.5 right after
    // FadeAll can only come from completing it.
    engine::Tweens::Fade(iconImage, 0.5f, 10.0f);
    Frames(2);
    // The running fade has to be completed before the new one starts, or two tweens would write
    // the same alpha.
    ZdObjectExtensions::FadeAll(screen, 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(iconImage.alpha(), 0.5f);  // the running fade jumped to its end
    // One second is twice the fade's length, so both the screen's own image and the nested one
    // have arrived at 0.
    RunFor(1.0);
    EXPECT_FLOAT_EQ(image.alpha(), 0.0f);
    EXPECT_FLOAT_EQ(iconImage.alpha(), 0.0f);
}

}  // namespace
