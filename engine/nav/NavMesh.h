#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

// Geometry a navigation mesh is built from: triangles with an area type each. Area types 0..15 are
// walkable (area masks have bit k for type k); kNotWalkable marks obstacles, which block but carry no mesh.
struct NavMeshSource {
    static constexpr int kNotWalkable = -1;
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;  // three per triangle
    std::vector<int> areas;    // one per triangle; missing entries are area 0

    void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, int area = 0);
    // An axis-aligned box as twelve triangles.
    void AddBox(glm::vec3 center, glm::vec3 size, int area = kNotWalkable);
};

struct NavMeshBuildSettings {
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;  // degrees
    float minRegionArea = 8.0f;   // cells
    float mergeRegionArea = 20.0f;
    float maxEdgeLength = 12.0f;
    float maxEdgeError = 1.3f;
    float detailSampleDistance = 6.0f;
    float detailSampleMaxError = 1.0f;
};

// The answer of a nearest-walkable-point query.
struct NavMeshHit {
    bool hit = false;
    // The point found; every component is infinite when none was found.
    glm::vec3 position{0.0f};
    float distance = 0.0f;
    int mask = 0;  // area mask bit of the polygon found
};

// A walkable surface for agents: a single-tile Detour mesh built from triangles with Recast.
class NavMesh {
public:
    static constexpr int kMaxAreas = 16;
    static constexpr int kAllAreas = 0xffff;

    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Replaces the mesh; false (and an empty mesh) when the source holds nothing walkable.
    bool Build(const NavMeshSource& source, const NavMeshBuildSettings& settings = {});
    void Clear();
    // The built mesh as text (its Detour tile data in base64), to be stored and loaded instead of rebuilt;
    // empty without a mesh.
    std::string Save() const;
    // Replaces the mesh with one saved by Save; false (and an empty mesh) when the text is not one.
    bool Load(std::string_view text);
    bool valid() const { return navMesh_ != nullptr; }
    const NavMeshBuildSettings& settings() const { return settings_; }

    // The walkable point nearest to `source` within `maxDistance`, on an area whose bit is in `areaMask`.
    bool SamplePosition(glm::vec3 source, NavMeshHit& hit, float maxDistance, int areaMask) const;
    // Length of the shortest walkable path from `from` to `to` (both moved onto the mesh first); false when
    // either end is off the mesh or no path joins them.
    bool PathLength(glm::vec3 from, glm::vec3 to, int areaMask, float& length) const;

    dtNavMesh* detourMesh() const { return navMesh_; }
    dtNavMeshQuery* query() const { return query_; }

    // Nearest polygon within the agent-sized search box around `pos`, with the point on it.
    bool FindNearest(glm::vec3 pos, const dtQueryFilter& filter, uint64_t& ref, glm::vec3& nearest) const;
    static void MakeFilter(dtQueryFilter& filter, int areaMask);

private:
    bool Adopt(unsigned char* data, int size);

    NavMeshBuildSettings settings_;
    dtNavMesh* navMesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
};

}  // namespace engine
