#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Object;

// Owns every live game object (with its components) and keeps what was destroyed during a frame until the
// frame ends, so pointers held across the frame's walks stay valid while their handles already read null.
// Hands out the creation order that initialisation sorts by.
class ObjectRegistry {
public:
    ObjectRegistry();
    ~ObjectRegistry();

    // A new object with its transform, in no scene yet.
    GameObject& Create(const std::string& name);
    uint64_t NextCreationOrder() { return ++lastCreationOrder_; }

    // The object is destroyed: it is invalidated and kept until the graveyard is emptied.
    void Release(GameObject& go);
    // Keeps a destroyed component until the graveyard is emptied.
    void Bury(std::unique_ptr<Object> object);
    void EmptyGraveyard();
    // Something was destroyed since the graveyard was last emptied.
    bool hasBuried() const { return !graveyard_.empty(); }

    // Every object invalidated and dropped at once, without hooks (a reset).
    void Clear();
    size_t count() const { return objects_.size(); }

private:
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    uint64_t lastCreationOrder_ = 0;
};

}  // namespace engine
