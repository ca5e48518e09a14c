/*
 * Finds, creates and restyles objects in the scene tree. The searches walk the children through
 * the file's local helpers, which return null or an empty list on a miss, and the public methods
 * add the optional error log. Creation makes a detached object first and then parents it. The bulk
 * operations either recurse over the children or collect the components below the object and then
 * treat them one by one.
 */
#include "game/Extensions/ZdObjectExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiImage.h"
#include "game/Extensions/ZdRendererExtensions.h"

namespace {

engine::GameObject* FirstChild(const engine::GameObject& that, const std::string& n, bool prefix) {
    for (engine::Transform* child : that.transform().children()) {
        const std::string& name = child->gameObject().name();
        // A reverse search that starts at position 0 can match only there, so this is a prefix
        // test that doesn't scan the rest of the name. An empty prefix matches the first child.
        if (prefix ? name.rfind(n, 0) == 0 : name == n) return &child->gameObject();
    }
    return nullptr;
}

// Each child's whole subtree is searched before its next sibling. With children A and X, where A
// holds another X, the X inside A is returned, although the other one lies higher in the tree.
engine::GameObject* FirstDescendant(const engine::Transform& parent, const std::string& n) {
    for (engine::Transform* child : parent.children()) {
        if (child->gameObject().name() == n) return &child->gameObject();
        if (engine::GameObject* found = FirstDescendant(*child, n)) return found;
    }
    return nullptr;
}

void AllDescendants(const engine::Transform& parent, const std::string& n, std::vector<engine::GameObject*>& out) {
    for (engine::Transform* child : parent.children()) {
        // The recursion runs only below objects that don't match, so an X nested inside another X
        // is left out of the list.
        if (child->gameObject().name() == n)
            out.push_back(&child->gameObject());
        else
            AllDescendants(*child, n, out);
    }
}

std::string MissText(const engine::GameObject& that, const std::string& n) {
    return that.name() + " do not have object " + n;
}

}  // namespace

void ZdObjectExtensions::_AssertObject(const engine::GameObject& that, const engine::GameObject* t,
                                       const std::string& n, bool assert) {
    // A miss is only reported: the search still returns null to its caller, so callers must check
    // the result whatever they pass for `assert`.
    if (assert && !t) engine::Log::Error(MissText(that, n));
}

engine::GameObject* ZdObjectExtensions::GetChildObjectByName(const engine::GameObject& that, const std::string& n,
                                                             bool assert) {
    engine::GameObject* found = FirstChild(that, n, false);
    _AssertObject(that, found, n, assert);
    return found;
}

engine::GameObject* ZdObjectExtensions::GetChildObjectByNameStart(const engine::GameObject& that,
                                                                  const std::string& n, bool assert) {
    engine::GameObject* found = FirstChild(that, n, true);
    _AssertObject(that, found, n, assert);
    return found;
}

engine::GameObject* ZdObjectExtensions::GetChildObjectByNameRec(const engine::GameObject& that, const std::string& n,
                                                                bool assert) {
    engine::GameObject* found = FirstDescendant(that.transform(), n);
    _AssertObject(that, found, n, assert);
    return found;
}

std::vector<engine::GameObject*> ZdObjectExtensions::GetChildObjectsByNameRec(const engine::GameObject& that,
                                                                              const std::string& n, bool assert) {
    std::vector<engine::GameObject*> found;
    AllDescendants(that.transform(), n, found);
    // A list has no null to hand to _AssertObject, so emptiness is the miss here, logged with the
    // same text.
    if (assert && found.empty()) engine::Log::Error(MissText(that, n));
    return found;
}

engine::GameObject& ZdObjectExtensions::AddObject(engine::GameObject& that, const std::string& n) {
    engine::GameObject& child = engine::GameObject::Create(n);
    // Passing true keeps the world placement, so the child's local values depend on where the
    // parent stands. AddObjectRT passes false and sets the local values itself.
    child.transform().SetParent(&that.transform(), true);
    return child;
}

engine::GameObject& ZdObjectExtensions::AddObjectRT(engine::GameObject& that, const std::string& n, float x,
                                                    float y) {
    engine::GameObject& child = engine::GameObject::Create(n);
    auto& rect = child.AddComponent<engine::RectTransform>();
    child.transform().SetParent(&that.transform(), false);
    // Local position and scale are set after parenting, so they are relative to the new parent:
    // the child sits at its origin and takes on its scale.
    child.transform().SetLocalPosition(engine::Vec3(0.0f));
    child.transform().SetLocalScale(engine::Vec3(1.0f));
    rect.sizeDelta = {x, y};
    return child;
}

void ZdObjectExtensions::SetLayerRec(engine::GameObject& that, int layer) {
    that.SetLayer(layer);
    for (engine::Transform* child : that.transform().children()) SetLayerRec(child->gameObject(), layer);
}

void ZdObjectExtensions::ChangeAllMaterial(engine::GameObject& that, const std::shared_ptr<engine::Material>& mat) {
    std::vector<engine::Renderer*> renderers;
    that.GetComponentsInChildren(renderers);
    for (engine::Renderer* renderer : renderers) ZdRendererExtensions::ChangeAllMaterial(*renderer, mat);
}

void ZdObjectExtensions::FadeAll(engine::GameObject& that, float fade, float time) {
    std::vector<engine::Graphic*> graphics;
    std::vector<engine::UiImage*> images;
    std::vector<engine::TextGraphic*> texts;
    that.GetComponentsInChildren(images);
    that.GetComponentsInChildren(texts);
    // Images and texts are gathered by type and joined as their common base, so one loop fades
    // both. Graphics of other kinds aren't touched.
    graphics.insert(graphics.end(), images.begin(), images.end());
    graphics.insert(graphics.end(), texts.begin(), texts.end());
    for (engine::Graphic* graphic : graphics) {
        // The old tweens must end before the new fade starts. In the reverse order this call would
        // also complete the new fade at once, and without it two fades could drive the same alpha.
        engine::Tweens::Kill(*graphic, true);
        engine::Tweens::Fade(*graphic, fade, time);
    }
}
