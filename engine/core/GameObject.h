#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LifecycleKey.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class Component;
class Transform;
class Scene;

// A node of a scene: name, tag, layer, its own active flag and the effective one, a transform and
// components.
class GameObject : public Object {
public:
    // A new active object under `parent`, or at the root of the active scene.
    static GameObject& Create(const std::string& name, Transform* parent = nullptr);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    template <class T>
    T& AddComponent() {
        return static_cast<T&>(AddComponent(TypeRegistry::Of<T>(), std::unique_ptr<Component>(new T())));
    }
    Component* AddComponent(const TypeInfo& type);
    Component& AddComponent(const TypeInfo& type, std::unique_ptr<Component> component);
    // Room for `count` more components, for a builder that knows how many it is about to add.
    void ReserveComponents(size_t count) { components_.reserve(components_.size() + count); }

    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    Component* GetComponent(const TypeInfo& type) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Changes whenever a component joins or leaves the object, to a value that no object ever had before:
    // what was found among an object's components still stands while this reads the same.
    uint64_t componentsVersion() const { return componentsVersion_; }
    // Being destroyed: it no longer counts as active, and no hook of its components runs any more.
    bool destroying() const { return destroying_; }

    // ---- the runtime's side: made by the object registry, linked and activated by the runtime's pieces
    GameObject(std::string name, LifecycleKey);
    void AttachTransform(std::unique_ptr<Transform> transform, LifecycleKey);
    void AttachComponent(std::unique_ptr<Component> component, LifecycleKey);
    // Takes the component out of the object (it has been destroyed), or null when it is not one of these.
    std::unique_ptr<Component> DetachComponent(const Component& component, LifecycleKey);
    void SetActiveSelf(bool active, LifecycleKey) { activeSelf_ = active; }
    void SetActiveInHierarchy(bool active, LifecycleKey) { activeInHierarchy_ = active; }
    void MarkDestroying(LifecycleKey) { destroying_ = true; }
    void SetScene(Scene* scene, LifecycleKey) { scene_ = scene; }
    // The object's place in the registry's table of live objects.
    size_t registrySlot() const { return registrySlot_; }
    void SetRegistrySlot(size_t slot, LifecycleKey) { registrySlot_ = slot; }

private:
    static uint64_t NewComponentsVersion();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    size_t registrySlot_ = 0;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    uint64_t componentsVersion_ = NewComponentsVersion();
};

}  // namespace engine

// Transform.h ends with the object model's templates.
#include "engine/core/Transform.h"
