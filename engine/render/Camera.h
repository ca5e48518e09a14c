#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/render/RenderFrame.h"

namespace engine {

// The view the frame is drawn from: the object's place and facing, a vertical field of view in degrees,
// clip distances and the background colour. Of several enabled cameras, the one of highest depth draws.
class Camera : public Component {
public:
    static void Reflect(TypeBuilder<Camera>& type);

    ~Camera() override;

    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0.0f;

    // The camera that draws: the highest depth among enabled ones, the first enabled on a tie; null if none.
    static Camera* main();
    static const std::vector<Camera*>& allCameras() { return ActiveList(); }

    void FillView(RenderFrame::View& view) const;
    // World point to screen pixels (origin bottom-left); z is the distance in front of the camera.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<Camera*>& ActiveList();
};

}  // namespace engine
