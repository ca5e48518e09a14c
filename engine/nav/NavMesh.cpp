/*
 * Turns triangles into a walkable surface and answers nearest-point and path-length questions on
 * it. Build rasterizes the source with Recast and packs the resulting polygons into one Detour
 * tile; Load decodes such a tile from text that Save wrote. Both first empty the object and end in
 * Adopt, which creates the Detour mesh and its query object, so a failure on either route leaves
 * no mesh. Queries go through a filter made by MakeFilter and return false while there is no query
 * object. An area type k is held as area k + 1 and as flag bit k, and the conversions between them
 * must agree.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Recast's area 0 is "nothing walkable", so area type k is stored as k + 1.
unsigned char RecastArea(int area) {
    // The shift keeps type 0 apart from "nothing walkable": type 0 gives 1 and type 15 gives 16,
    // while -1 and 16 are out of range and give 0.
    return area < 0 || area >= NavMesh::kMaxAreas ? RC_NULL_AREA : static_cast<unsigned char>(area + 1);
}

// Owns the intermediate Recast results of one build. Build has many early returns, and the
// destructor frees whatever had been allocated by then; the members not reached are still null,
// which the free functions accept.
struct RecastScratch {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    ~RecastScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

// Sizes both the polygon corridor and the corner buffer in PathLength, which live on the stack.
constexpr int kMaxPathPolys = 256;
// Size of the query's search node pool, allocated once in Adopt and shared by its searches.
constexpr int kMaxNodes = 2048;

}  // namespace

void NavMeshSource::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, int area) {
    const int base = static_cast<int>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    // Pads the areas of triangles that were added without one, so that the new entry lands at its
    // own triangle's index. With two triangles and no areas, this makes {0, 0} and the push below
    // fills index 2.
    areas.resize(indices.size() / 3, 0);
    indices.insert(indices.end(), {base, base + 1, base + 2});
    areas.push_back(area);
}

void NavMeshSource::AddBox(glm::vec3 center, glm::vec3 size, int area) {
    const glm::vec3 h = size * 0.5f;
    const int base = static_cast<int>(vertices.size());
    // The bits of i choose the corner: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 (binary
    // 101) is +x, -y, +z; kFaces relies on this numbering.
    for (int i = 0; i < 8; ++i)
        vertices.push_back(center + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
    // Faces wound so that their normals point out of the box (y up for the top).
    static constexpr int kFaces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    areas.resize(indices.size() / 3, 0);
    for (const auto& f : kFaces) {
        // Both halves of the quad start at f[0] and run the same way round, so they share the
        // face's outward normal. Build needs that, since it tells floors from undersides by the
        // normal.
        indices.insert(indices.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
        areas.push_back(area);
        areas.push_back(area);
    }
}

NavMesh::NavMesh() = default;

NavMesh::~NavMesh() { Clear(); }

// The query goes first because it refers to the mesh. Pointers taken earlier from detourMesh() or
// query() are dead afterwards. The settings stay as they were.
void NavMesh::Clear() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(navMesh_);
    query_ = nullptr;
    navMesh_ = nullptr;
}

// Each Recast stage feeds the next: height spans, compact field, regions, contours, polygons,
// detail heights. Source indices are used unchecked, so each must lie within the vertices. The
// settings are stored before anything can fail, so settings() reports the last attempt even when
// it gave no mesh.
bool NavMesh::Build(const NavMeshSource& source, const NavMeshBuildSettings& settings) {
    Clear();
    settings_ = settings;
    const int nv = static_cast<int>(source.vertices.size());
    const int nt = static_cast<int>(source.indices.size() / 3);
    // Must come before the address of vertices[0] is taken below.
    if (nv == 0 || nt == 0) return false;

    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    // Recast wants these in whole cells. Height and radius round up and climb rounds down, so that
    // rounding never admits an agent where it would not fit or could not step. With the defaults,
    // height 2.0 / 0.1 gives 20, climb 0.4 / 0.1 gives 4 and radius 0.5 / 0.2 = 2.5 gives 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(settings.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = settings.maxEdgeError;
    cfg.minRegionArea = static_cast<int>(settings.minRegionArea);
    cfg.mergeRegionArea = static_cast<int>(settings.mergeRegionArea);
    cfg.maxVertsPerPoly = 6;
    // A distance under 0.9 cells becomes 0, which turns Recast's interior height sampling off; the
    // default of 6 cells becomes 6 * 0.2 = 1.2 world units.
    cfg.detailSampleDist = settings.detailSampleDistance < 0.9f ? 0 : cfg.cs * settings.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * settings.detailSampleMaxError;

    const float* verts = &source.vertices[0].x;
    rcCalcBounds(verts, nv, cfg.bmin, cfg.bmax);
    // Room above the highest floor for the agent's height.
    cfg.bmax[1] += settings.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    // Per-triangle areas: the given type, unless the triangle is too steep to walk on.
    std::vector<unsigned char> areas(nt);
    // A slope limit becomes a lower bound on the normal's y: 45 degrees gives about 0.707, so a 30
    // degree ramp (0.866) passes and a 60 degree one (0.5) does not.
    const float slopeCos = std::cos(settings.agentMaxSlope * 3.14159265358979f / 180.0f);
    for (int i = 0; i < nt; ++i) {
        const int area = i < static_cast<int>(source.areas.size()) ? source.areas[i] : 0;
        const glm::vec3 a = source.vertices[source.indices[3 * i]];
        const glm::vec3 b = source.vertices[source.indices[3 * i + 1]];
        const glm::vec3 c = source.vertices[source.indices[3 * i + 2]];
        const glm::vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        // A triangle without area has no normal, and the length test keeps it from dividing by
        // zero. Undersides have a negative y and fail too, so a floor must be wound to face up.
        // Rejected triangles are still rasterized and can block.
        const bool flatEnough = len > 0 && n.y / len > slopeCos;
        areas[i] = flatEnough ? RecastArea(area) : RC_NULL_AREA;
    }

    // False turns off Recast's logging and timers.
    rcContext ctx(false);
    RecastScratch s;
    s.solid = rcAllocHeightfield();
    if (!s.solid || !rcCreateHeightfield(&ctx, *s.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return false;
    if (!rcRasterizeTriangles(&ctx, verts, nv, source.indices.data(), areas.data(), nt, *s.solid, cfg.walkableClimb))
        return false;
    // The first filter can only add walkable spans, such as a kerb within climbing height of the
    // floor; the next two only take them away, at ledges and under low ceilings. Running it first
    // lets them judge the spans it added.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *s.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *s.solid);

    s.chf = rcAllocCompactHeightfield();
    if (!s.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.solid, *s.chf))
        return false;
    // Pulls the walkable area back from walls and edges by the agent's radius, so that an agent
    // can later be treated as a point on the mesh. It has to precede the regions, which are grown
    // from what remains.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *s.chf)) return false;
    // The region builder reads these distances, so they have to be in place before it runs.
    if (!rcBuildDistanceField(&ctx, *s.chf)) return false;
    if (!rcBuildRegions(&ctx, *s.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return false;

    s.cset = rcAllocContourSet();
    if (!s.cset || !rcBuildContours(&ctx, *s.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *s.cset)) return false;
    s.pmesh = rcAllocPolyMesh();
    if (!s.pmesh || !rcBuildPolyMesh(&ctx, *s.cset, cfg.maxVertsPerPoly, *s.pmesh)) return false;
    s.dmesh = rcAllocPolyMeshDetail();
    if (!s.dmesh || !rcBuildPolyMeshDetail(&ctx, *s.pmesh, *s.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *s.dmesh))
        return false;
    // Every stage can succeed and still find nothing to walk on, for example when all triangles
    // are obstacles or too steep.
    if (s.pmesh->npolys == 0) return false;

    // Each polygon carries its area type as a flag bit, which the area masks of queries select.
    for (int i = 0; i < s.pmesh->npolys; ++i) {
        const unsigned char area = s.pmesh->areas[i];
        // Undoes the + 1 of RecastArea: area 1 becomes bit 0 and area 16 becomes bit 15, the
        // highest that 16 flag bits hold.
        s.pmesh->flags[i] = area == RC_NULL_AREA ? 0 : static_cast<unsigned short>(1u << (area - 1));
    }

    dtNavMeshCreateParams params{};
    params.verts = s.pmesh->verts;
    params.vertCount = s.pmesh->nverts;
    params.polys = s.pmesh->polys;
    params.polyAreas = s.pmesh->areas;
    params.polyFlags = s.pmesh->flags;
    params.polyCount = s.pmesh->npolys;
    params.nvp = s.pmesh->nvp;
    params.detailMeshes = s.dmesh->meshes;
    params.detailVerts = s.dmesh->verts;
    params.detailVertsCount = s.dmesh->nverts;
    params.detailTris = s.dmesh->tris;
    params.detailTriCount = s.dmesh->ntris;
    // World units here, unlike the cell counts in cfg. Detour stores them in the tile header, from
    // which Load restores them.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    std::memcpy(params.bmin, s.pmesh->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, s.pmesh->bmax, sizeof(params.bmax));
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return false;
    return Adopt(data, dataSize);
}

// Takes ownership of `data`, which must come from Detour's allocator because DT_TILE_FREE_DATA
// makes the mesh release it. Callers clear first, as the old pointers are overwritten here.
bool NavMesh::Adopt(unsigned char* data, int dataSize) {
    navMesh_ = dtAllocNavMesh();
    if (!navMesh_ || dtStatusFailed(navMesh_->init(data, dataSize, DT_TILE_FREE_DATA))) {
        // A tile that was not added is not owned by the mesh.
        dtFreeNavMesh(navMesh_);
        navMesh_ = nullptr;
        dtFree(data);
        Log::Error("[Nav] navigation mesh could not be created");
        return false;
    }
    query_ = dtAllocNavMeshQuery();
    if (!query_ || dtStatusFailed(query_->init(navMesh_, kMaxNodes))) {
        // The tile belongs to the mesh by now, so clearing frees `data` as well; freeing it here
        // too would be a double free.
        Clear();
        return false;
    }
    return true;
}

namespace {

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kBase64: 'b' gives 27, and kBase64[27] is 'b'. Padding gives -1 like any foreign
// character, so Load skips it before asking.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string NavMesh::Save() const {
    if (!navMesh_) return {};
    const dtNavMesh& mesh = *navMesh_;
    // The mesh has a single tile, so tile 0 is all of it.
    const dtMeshTile* tile = mesh.getTile(0);
    if (!tile || !tile->data) return {};
    const unsigned char* d = tile->data;
    const int n = tile->dataSize;
    std::string out;
    out.reserve(static_cast<size_t>(n + 2) / 3 * 4);
    for (int i = 0; i < n; i += 3) {
        // Three bytes make 24 bits, read back as four 6-bit digits; missing bytes count as 0 and
        // their digits become '='. Bytes 1 and 2 give 0x010200, whose digits 0, 16 and 8 are
        // written "AQI=".
        const unsigned v = (d[i] << 16) | (i + 1 < n ? d[i + 1] << 8 : 0) | (i + 2 < n ? d[i + 2] : 0);
        out += kBase64[(v >> 18) & 63];
        out += kBase64[(v >> 12) & 63];
        out += i + 1 < n ? kBase64[(v >> 6) & 63] : '=';
        out += i + 2 < n ? kBase64[v & 63] : '=';
    }
    return out;
}

bool NavMesh::Load(std::string_view text) {
    Clear();
    std::vector<unsigned char> bytes;
    bytes.reserve(text.size() / 4 * 3);
    unsigned v = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=' || c == '\n' || c == '\r' || c == ' ') continue;
        const int x = Base64Value(c);
        if (x < 0) return false;
        // Old bits are never cleared: they fall off the top of the unsigned value, and only the
        // lowest `bits` bits are still unread. For "AQI=", the digits 0 and 16 yield byte 1 with 4
        // bits left, then 8 yields byte 2; the last 2 bits are filler and are dropped.
        v = (v << 6) | static_cast<unsigned>(x);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<unsigned char>((v >> bits) & 0xff));
        }
    }
    if (bytes.size() < sizeof(dtMeshHeader)) return false;
    dtMeshHeader header;
    std::memcpy(&header, bytes.data(), sizeof header);
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION) return false;
    // The tile records only these three settings, and the others return to their defaults,
    // whatever the mesh was built with. FindNearest sizes its search box from the radius and
    // height.
    settings_ = NavMeshBuildSettings{};
    settings_.agentHeight = header.walkableHeight;
    settings_.agentRadius = header.walkableRadius;
    settings_.agentMaxClimb = header.walkableClimb;
    // Copied into Detour's own allocation, since the mesh will free it with dtFree and the vector
    // keeps its own memory.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(bytes.size()), DT_ALLOC_PERM));
    if (!data) return false;
    std::memcpy(data, bytes.data(), bytes.size());
    return Adopt(data, static_cast<int>(bytes.size()));
}

void NavMesh::MakeFilter(dtQueryFilter& filter, int areaMask) {
    // A polygon passes when its flag bit is in the mask, so a mask of 5 admits types 0 and 2 and a
    // mask of 0 admits nothing.
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & kAllAreas));
    filter.setExcludeFlags(0);
}

// The extents are half sizes: by default the box reaches 1 unit sideways and 2 up and down. `ref`
// and `nearest` are written only on success. The reference is 64 bits wide so that it holds either
// size of dtPolyRef.
bool NavMesh::FindNearest(glm::vec3 pos, const dtQueryFilter& filter, uint64_t& ref, glm::vec3& nearest) const {
    if (!query_) return false;
    const float ext[3] = {settings_.agentRadius * 2, settings_.agentHeight, settings_.agentRadius * 2};
    dtPolyRef r = 0;
    float p[3];
    // Detour reports success with a zero reference when the box holds no matching polygon, so both
    // are tested.
    if (dtStatusFailed(query_->findNearestPoly(&pos.x, ext, &filter, &r, p)) || r == 0) return false;
    ref = r;
    nearest = glm::vec3(p[0], p[1], p[2]);
    return true;
}

bool NavMesh::SamplePosition(glm::vec3 source, NavMeshHit& hit, float maxDistance, int areaMask) const {
    hit = NavMeshHit{};
    hit.position = glm::vec3(std::numeric_limits<float>::infinity());
    hit.distance = std::numeric_limits<float>::infinity();
    // The negated comparison also turns away a NaN distance, and one infinite or NaN coordinate
    // makes the whole sum non-finite.
    if (!query_ || !(maxDistance > 0) || !std::isfinite(source.x + source.y + source.z)) return false;
    dtQueryFilter filter;
    MakeFilter(filter, areaMask);
    const float ext[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float p[3];
    if (dtStatusFailed(query_->findNearestPoly(&source.x, ext, &filter, &ref, p)) || ref == 0) return false;
    const glm::vec3 point(p[0], p[1], p[2]);
    const float distance = glm::length(point - source);
    // The search box reaches further than the distance in its corners.
    if (distance > maxDistance) return false;
    unsigned char area = 0;
    navMesh_->getPolyArea(ref, &area);
    hit.hit = true;
    hit.position = point;
    hit.distance = distance;
    // Back from stored area to mask bit: area 3 is type 2, so the mask is 4.
    hit.mask = area == 0 ? 0 : 1 << (area - 1);
    return true;
}

// Detour first finds the corridor of polygons, then pulls a straight line through it, and the
// corner distances are summed. `length` is written only on success.
bool NavMesh::PathLength(glm::vec3 from, glm::vec3 to, int areaMask, float& length) const {
    if (!query_) return false;
    dtQueryFilter filter;
    MakeFilter(filter, areaMask);
    uint64_t startRef = 0, endRef = 0;
    glm::vec3 start, end;
    if (!FindNearest(from, filter, startRef, start) || !FindNearest(to, filter, endRef, end)) return false;
    dtPolyRef path[kMaxPathPolys];
    int npath = 0;
    if (dtStatusFailed(query_->findPath(static_cast<dtPolyRef>(startRef), static_cast<dtPolyRef>(endRef), &start.x,
                                        &end.x, &filter, path, &npath, kMaxPathPolys)) ||
        npath == 0)
        return false;
    float straight[kMaxPathPolys * 3];
    int ncorners = 0;
    float endPos[3] = {end.x, end.y, end.z};
    if (path[npath - 1] != static_cast<dtPolyRef>(endRef)) {
        // Partial path: it ends at the reachable point nearest the target.
        query_->closestPointOnPoly(path[npath - 1], &end.x, endPos, nullptr);
    }
    if (dtStatusFailed(query_->findStraightPath(&start.x, endPos, path, npath, straight, nullptr, nullptr, &ncorners,
                                                kMaxPathPolys)))
        return false;
    float sum = 0;
    glm::vec3 prev = start;
    for (int i = 0; i < ncorners; ++i) {
        const glm::vec3 c(straight[3 * i], straight[3 * i + 1], straight[3 * i + 2]);
        // The first corner is the start itself and adds 0. Corners (0,0,0), (3,0,0) and (3,0,4)
        // give 0 + 3 + 4 = 7. Rises and dips between two corners are not counted.
        sum += glm::length(c - prev);
        prev = c;
    }
    length = sum;
    return true;
}

}  // namespace engine
