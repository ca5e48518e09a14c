#pragma once

#include <string>

namespace engine {

class GameObject;

// Finds an object by the names of its objects from a scene root, "Canvas/Menu/Play": the root is looked
// for in the loaded scenes in load order, then among the objects kept across scene changes.
class WidgetPath {
public:
    static GameObject* Find(const std::string& path);
};

}  // namespace engine
