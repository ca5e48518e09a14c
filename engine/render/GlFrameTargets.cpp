/*
 * Keeps up to three framebuffers and moves a frame through them. BeginScene sizes them and binds
 * the one the 3D image goes to, EndScene blits the result into the frame, and BindFrame makes the
 * frame current again for what is drawn on top. Storage lasts from frame to frame and is allocated
 * again only when the size, the sample count or the need for depth changes. EndScene acts on the
 * choice BeginScene left in separate_, so the two are called in pairs.
 */
#include "engine/render/GlFrameTargets.h"

#include <GL/glcorearb.h>

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/core/Log.h"

namespace engine {

GlFrameTargets::~GlFrameTargets() {
    frame_.Release();
    scene_.Release();
    resolve_.Release();
}

void GlFrameTargets::Target::Ensure(glm::ivec2 wanted, int wantedSamples, bool withDepth) {
    // A depth buffer that exists is kept when it is no longer asked for, so going back and forth
    // does not reallocate.
    if (fbo && wanted == size && wantedSamples == samples && (depth || !withDepth)) return;
    if (!fbo) {
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &color);
    }
    if (withDepth && !depth) glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, wantedSamples > 1 ? wantedSamples : 0, GL_RGBA8, wanted.x,
                                     wanted.y);
    // Tests the buffer and not withDepth: a kept depth buffer must follow the colour buffer's new
    // sample count, or the framebuffer becomes incomplete.
    if (depth) {
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, wantedSamples > 1 ? wantedSamples : 0,
                                         GL_DEPTH_COMPONENT24, wanted.x, wanted.y);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    if (depth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Renderer: a frame target is incomplete");
    size = wanted;
    samples = wantedSamples;
}

void GlFrameTargets::Target::Release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteRenderbuffers(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    *this = Target{};
}

void GlFrameTargets::BeginScene(glm::ivec2 size, int samples, float renderScale) {
    size = glm::max(size, glm::ivec2(1));
    if (maxSamples_ == 0) glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    samples = std::clamp(samples, 1, std::max(maxSamples_, 1));
    const float scale = std::clamp(renderScale, 0.1f, 1.0f);
    // At 1280x720 and a scale of 0.75 the scene is 960x540. The outer max catches sides that round
    // to zero, such as 4 * 0.1.
    const glm::ivec2 sceneSize = glm::max(
        glm::ivec2(static_cast<int>(std::lround(size.x * scale)), static_cast<int>(std::lround(size.y * scale))),
        glm::ivec2(1));

    separate_ = intoWindow_ || samples > 1 || sceneSize != size;
    // The frame target needs depth only when the 3D image draws straight into it; the UI tests none.
    if (intoWindow_)
        frame_.size = size;
    else
        frame_.Ensure(size, 1, !separate_);
    if (separate_) {
        scene_.Ensure(sceneSize, samples, true);
        // A multisampled image is resolved at its own size before it is scaled.
        if (samples > 1 && sceneSize != size) resolve_.Ensure(sceneSize, 1, false);
        glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
        glViewport(0, 0, sceneSize.x, sceneSize.y);
    } else {
        BindFrame();
    }
}

void GlFrameTargets::EndScene() {
    if (separate_) {
        unsigned source = scene_.fbo;
        // A blit from a multisampled framebuffer may not change the size, so the samples are
        // resolved one to one first and the scaling blit reads the single-sampled copy.
        if (scene_.samples > 1 && scene_.size != frame_.size) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_.fbo);
            glBlitFramebuffer(0, 0, scene_.size.x, scene_.size.y, 0, 0, scene_.size.x, scene_.size.y,
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
            source = resolve_.fbo;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame_.fbo);
        glBlitFramebuffer(0, 0, scene_.size.x, scene_.size.y, 0, 0, frame_.size.x, frame_.size.y,
                          GL_COLOR_BUFFER_BIT, scene_.size == frame_.size ? GL_NEAREST : GL_LINEAR);
    }
    BindFrame();
}

void GlFrameTargets::BindFrame() {
    if (frame_.size.x == 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, frame_.fbo);
    glViewport(0, 0, frame_.size.x, frame_.size.y);
}

}  // namespace engine
