#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// A scene's fog and ambient light, as scene data: put into the render settings when it wakes, and the
// settings back to their defaults when it goes, so the next scene starts from a clean look.
class RenderEnvironment : public Component {
public:
    static void Reflect(TypeBuilder<RenderEnvironment>& type);

    bool fog = false;
    glm::vec3 fogColor{0.7f, 0.78f, 0.85f};
    float fogStartDistance = 30.0f;
    float fogEndDistance = 150.0f;
    glm::vec3 ambientLight{0.35f, 0.38f, 0.45f};

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
