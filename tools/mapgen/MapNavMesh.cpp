#include "MapNavMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/nav/NavMesh.h"

namespace {

// The track builder's cross-section spacing: the baked road matches the one karts drive on.
constexpr double kSectionStep = 30;

}  // namespace

std::string MapNavMesh::Path(const MapDescription& d) { return "NavMeshes/" + d.scene; }

void MapNavMesh::WriteSurface(SceneJson& scene, SceneJson::Node& mapNode, const MapDescription& d) {
    SceneJson::Node& node = scene.Object(&mapNode, "NavMesh");
    scene.Add(node, "NavMeshSurface").fields["bakedMesh"] = Path(d);
}

std::string MapNavMesh::Bake(const MapDescription& d, const MapLayout& layout, std::string& error) {
    const int count = std::max(8, static_cast<int>(std::ceil(layout.length / kSectionStep)));
    std::vector<glm::vec3> left(count), right(count);
    for (int i = 0; i < count; ++i) {
        const MapLayout::Pose a = layout.At(static_cast<double>(i) / count, -d.roadWidth / 2);
        const MapLayout::Pose b = layout.At(static_cast<double>(i) / count, d.roadWidth / 2);
        left[i] = glm::vec3(a.position);
        right[i] = glm::vec3(b.position);
    }
    engine::NavMeshSource source;
    for (int i = 0; i < count; ++i) {
        const int j = (i + 1) % count;
        // Wound so that the faces look up.
        source.AddTriangle(left[i], left[j], right[j]);
        source.AddTriangle(left[i], right[j], right[i]);
    }
    // Coarse cells keep the long, narrow road within one tile; the agents are monsters a few units wide.
    engine::NavMeshBuildSettings settings;
    settings.cellSize = 1.0f;
    settings.cellHeight = 0.25f;
    settings.agentRadius = 2.5f;
    settings.agentHeight = 6.0f;
    settings.agentMaxClimb = 1.0f;
    settings.maxEdgeLength = 24.0f;
    settings.minRegionArea = 4;
    engine::NavMesh mesh;
    if (!mesh.Build(source, settings)) {
        error = "the road gives no navigation mesh";
        return {};
    }
    return mesh.Save();
}
