/*
 * Applies one row of a fixed table of blend states to a material, chosen by the caller's mode
 * number.
 */
#include "game/Utils/Tools.h"

#include "engine/render/Material.h"

namespace {

struct BlendSetup {
    int mode;
    int src, dst, zWrite;
    bool alphaTest, alphaBlend, alphaPremultiply;
    int renderQueue;
};

// The first column is matched against the caller's value and the last is the queue the material
// gets. The two can differ: 2450 selects alpha blending without depth writes and ends in queue
// 3000.
constexpr BlendSetup kSetups[] = {
    {1000, engine::Material::One, engine::Material::Zero, 1, true, false, false, 2450},
    {2000, engine::Material::One, engine::Material::Zero, 1, false, false, false, -1},
    {2450, engine::Material::SrcAlpha, engine::Material::OneMinusSrcAlpha, 0, false, true, false, 3000},
    {3000, engine::Material::One, engine::Material::OneMinusSrcAlpha, 0, false, false, true, 3000},
};

// Switching off matters as much as switching on: a material set up before would otherwise keep the
// keyword of its earlier mode.
void SetKeyword(engine::Material& material, const char* keyword, bool on) {
    if (on)
        material.EnableKeyword(keyword);
    else
        material.DisableKeyword(keyword);
}

}  // namespace

void Tools::SetupMaterialWithBlendMode(engine::Material& material, int blendMode) {
    for (const BlendSetup& setup : kSetups) {
        if (setup.mode != blendMode) continue;
        material.SetInt("_SrcBlend", setup.src);
        material.SetInt("_DstBlend", setup.dst);
        material.SetInt("_ZWrite", setup.zWrite);
        SetKeyword(material, "_ALPHATEST_ON", setup.alphaTest);
        SetKeyword(material, "_ALPHABLEND_ON", setup.alphaBlend);
        SetKeyword(material, "_ALPHAPREMULTIPLY_ON", setup.alphaPremultiply);
        material.SetRenderQueue(setup.renderQueue);
        return;
    }
}
