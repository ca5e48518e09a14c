#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFrame.h"

namespace engine {

// A component that draws: its material slots, shared with other renderers until the renderer asks for its
// own copies (materials()), after which changes to them touch this renderer alone.
class Renderer : public Component {
public:
    ~Renderer() override;

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // Slot 0 (null when there is none).
    std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copies, made from the shared ones on first use.
    const std::vector<std::shared_ptr<Material>>& materials();
    std::shared_ptr<Material> material();
    // Puts these materials in the slots as they are (they count as this renderer's own).
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);

    // Adds what it draws to the frame.
    virtual void Collect(RenderFrame& frame) = 0;

    // Enabled renderers on active objects, in the order they were enabled.
    static const std::vector<Renderer*>& Active() { return ActiveList(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<Renderer*>& ActiveList();
    // Takes this renderer out of the active list, keeping the order of the others.
    void Deactivate();

    bool Own(size_t slot) const { return slot < 64 ? (own_ >> slot & 1u) != 0 : ownPast64_[slot - 64]; }
    // Marks every slot as this renderer's copy or as shared.
    void SetAllOwn(bool own);

    std::vector<std::shared_ptr<Material>> materials_;
    // Per slot: already this renderer's copy (a bit per slot; slots past 64, which no model has, in the list).
    uint64_t own_ = 0;
    std::vector<bool> ownPast64_;
    // Where this renderer stands in the active list, or -1 when it is not in it (so enabling is no search).
    int activeIndex_ = -1;
};

}  // namespace engine
