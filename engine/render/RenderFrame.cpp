/*
 * Camera maths for one frame: world points go through left-handed view and projection matrices,
 * with OpenGL's -1 to 1 depth, and on to pixels.
 */
#include "engine/render/RenderFrame.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 RenderFrame::View::ViewMatrix() const { return glm::lookAtLH(position, position + forward(), up()); }

glm::mat4 RenderFrame::View::ProjectionMatrix(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

glm::vec3 RenderFrame::View::WorldToScreen(glm::vec3 world, glm::ivec2 screen) const {
    const float aspect = screen.y > 0 ? static_cast<float>(screen.x) / screen.y : 1.0f;
    const glm::vec4 clip = ProjectionMatrix(aspect) * ViewMatrix() * glm::vec4(world, 1.0f);
    // w is the distance along forward, so a point level with the camera would divide by zero.
    if (clip.w == 0.0f) return {0.0f, 0.0f, 0.0f};
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * screen.x, (ndc.y * 0.5f + 0.5f) * screen.y, clip.w};
}

}  // namespace engine
