/*
 * Keeps one shared list of enabled cameras, in the order they were enabled, and picks the drawing
 * camera from it. Both OnDisable and the destructor take a camera out, so no destroyed one stays
 * listed. WorldToScreenPoint fills its view through FillView, the same path open to other callers.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/assets/FieldReader.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Screen.h"

namespace engine {

ENGINE_COMPONENT(Camera, 0);

void Camera::Reflect(TypeBuilder<Camera>& type) {
    DeclareFields(type, Field("fieldOfView", &Camera::fieldOfView), Field("nearClipPlane", &Camera::nearClipPlane),
                  Field("farClipPlane", &Camera::farClipPlane), Field("backgroundColor", &Camera::backgroundColor),
                  Field("depth", &Camera::depth));
}

std::vector<Camera*>& Camera::ActiveList() {
    // Never destroyed: components may outlive other statics at exit.
    static auto* list = new std::vector<Camera*>();
    return *list;
}

Camera::~Camera() { std::erase(ActiveList(), this); }

void Camera::OnEnable() {
    // The search keeps a repeated enable from listing the camera twice in allCameras().
    if (std::find(ActiveList().begin(), ActiveList().end(), this) == ActiveList().end()) ActiveList().push_back(this);
}

void Camera::OnDisable() { std::erase(ActiveList(), this); }

Camera* Camera::main() {
    Camera* best = nullptr;
    // The strict comparison keeps the earlier camera on a tie: depths 0, 2, 2 give the second. A
    // camera enabled again joins at the end and loses ties.
    for (Camera* camera : ActiveList())
        if (!best || camera->depth > best->depth) best = camera;
    return best;
}

void Camera::FillView(RenderFrame::View& view) const {
    view.position = transform().position();
    view.rotation = transform().rotation();
    view.fieldOfView = fieldOfView;
    view.nearClip = nearClipPlane;
    view.farClip = farClipPlane;
    view.clearColor = backgroundColor;
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    RenderFrame::View view;
    FillView(view);
    return view.WorldToScreen(world, Screen::size());
}

}  // namespace engine
