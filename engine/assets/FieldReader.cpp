/*
 * Checks the JSON shape of references, listeners and numbers on behalf of the ReadValue templates.
 * A listener's target passes through ReadObjectReference, which asks the FieldContext for the id,
 * and its method name is then looked up on the component found. A failed check returns false with
 * the reason in `error`, which ReadRecord and the list branches of ReadValue prefix with its
 * place.
 */
#include "engine/assets/FieldReader.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

// On success exactly one of the two pointers is set, so ReadValue may use the other once one is
// null. JSON null fails here; ReadValue accepts it for a Ref before calling.
bool ReadObjectReference(const Json& json, FieldContext& context, GameObject*& object, Component*& component,
                         std::string& error) {
    object = nullptr;
    component = nullptr;
    if (!json.is_object() || json.size() != 1 || !(json.contains("object") || json.contains("component"))) {
        error = "expected a reference {\"object\": id} or {\"component\": id}, or null";
        return false;
    }
    const bool toObject = json.contains("object");
    const Json& id = toObject ? json["object"] : json["component"];
    if (!id.is_number_integer()) {
        error = "a reference names an id, a whole number";
        return false;
    }
    if (toObject) {
        object = context.FindObject(id.get<int64_t>(), error);
        return object != nullptr;
    }
    component = context.FindComponent(id.get<int64_t>(), error);
    return component != nullptr;
}

bool ReadListener(const Json& json, FieldContext& context, Ref<Component>& target,
                  const std::function<void(Component&)>*& method, std::string& error) {
    if (!json.is_object() || !json.contains("target") || !json.contains("method") || !json["method"].is_string() ||
        json.size() != 2) {
        error = "expected {\"target\": {\"component\": id}, \"method\": \"Name\"}";
        return false;
    }
    GameObject* object = nullptr;
    Component* component = nullptr;
    if (!ReadObjectReference(json["target"], context, object, component, error)) return false;
    // {"object": 5} may resolve, yet leaves `component` null and is refused here.
    if (!component) {
        error = "the target of a listener is a component";
        return false;
    }
    const std::string name = json["method"].get<std::string>();
    method = component->type().FindMethod(name);
    if (!method) {
        error = component->type().name + " has no operation \"" + name + "\"";
        return false;
    }
    // Set last, so a failed read leaves the caller's target as it was.
    target = component;
    return true;
}

bool CheckNumber(const Json& json, bool integral, double min, double max, std::string& error) {
    if (!json.is_number()) {
        error = std::string("expected a number, got ") + json.type_name();
        return false;
    }
    // Floating-point fields stop here, so the 0, 0 ReadValue passes for them is no limit.
    if (!integral) return true;
    const double value = json.get<double>();
    // 3.0 passes as whole, 2.5 does not.
    if (!json.is_number_integer() && std::trunc(value) != value) {
        error = "expected a whole number, got " + json.dump();
        return false;
    }
    // Tested before ReadValue converts: 300 for a uint8_t field (0 to 255) is an error instead of
    // wrapping to 44.
    if (value < min || value > max) {
        error = "number " + json.dump() + " is out of range";
        return false;
    }
    return true;
}

}  // namespace engine
