/*
 * Changes colour or alpha through a renderer's materials, passing over empty slots, or puts one
 * shared material in every slot.
 */
#include "game/Extensions/ZdRendererExtensions.h"

#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

void ZdRendererExtensions::SetOpacity(engine::Renderer& that, float a) {
    for (const auto& material : that.materials()) {
        if (!material) continue;
        // The whole colour is read back and only w replaced, so red, green and blue survive.
        engine::Vec4 color = material->color();
        color.w = a;
        material->SetColor(color);
    }
}

float ZdRendererExtensions::GetOpacity(engine::Renderer& that) {
    const auto material = that.material();
    return material ? material->color().w : 0.0f;
}

void ZdRendererExtensions::SetColor(engine::Renderer& that, engine::Vec4 color) {
    for (const auto& material : that.materials())
        if (material) material->SetColor(color);
}

void ZdRendererExtensions::ChangeAllMaterial(engine::Renderer& that, const std::shared_ptr<engine::Material>& m) {
    // The list takes its length from the current slots, so three slots get three pointers to the
    // same material, not three copies.
    that.SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>>(that.sharedMaterials().size(), m));
}
