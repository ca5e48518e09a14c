#include "engine/scene/SceneBuilder.h"

#include <algorithm>
#include <utility>

#include "engine/assets/FieldReader.h"
#include "engine/core/NestedLists.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// The ids of one file, mapped to what was made for them: kept in lists and ordered by id at the first look-up
// (every id is made before the fields that refer to them are read), which costs less than a map's nodes.
class BuildContext final : public FieldContext {
public:
    GameObject* FindObject(int64_t id, std::string& error) override {
        if (GameObject* object = Find(objects_, id)) return object;
        error = Find(components_, id) ? "id " + std::to_string(id) + " is a component, not an object"
                                      : "no object with id " + std::to_string(id) + " in the file";
        return nullptr;
    }
    Component* FindComponent(int64_t id, std::string& error) override {
        if (Component* component = Find(components_, id)) return component;
        error = Find(objects_, id) ? "id " + std::to_string(id) + " is an object, not a component"
                                   : "no component with id " + std::to_string(id) + " in the file";
        return nullptr;
    }

    void AddObject(int64_t id, GameObject& object) {
        objects_.emplace_back(id, &object);
        sorted_ = false;
    }
    void AddComponent(int64_t id, Component& component) {
        components_.emplace_back(id, &component);
        sorted_ = false;
    }
    void Clear() {
        objects_.clear();
        components_.clear();
        sorted_ = true;
    }

private:
    template <class T>
    T* Find(std::vector<std::pair<int64_t, T*>>& ids, int64_t id) {
        if (!sorted_) {
            // A file's ids are unique (the file was checked when it was read).
            std::sort(objects_.begin(), objects_.end());
            std::sort(components_.begin(), components_.end());
            sorted_ = true;
        }
        const auto it = std::lower_bound(ids.begin(), ids.end(), id, [](const auto& entry, int64_t key) { return entry.first < key; });
        return it != ids.end() && it->first == id ? it->second : nullptr;
    }

    std::vector<std::pair<int64_t, GameObject*>> objects_;
    std::vector<std::pair<int64_t, Component*>> components_;
    bool sorted_ = true;
};

// An entry and what was made for it; its components, one for each the entry describes, lie in the build's
// list of components from `firstComponent` on.
struct Made {
    const SceneFile::Object* node;
    GameObject* object;
    size_t firstComponent;
};

struct MadeList {
    std::vector<Made> entries;
    std::vector<Component*> components;
};

// What one build works with. A build may run inside another (a template placed in a file, or a creation hook
// that instantiates one), so each nesting depth keeps lists of its own from one build to the next.
struct BuildLists {
    BuildContext context;
    MadeList made;
    std::vector<GameObject*> roots;

    void Clear() {
        context.Clear();
        made.entries.clear();
        made.components.clear();
        roots.clear();
    }
};

NestedLists<BuildLists>& Lists() {
    static NestedLists<BuildLists> lists;
    return lists;
}

void AddComponents(const SceneFile::Object& node, GameObject& object, BuildContext& context, MadeList& made) {
    made.entries.push_back(Made{&node, &object, made.components.size()});
    object.ReserveComponents(node.components.size());
    for (const SceneFile::Component& description : node.components) {
        Component& component = object.AddComponent(*description.type, description.type->create());
        if (!description.enabled) component.SetEnabled(false);
        if (description.id) context.AddComponent(*description.id, component);
        made.components.push_back(&component);
    }
}

// What an entry sets on the object made for it, a new one or a template's copy: its attributes and pose,
// its id, then its components. Inactive before the components are added, so none of them counts as active.
void ApplyEntry(const SceneFile::Object& node, GameObject& object, BuildContext& context, MadeList& made) {
    if (object.name() != node.name) object.SetName(node.name);
    if (object.tag() != node.tag) object.SetTag(node.tag);
    object.SetLayer(node.layer);
    Transform& transform = object.transform();
    transform.SetLocalPosition(node.position);
    transform.SetLocalRotation(node.rotation);
    transform.SetLocalScale(node.scale);
    if (!node.active) object.SetActive(false);
    if (node.id) context.AddObject(*node.id, object);
    AddComponents(node, object, context, made);
}

// An entry that places a template: the template's objects (inside the open creation batch, so they join it),
// then the entry's attributes, components (their fields are read with the file's) and overrides; the entry's
// id names the copy's root. Null when the template's fields could not be read.
GameObject* MakeInstance(const SceneFile& file, const SceneFile::Object& node, Transform* parent, Scene* scene,
                         BuildContext& context, MadeList& made, std::vector<std::string>& errors) {
    SceneBuilder::Placement placement;
    placement.parent = parent;
    placement.scene = scene;
    GameObject* root = SceneBuilder::BuildRoot(*node.instanceOf, placement, errors);
    if (!root) return nullptr;
    GameObject& object = *root;
    ApplyEntry(node, object, context, made);
    Transform& transform = object.transform();
    BuildContext none;
    for (const SceneFile::Override& change : node.overrides) {
        Transform* target = change.path.empty() ? &transform : transform.Find(change.path);
        Component* component = nullptr;
        if (target)
            for (const auto& c : target->gameObject().components())
                if (&c->type() == change.type) {
                    component = c.get();
                    break;
                }
        if (!component) {
            errors.push_back(file.Describe(node) + ": override of \"" + change.path + "\": no " + change.type->name);
            continue;
        }
        size_t field = 0;
        for (auto it = change.fields.begin(); it != change.fields.end(); ++it) {
            const auto* reader = static_cast<const FieldReader<Component>*>(change.access[field++]);
            std::string error;
            if (!reader->Read(*component, it.value(), none, error))
                errors.push_back(file.Describe(node) + ": override of \"" + change.path + "\" " + change.type->name +
                                 ": field \"" + it.key() + "\": " + error);
        }
    }
    return &object;
}

GameObject* MakeObject(const SceneFile& file, const SceneFile::Object& node, Transform* parent, Scene* scene,
                       BuildContext& context, MadeList& made, std::vector<std::string>& errors) {
    if (node.instanceOf) return MakeInstance(file, node, parent, scene, context, made, errors);
    GameObject& object = GameObject::Create(node.name, parent);
    if (!parent && scene) Runtime::Get().MoveToScene(object, *scene);
    ApplyEntry(node, object, context, made);
    for (const SceneFile::Object& child : node.children)
        MakeObject(file, child, &object.transform(), scene, context, made, errors);
    return &object;
}

void BuildInto(const SceneFile& file, const SceneBuilder::Placement& placement, std::vector<std::string>& errors,
               BuildLists& lists) {
    Runtime& runtime = Runtime::Get();
    const size_t errorsBefore = errors.size();
    BuildContext& context = lists.context;
    MadeList& made = lists.made;
    std::vector<GameObject*>& roots = lists.roots;

    runtime.BeginCreationBatch();
    for (const SceneFile::Object& node : file.roots())
        if (GameObject* root = MakeObject(file, node, placement.parent, placement.scene, context, made, errors))
            roots.push_back(root);

    for (const Made& entry : made.entries) {
        for (size_t i = 0; i < entry.node->components.size(); ++i) {
            const SceneFile::Component& description = entry.node->components[i];
            size_t field = 0;
            for (auto it = description.fields.begin(); it != description.fields.end(); ++it) {
                const auto* reader = static_cast<const FieldReader<Component>*>(description.access[field++]);
                std::string error;
                if (!reader->Read(*made.components[entry.firstComponent + i], it.value(), context, error))
                    errors.push_back(file.Describe(*entry.node) + ": component " + description.type->name +
                                     ": field \"" + it.key() + "\": " + error);
            }
        }
    }

    if (errors.size() != errorsBefore) {
        // Nothing has been woken yet, so this runs no hook of any of them.
        for (GameObject* root : roots) runtime.DestroyImmediate(*root);
        runtime.EndCreationBatch();
        roots.clear();
        return;
    }
    for (GameObject* root : roots) {
        Transform& transform = root->transform();
        if (placement.position && placement.rotation) {
            transform.SetPositionAndRotation(*placement.position, *placement.rotation);
        } else if (placement.position) {
            transform.SetPosition(*placement.position);
        } else if (placement.rotation) {
            transform.SetRotation(*placement.rotation);
        }
    }
    runtime.EndCreationBatch();
}

}  // namespace

std::vector<GameObject*> SceneBuilder::Build(const SceneFile& file, const Placement& placement,
                                             std::vector<std::string>& errors) {
    const NestedLists<BuildLists>::InUse use(Lists());
    BuildInto(file, placement, errors, *use);
    return (*use).roots;
}

GameObject* SceneBuilder::BuildRoot(const SceneFile& file, const Placement& placement, std::vector<std::string>& errors) {
    const NestedLists<BuildLists>::InUse use(Lists());
    BuildInto(file, placement, errors, *use);
    return (*use).roots.empty() ? nullptr : (*use).roots.front();
}

}  // namespace engine
