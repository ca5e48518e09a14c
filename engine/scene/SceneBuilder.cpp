#include "engine/scene/SceneBuilder.h"

#include <unordered_map>

#include "engine/assets/FieldReader.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// The ids of one file, mapped to what was made for them.
class BuildContext final : public FieldContext {
public:
    GameObject* FindObject(int64_t id, std::string& error) override {
        if (const auto it = objects.find(id); it != objects.end()) return it->second;
        error = components.count(id) ? "id " + std::to_string(id) + " is a component, not an object"
                                     : "no object with id " + std::to_string(id) + " in the file";
        return nullptr;
    }
    Component* FindComponent(int64_t id, std::string& error) override {
        if (const auto it = components.find(id); it != components.end()) return it->second;
        error = objects.count(id) ? "id " + std::to_string(id) + " is an object, not a component"
                                  : "no component with id " + std::to_string(id) + " in the file";
        return nullptr;
    }

    std::unordered_map<int64_t, GameObject*> objects;
    std::unordered_map<int64_t, Component*> components;
};

struct Made {
    const SceneFile::Object* node;
    GameObject* object;
    std::vector<Component*> components;
};

void AddComponents(const SceneFile::Object& node, GameObject& object, BuildContext& context, std::vector<Made>& made) {
    Made entry{&node, &object, {}};
    for (const SceneFile::Component& description : node.components) {
        Component& component = object.AddComponent(*description.type, description.type->create());
        if (!description.enabled) component.SetEnabled(false);
        if (description.id) context.components[*description.id] = &component;
        entry.components.push_back(&component);
    }
    made.push_back(std::move(entry));
}

// What an entry sets on the object made for it, a new one or a template's copy: its attributes and pose,
// its id, then its components. Inactive before the components are added, so none of them counts as active.
void ApplyEntry(const SceneFile::Object& node, GameObject& object, BuildContext& context, std::vector<Made>& made) {
    if (object.name() != node.name) object.SetName(node.name);
    object.SetTag(node.tag);
    object.SetLayer(node.layer);
    Transform& transform = object.transform();
    transform.SetLocalPosition(node.position);
    transform.SetLocalRotation(node.rotation);
    transform.SetLocalScale(node.scale);
    if (!node.active) object.SetActive(false);
    if (node.id) context.objects[*node.id] = &object;
    AddComponents(node, object, context, made);
}

// An entry that places a template: the template's objects (inside the open creation batch, so they join it),
// then the entry's attributes, components (their fields are read with the file's) and overrides; the entry's
// id names the copy's root. Null when the template's fields could not be read.
GameObject* MakeInstance(const SceneFile& file, const SceneFile::Object& node, Transform* parent, Scene* scene,
                         BuildContext& context, std::vector<Made>& made, std::vector<std::string>& errors) {
    SceneBuilder::Placement placement;
    placement.parent = parent;
    placement.scene = scene;
    const std::vector<GameObject*> roots = SceneBuilder::Build(*node.instanceOf, placement, errors);
    if (roots.empty()) return nullptr;
    GameObject& object = *roots.front();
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
        for (auto it = change.fields.begin(); it != change.fields.end(); ++it) {
            const auto* reader = static_cast<const FieldReader<Component>*>(change.type->FindField(it.key())->access.get());
            std::string error;
            if (!reader->Read(*component, it.value(), none, error))
                errors.push_back(file.Describe(node) + ": override of \"" + change.path + "\" " + change.type->name +
                                 ": field \"" + it.key() + "\": " + error);
        }
    }
    return &object;
}

GameObject* MakeObject(const SceneFile& file, const SceneFile::Object& node, Transform* parent, Scene* scene,
                       BuildContext& context, std::vector<Made>& made, std::vector<std::string>& errors) {
    if (node.instanceOf) return MakeInstance(file, node, parent, scene, context, made, errors);
    GameObject& object = GameObject::Create(node.name, parent);
    if (!parent && scene) Runtime::Get().MoveToScene(object, *scene);
    ApplyEntry(node, object, context, made);
    for (const SceneFile::Object& child : node.children)
        MakeObject(file, child, &object.transform(), scene, context, made, errors);
    return &object;
}

}  // namespace

std::vector<GameObject*> SceneBuilder::Build(const SceneFile& file, const Placement& placement,
                                             std::vector<std::string>& errors) {
    Runtime& runtime = Runtime::Get();
    const size_t errorsBefore = errors.size();
    BuildContext context;
    std::vector<Made> made;
    std::vector<GameObject*> roots;

    runtime.BeginCreationBatch();
    for (const SceneFile::Object& node : file.roots())
        if (GameObject* root = MakeObject(file, node, placement.parent, placement.scene, context, made, errors))
            roots.push_back(root);

    for (const Made& entry : made) {
        for (size_t i = 0; i < entry.components.size(); ++i) {
            const SceneFile::Component& description = entry.node->components[i];
            for (auto it = description.fields.begin(); it != description.fields.end(); ++it) {
                const auto* reader =
                    static_cast<const FieldReader<Component>*>(description.type->FindField(it.key())->access.get());
                std::string error;
                if (!reader->Read(*entry.components[i], it.value(), context, error))
                    errors.push_back(file.Describe(*entry.node) + ": component " + description.type->name +
                                     ": field \"" + it.key() + "\": " + error);
            }
        }
    }

    if (errors.size() != errorsBefore) {
        // Nothing has been woken yet, so this runs no hook of any of them.
        for (GameObject* root : roots) runtime.DestroyImmediate(*root);
        runtime.EndCreationBatch();
        return {};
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
    return roots;
}

}  // namespace engine
