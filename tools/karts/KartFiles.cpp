#include "KartFiles.h"

#include <cmath>
#include <cstdint>
#include <deque>

#include <glm/gtc/quaternion.hpp>

namespace kartforge {
namespace {

using engine::Json;

// Millimetres and thousandths are plenty, and keep the files the same on every run.
double Round(double v) {
    const double r = std::round(v * 1000.0) / 1000.0;
    return r == 0.0 ? 0.0 : r;  // no "-0"
}
Json Vec(glm::vec3 v) { return Json::array({Round(v.x), Round(v.y), Round(v.z)}); }
Json Color(glm::vec4 c) { return Json::array({Round(c.x), Round(c.y), Round(c.z), Round(c.w)}); }

// A template under construction: objects with file-local ids, their components and children.
class Tree {
public:
    struct Component {
        int64_t id;
        std::string type;
        Json fields = Json::object();
        Json ref() const { return {{"component", id}}; }
    };
    struct Object {
        int64_t id = 0;
        // Set when the object is a placed template: its path and the overrides of its components.
        std::string templatePath = {};
        Json overrides = Json::array();
        std::string name;
        std::string tag = {};
        int layer = 0;
        glm::vec3 position{0.0f};
        glm::vec3 euler{0.0f};
        glm::vec3 scale{1.0f};
        std::deque<Component> components;
        std::deque<Object> children;
    };

    Object& Root(std::string name) {
        root_ = Object{};
        root_.id = next_++;
        root_.name = std::move(name);
        return root_;
    }
    Object& Child(Object& parent, std::string name, glm::vec3 position = glm::vec3(0.0f), glm::vec3 euler = glm::vec3(0.0f),
                  glm::vec3 scale = glm::vec3(1.0f)) {
        Object& o = parent.children.emplace_back();
        o.id = next_++;
        o.name = std::move(name);
        o.position = position;
        o.euler = euler;
        o.scale = scale;
        return o;
    }
    // A template placed under the parent; the file refers to its root by the object's id, and components added
    // to the object are added to that root.
    Object& Place(Object& parent, std::string templatePath, glm::vec3 position, Json overrides) {
        Object& o = Child(parent, "", position);
        o.templatePath = std::move(templatePath);
        o.overrides = std::move(overrides);
        return o;
    }
    Component& Add(Object& object, std::string type) {
        return object.components.emplace_back(Component{next_++, std::move(type)});
    }
    Json Document() const { return {{"objects", Json::array({Write(root_)})}}; }

private:
    static Json Write(const Object& o) {
        Json out = o.templatePath.empty() ? Json{{"id", o.id}, {"name", o.name}} : Json{{"template", o.templatePath}, {"id", o.id}};
        if (!o.tag.empty()) out["tag"] = o.tag;
        if (o.layer != 0) out["layer"] = o.layer;
        Json transform = Json::object();
        if (o.position != glm::vec3(0.0f)) transform["position"] = Vec(o.position);
        if (o.euler != glm::vec3(0.0f)) transform["rotation"] = Vec(o.euler);
        if (o.scale != glm::vec3(1.0f)) transform["scale"] = Vec(o.scale);
        if (!transform.empty()) out["transform"] = transform;
        Json components = Json::array();
        for (const Component& c : o.components) {
            Json component = {{"id", c.id}, {"type", c.type}};
            if (!c.fields.empty()) component["fields"] = c.fields;
            components.push_back(component);
        }
        if (!components.empty()) out["components"] = components;
        if (!o.templatePath.empty()) {
            if (!o.overrides.empty()) out["overrides"] = o.overrides;
            return out;
        }
        Json children = Json::array();
        for (const Object& child : o.children) children.push_back(Write(child));
        if (!children.empty()) out["children"] = children;
        return out;
    }

    int64_t next_ = 1;
    Object root_;
};

const char* MeshName(Shape shape) {
    switch (shape) {
        case Shape::Box: return "Box";
        case Shape::Sphere: return "Sphere";
        case Shape::Cylinder: return "Cylinder";
        case Shape::Capsule: return "Capsule";
    }
    return "Box";
}

// The pieces of a part as drawn objects under it.
void AddPieces(Tree& tree, Tree::Object& parent, const Part& part) {
    for (const Piece& piece : part.pieces) {
        Tree::Object& o = tree.Child(parent, piece.name, piece.position, piece.euler, piece.scale);
        tree.Add(o, "MeshFilter").fields["primitive"] = MeshName(piece.shape);
        tree.Add(o, "MeshRenderer").fields["color"] = Color(piece.color);
    }
}

// The driver's components, in a kart and in its model alike.
void AddDriverComponents(Tree& tree, Tree::Object& driver) {
    // The driver animator: "Orientation", "Boost" and the "Power" triggers are made as the driver first
    // sets them.
    tree.Add(driver, "Animator");
    tree.Add(driver, "Character");
}

// The kart's part: its model placed, recoloured where the kart's colours differ from the model's, or (a part
// no model shows) the part with its pieces.
Tree::Object& AddPart(Tree& tree, Tree::Object& root, const Part& part, KartModels::Kind kind, const KartModels& models) {
    const KartModels::Model* model = models.Of(kind, part);
    if (!model) {
        Tree::Object& o = tree.Child(root, part.name, part.position);
        if (kind == KartModels::Kind::Driver) AddDriverComponents(tree, o);
        AddPieces(tree, o, part);
        return o;
    }
    Json overrides = Json::array();
    for (size_t i = 0; i < part.pieces.size(); ++i)
        if (Color(part.pieces[i].color) != Color(model->part.pieces[i].color))
            overrides.push_back({{"path", part.pieces[i].name}, {"type", "MeshRenderer"}, {"fields", {{"color", Color(part.pieces[i].color)}}}});
    return tree.Place(root, model->path, part.position, std::move(overrides));
}

}  // namespace

Json KartFiles::Model(const KartModels::Model& model) {
    Tree tree;
    Tree::Object& root = tree.Root(model.part.name);
    if (model.kind == KartModels::Kind::Driver) AddDriverComponents(tree, root);
    AddPieces(tree, root, model.part);
    return tree.Document();
}

Json KartFiles::Template(const KartDesign& kart, bool computer, const KartModels& models) {
    Tree tree;
    Tree::Object& root = tree.Root(kart.name);
    root.layer = kKartLayer;

    auto& body = tree.Add(root, "Rigidbody");
    body.fields = {{"mass", 1}, {"neverSleep", true}, {"freezeRotation", true}};
    auto& collider = tree.Add(root, "CapsuleCollider");
    collider.fields = {{"center", Vec(glm::vec3(0.0f))}, {"radius", Round(kColliderRadius)},
                       {"height", Round(kColliderLength)}, {"direction", 2}};
    // The kart animator: "Speed", "Jump" and "Stun" are made as the kart first sets them.
    tree.Add(root, "Animator");

    // The ground ray sees every layer but the karts'.
    const uint32_t groundLayer = ~(1u << kKartLayer);
    Tree::Component* controller = nullptr;
    if (computer) {
        controller = &tree.Add(root, "Bot");
        controller->fields = {{"kartStats", StatsPath(kart)}, {"groundLayer", groundLayer}};
    } else {
        controller = &tree.Add(root, "KartController");
        auto& engineSound = tree.Add(root, "AudioSource");
        // Quiet at rest; the controller raises volume and pitch with the speed during a race.
        engineSound.fields = {{"clip", "Sounds/Effects/KartEngine"}, {"loop", true}, {"playOnAwake", true}, {"volume", 0.1}};
        controller->fields = {{"kartStats", StatsPath(kart)}, {"groundLayer", groundLayer},
                              {"audioSourceEngine", engineSound.ref()}};
    }
    auto& skill1 = tree.Add(root, "KartAbilityController");
    skill1.fields["kartAbility"] = AbilityPath(computer ? "Boost" : kart.skill1);
    auto& skill2 = tree.Add(root, "KartAbilityController");
    skill2.fields["kartAbility"] = AbilityPath(computer ? "Jump" : kart.skill2);
    auto& root_kart = tree.Add(root, "Kart");

    AddPart(tree, root, kart.body, KartModels::Kind::Body, models);
    AddPart(tree, root, kart.driver, KartModels::Kind::Driver, models);
    const Tree::Object& handle = AddPart(tree, root, kart.handle, KartModels::Kind::Handle, models);

    Json frontWheels = Json::array(), backWheels = Json::array();
    for (int i = 0; i < 4; ++i) {
        Tree::Object& wheel = AddPart(tree, root, kart.wheels[i], KartModels::Kind::Wheel, models);
        const bool front = i < 2;
        if (!computer) tree.Add(wheel, "Tire").fields["isSteer"] = front;
        (front ? frontWheels : backWheels).push_back({{"object", wheel.id}});
    }
    if (computer) {
        controller->fields["handle"] = {{"object", handle.id}};
        controller->fields["frontWheels"] = frontWheels;
        controller->fields["backWheels"] = backWheels;
    }

    // The boost flames blow backwards out of the exhausts.
    Json fx = Json::array();
    for (int i = 0; i < 2; ++i) {
        Tree::Object& flame = tree.Child(root, i == 0 ? "BoostFxLeft" : "BoostFxRight", kart.exhausts[i], glm::vec3(0, 180, 0));
        auto& emitter = tree.Add(flame, "ParticleEmitter");
        emitter.fields["preset"] = "Boost";
        fx.push_back(emitter.ref());
    }

    // What each ability shows on the kart, by the driver's power number: dust at a jump, a sparkle at a
    // throw, wisps under a flying or gliding kart, a splash of water.
    struct AbilityFx {
        const char* name;
        const char* preset;
        int power;
        double duration;
        glm::vec3 position;
    };
    const AbilityFx abilityFx[] = {{"JumpFx", "Dust", 1, 0.5, {0, 0, 0}},
                                   {"ThrowFx", "Sparkle", 2, 0.5, {0, 2, 0.5f}},
                                   {"FlyFx", "Trail", 3, 1.6, {0, 0, -0.5f}},
                                   {"GliderFx", "Trail", 4, 3.0, {0, 0.5f, -1}},
                                   {"WaterFx", "Splash", 5, 2.5, {0, 0, 0}}};
    Json effects = Json::array();
    for (const AbilityFx& a : abilityFx) {
        Tree::Object& node = tree.Child(root, a.name, a.position);
        auto& emitter = tree.Add(node, "ParticleEmitter");
        emitter.fields["preset"] = a.preset;
        effects.push_back({{"power", a.power}, {"emitter", emitter.ref()}, {"duration", a.duration}});
    }
    tree.Add(root, "AbilityEffects").fields["effects"] = effects;

    root_kart.fields = {{"ID", kart.id},
                        {"kartCustomization", computer ? Json(nullptr) : Json(CustomizationPath(kart))},
                        {"skill1", skill1.ref()},
                        {"skill2", skill2.ref()},
                        {"kartController", controller->ref()},
                        {"fxBoost", fx}};
    return tree.Document();
}

Json KartFiles::Stats(const KartDesign& kart) {
    auto stat = [](float value, float min, float max) {
        return Json{{"minValue", Round(min)}, {"maxValue", Round(max)}, {"value", Round(value)}};
    };
    return {{"type", "KartStats"},
            {"fields",
             {{"nickname", kart.nickname},
              {"monsterIcon", MonsterSpritePath(kart)},
              {"baseSpeed", stat(kart.stats.baseSpeed, 50, 200)},
              {"acceleration", stat(kart.stats.acceleration, 0.3f, 2)},
              {"maniability", stat(kart.stats.maniability, 100, 200)}}}};
}

Json KartFiles::Customization(const KartDesign& kart) {
    return {{"type", "KartCustomization"},
            {"fields",
             {{"kartSprite", KartSpritePath(kart)}, {"unlockMethod", static_cast<int>(kart.unlock)}, {"levelUnlock", kart.levelUnlock}}}};
}

}  // namespace kartforge
