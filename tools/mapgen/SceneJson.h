#pragma once

#include <cmath>
#include <cstdint>
#include <deque>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/data/Json.h"

// Builds a scene file (the engine's scene form): objects with ids, transforms, components and children.
// Nodes stay where they are while the tree grows, so references to them can be kept. Numbers are rounded
// to millimetres, so a file is the same on every run.
class SceneJson {
public:
    struct Component {
        int64_t id = 0;
        std::string type;
        bool enabled = true;
        engine::Json fields = engine::Json::object();
        engine::Json ref() const { return {{"component", id}}; }
    };
    struct Node {
        int64_t id = 0;
        std::string name;
        bool active = true;
        glm::dvec3 position{0.0};
        glm::dquat rotation{1, 0, 0, 0};
        glm::dvec3 scale{1.0};
        std::deque<Component> components;
        std::deque<Node> children;
        engine::Json ref() const { return {{"object", id}}; }
    };

    // A new object under `parent`, or at the root.
    Node& Object(Node* parent, const std::string& name, glm::dvec3 position = glm::dvec3(0.0),
                 glm::dquat rotation = glm::dquat(1, 0, 0, 0));
    // Adds a component; its fields are filled by the caller.
    Component& Add(Node& node, const std::string& type, bool enabled = true);
    // Adds a UI text label with `text` and the other `fields`. A text with a letter in it is a translation
    // key, so the label also gets the element that shows it in the player's language; numbers, times and
    // signs, and labels that code fills (empty), stay as they are.
    Component& Label(Node& node, const std::string& text, engine::Json fields);

    engine::Json Document() const;
    // Indented text with lists of plain values (points, vectors) kept on one line each.
    static std::string Text(const engine::Json& json);

    static double Round(double v) { return std::round(v * 1000.0) / 1000.0; }
    static engine::Json Vec(glm::dvec3 v) { return engine::Json::array({Round(v.x), Round(v.y), Round(v.z)}); }
    static engine::Json Color(glm::dvec3 c, double a = 1) { return engine::Json::array({Round(c.x), Round(c.y), Round(c.z), a}); }
    // The heading of a rotation alone: things that stand upright, facing along the track.
    static glm::dquat Yaw(glm::dquat rotation) {
        const glm::dvec3 forward = rotation * glm::dvec3(0, 0, 1);
        return glm::angleAxis(std::atan2(forward.x, forward.z), glm::dvec3(0, 1, 0));
    }

private:
    static engine::Json Write(const Node& node);
    int64_t nextId_ = 1;
    std::deque<Node> roots_;
};
