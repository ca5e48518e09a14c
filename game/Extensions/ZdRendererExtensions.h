#pragma once

#include <memory>

#include "engine/core/Maths.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

// Renderer helpers over the renderer's own material copies (shared materials stay untouched).
class ZdRendererExtensions {
public:
    // Every material's alpha becomes `a`, its colour kept.
    static void SetOpacity(engine::Renderer& that, float a);
    // The first material's alpha; 0 without a material.
    static float GetOpacity(engine::Renderer& that);
    static void SetColor(engine::Renderer& that, engine::Vec4 color);
    // Every slot draws `m`; the number of slots stays.
    static void ChangeAllMaterial(engine::Renderer& that, const std::shared_ptr<engine::Material>& m);
};
