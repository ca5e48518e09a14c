/*
 * Grows a tree of objects and components, turns it into a JSON document and lays that out as text.
 * Objects and components draw their ids from one counter in the order they are added, so the same
 * calls in the same order give the same ids. Writing leaves the tree unchanged and skips values
 * that equal their defaults, which keeps files short.
 */
#include "SceneJson.h"

#include <algorithm>
#include <cctype>

// Adding at the end of a deque leaves references to its other elements valid, so callers may hold
// a Node while adding siblings; a vector would break that.
SceneJson::Node& SceneJson::Object(Node* parent, const std::string& name, glm::dvec3 position, glm::dquat rotation) {
    std::deque<Node>& list = parent ? parent->children : roots_;
    Node& node = list.emplace_back();
    node.id = nextId_++;
    node.name = name;
    node.position = position;
    node.rotation = rotation;
    return node;
}

// Sharing the counter with objects keeps ids unique across both kinds: a first object gets 1 and
// its first component 2.
SceneJson::Component& SceneJson::Add(Node& node, const std::string& type, bool enabled) {
    Component& component = node.components.emplace_back();
    component.id = nextId_++;
    component.type = type;
    component.enabled = enabled;
    return component;
}

SceneJson::Component& SceneJson::Label(Node& node, const std::string& text, engine::Json fields) {
    Component& label = Add(node, "Text");
    label.fields = std::move(fields);
    // Set after the fields are moved in, so `text` wins over a "text" entry among them.
    label.fields["text"] = text;
    // "SKIP" gets the extra element, "00:00:00" does not. The cast is needed because isalpha is
    // undefined for negative char values, as UTF-8 bytes can be.
    if (std::any_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }))
        Add(node, "I18nElement");
    return label;
}

engine::Json SceneJson::Write(const Node& node) {
    engine::Json object = {{"id", node.id}, {"name", node.name}};
    if (!node.active) object["active"] = false;
    engine::Json transform = engine::Json::object();
    if (node.position != glm::dvec3(0.0)) transform["position"] = Vec(node.position);
    const glm::dquat q = glm::normalize(node.rotation);
    // q and -q are the same rotation, so w near either 1 or -1 counts as no turn and is left out.
    if (std::abs(q.w) < 1.0 - 1e-12) {
        // Six decimals instead of the three used for positions, since quaternion parts lie within
        // -1 to 1 and coarser steps would visibly turn things.
        auto r = [](double v) { return std::round(v * 1e6) / 1e6; };
        transform["rotation"] = engine::Json::array({r(q.x), r(q.y), r(q.z), r(q.w)});
    }
    if (node.scale != glm::dvec3(1.0)) transform["scale"] = Vec(node.scale);
    if (!transform.empty()) object["transform"] = transform;
    engine::Json components = engine::Json::array();
    for (const Component& c : node.components) {
        engine::Json component = {{"id", c.id}, {"type", c.type}};
        if (!c.enabled) component["enabled"] = false;
        if (!c.fields.empty()) component["fields"] = c.fields;
        components.push_back(component);
    }
    if (!components.empty()) object["components"] = components;
    engine::Json children = engine::Json::array();
    for (const Node& child : node.children) children.push_back(Write(child));
    if (!children.empty()) object["children"] = children;
    return object;
}

engine::Json SceneJson::Document() const {
    engine::Json objects = engine::Json::array();
    for (const Node& root : roots_) objects.push_back(Write(root));
    return {{"objects", objects}};
}

namespace {

bool Plain(const engine::Json& json) {
    // Small records of plain values ({"object": 3}, a best time) stay on one line too.
    if (json.is_object()) {
        // An object with four members is spread over several lines even if all are numbers; arrays
        // have no such limit.
        if (json.size() > 3) return false;
        for (const auto& [key, value] : json.items())
            if (value.is_structured()) return false;
        return true;
    }
    if (json.is_array()) {
        for (const engine::Json& e : json)
            if (e.is_structured()) return false;
        return true;
    }
    return true;
}

// The caller has already written the indent and key, so a value starts on the current line; `end`
// lines the closing bracket up with that line.
void WriteText(const engine::Json& json, int depth, std::string& out) {
    const std::string pad(static_cast<size_t>(depth + 1) * 2, ' '), end(static_cast<size_t>(depth) * 2, ' ');
    if (Plain(json) || json.empty()) {
        out += engine::WriteJson(json);
        return;
    }
    const bool object = json.is_object();
    out += object ? "{\n" : "[\n";
    size_t i = 0;
    for (auto it = json.begin(); it != json.end(); ++it, ++i) {
        out += pad;
        // The key goes through the JSON writer to be quoted and escaped.
        if (object) out += engine::WriteJson(engine::Json(it.key())) + ": ";
        WriteText(it.value(), depth + 1, out);
        out += i + 1 < json.size() ? ",\n" : "\n";
    }
    out += end + (object ? "}" : "]");
}

}  // namespace

std::string SceneJson::Text(const engine::Json& json) {
    std::string out;
    WriteText(json, 0, out);
    return out + "\n";
}
