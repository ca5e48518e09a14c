#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The project's 32 object layers by name, and masks of them for queries. Layer 0 is "Default"; the
// project names the others at start-up.
class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    static constexpr uint32_t kEverything = 0xffffffffu;

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed layer.
    static const std::string& LayerToName(int layer);
    static void SetLayerName(int layer, std::string name);
    // The mask of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static uint32_t Of(int layer) { return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u; }
};

}  // namespace engine
