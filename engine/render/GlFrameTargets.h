#pragma once

#include <glm/vec2.hpp>

namespace engine {

// The renderer's framebuffers. The frame has the window's size and one sample: the UI draws into it,
// Present and readbacks take it. It is a target of our own, or, drawing into the window, the window's own
// framebuffer (0), which holds the frame only until the window swaps. The 3D image draws into a scene
// target that may be multisampled and smaller (the quality level's render scale); EndScene resolves and
// scales it into the frame. With neither, the 3D image draws straight into a target of our own; into the
// window (which has no depth buffer) it draws into a scene target of the frame's size. Needs a current GL
// context.
class GlFrameTargets {
public:
    explicit GlFrameTargets(bool intoWindow = false) : intoWindow_(intoWindow) {}
    ~GlFrameTargets();
    GlFrameTargets(const GlFrameTargets&) = delete;
    GlFrameTargets& operator=(const GlFrameTargets&) = delete;

    // Sizes the targets and binds the one the 3D image draws into, with its viewport. `samples` is
    // clamped to what the driver allows.
    void BeginScene(glm::ivec2 size, int samples, float renderScale);
    // Copies the 3D image into the frame target and leaves the frame target bound.
    void EndScene();
    // The frame target, with its viewport (nothing when there is none yet).
    void BindFrame();

    bool intoWindow() const { return intoWindow_; }
    unsigned frameFramebuffer() const { return frame_.fbo; }
    glm::ivec2 frameSize() const { return frame_.size; }
    glm::ivec2 sceneSize() const { return separate_ ? scene_.size : frame_.size; }
    int sceneSamples() const { return separate_ ? scene_.samples : 1; }

private:
    struct Target {
        unsigned fbo = 0, color = 0, depth = 0;
        glm::ivec2 size{0, 0};
        int samples = 1;
        void Ensure(glm::ivec2 size, int samples, bool withDepth);
        void Release();
    };

    Target frame_, scene_, resolve_;
    bool intoWindow_;
    bool separate_ = false;
    int maxSamples_ = 0;
};

}  // namespace engine
