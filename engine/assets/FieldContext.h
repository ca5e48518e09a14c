#pragma once

#include <cstdint>
#include <string>

namespace engine {

class Component;
class GameObject;

// Resolves the references of one file while its fields are read: objects and components by their id in
// that file.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // The object or component with that id, or null with `error` saying why.
    virtual GameObject* FindObject(int64_t id, std::string& error) = 0;
    virtual Component* FindComponent(int64_t id, std::string& error) = 0;
};

// For files that hold no objects (data assets): every object reference is an error.
class NoObjectsContext final : public FieldContext {
public:
    GameObject* FindObject(int64_t, std::string& error) override {
        error = "this file holds no objects to refer to";
        return nullptr;
    }
    Component* FindComponent(int64_t, std::string& error) override {
        error = "this file holds no components to refer to";
        return nullptr;
    }
};

}  // namespace engine
