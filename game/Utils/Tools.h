#pragma once

namespace engine {
class Material;
}

class Tools {
public:
    // The blend set-up of a render-queue value: background (1000), geometry (2000), alpha test (2450) or
    // transparent (3000) sets "_SrcBlend", "_DstBlend", "_ZWrite", the alpha keywords and the render queue;
    // any other value leaves the material as it is.
    static void SetupMaterialWithBlendMode(engine::Material& material, int blendMode);
};
