#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderFrame.h"

namespace engine {

// A directional light shining along its object's forward. The first enabled one lights the frame.
class Light : public Component {
public:
    static void Reflect(TypeBuilder<Light>& type);

    ~Light() override;

    glm::vec3 color{1.0f, 0.96f, 0.9f};
    float intensity = 1.0f;

    static Light* main() { return ActiveList().empty() ? nullptr : ActiveList().front(); }
    void FillLight(RenderFrame::Light& light) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<Light*>& ActiveList();
};

}  // namespace engine
