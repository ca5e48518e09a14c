/*
 * Keeps the ordered list of enabled renderers and clones materials on first use. Each listed
 * renderer stores its own position in activeIndex_, so the list and the indices must change
 * together. A flag per slot tells materials() which entries are already this renderer's copies.
 */
#include "engine/render/Renderer.h"

namespace engine {

std::vector<Renderer*>& Renderer::ActiveList() {
    // Never destroyed: components may outlive other statics at exit.
    static auto* list = new std::vector<Renderer*>();
    return *list;
}

// A renderer destroyed while enabled must not leave its pointer in the list.
Renderer::~Renderer() { Deactivate(); }

void Renderer::OnEnable() {
    if (activeIndex_ >= 0) return;
    std::vector<Renderer*>& list = ActiveList();
    activeIndex_ = static_cast<int>(list.size());
    list.push_back(this);
}

void Renderer::OnDisable() { Deactivate(); }

void Renderer::Deactivate() {
    if (activeIndex_ < 0) return;
    std::vector<Renderer*>& list = ActiveList();
    list.erase(list.begin() + activeIndex_);
    // Those behind have moved down one: after erasing index 1 of four, old 2 and 3 become 1 and 2.
    for (size_t i = static_cast<size_t>(activeIndex_); i < list.size(); ++i) list[i]->activeIndex_ = static_cast<int>(i);
    activeIndex_ = -1;
}

void Renderer::SetAllOwn(bool own) {
    own_ = own ? ~uint64_t{0} : 0;
    ownPast64_.assign(materials_.size() > 64 ? materials_.size() - 64 : 0, own);
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    SetAllOwn(false);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) materials_.push_back(std::move(material));
    else materials_[0] = std::move(material);
    // Slot 0 counts as shared again, so the next materials() clones it; the other slots keep their
    // flags.
    own_ &= ~uint64_t{1};
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i) {
        if (Own(i) || !materials_[i]) continue;
        materials_[i] = materials_[i]->Clone();
        if (i < 64) own_ |= uint64_t{1} << i;
        else ownPast64_[i - 64] = true;
    }
    return materials_;
}

std::shared_ptr<Material> Renderer::material() {
    const auto& all = materials();
    return all.empty() ? nullptr : all[0];
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    SetAllOwn(true);
}

}  // namespace engine
