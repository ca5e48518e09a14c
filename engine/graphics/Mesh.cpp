/*
 * Keeps a mesh's vertices, indices and bounds, and tells the renderer of changes through an id and
 * a revision. Data that has a source can be dropped by ReleaseData and is rebuilt by Restore on
 * the next read, with no new revision because the content is the same. Edits in place go through
 * Modify first. Destroyed meshes leave their ids in a shared list while tracking is on.
 */
#include "engine/graphics/Mesh.h"

#include <glm/geometric.hpp>

namespace engine {
namespace {

// Ids start at 1 and are not reused, so a buffer kept for a destroyed mesh is not mistaken for a
// new one's.
uint64_t NextId() {
    static uint64_t next = 0;
    return ++next;
}

// Never destroyed: meshes held by objects may be freed after other statics at exit.
std::vector<uint64_t>& Released() {
    static auto* released = new std::vector<uint64_t>();
    return *released;
}

bool& Tracking() {
    static bool tracking = false;
    return tracking;
}

}  // namespace

Mesh::Mesh() : id_(NextId()) {}

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices, std::string name)
    : name_(std::move(name)), id_(NextId()) {
    SetData(std::move(vertices), std::move(indices));
}

// A copy holds its own data (a source may point into the original's owner).
Mesh::Mesh(const Mesh& other)
    : name_(other.name_),
      vertices_(other.vertices()),
      indices_(other.indices()),
      indexCount_(other.indexCount_),
      boundsMin_(other.boundsMin_),
      boundsMax_(other.boundsMax_),
      id_(NextId()) {}

// The mesh keeps its own id and moves its revision on, so the renderer uploads again; the copy
// constructor takes a new id instead.
Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    name_ = other.name_;
    vertices_ = other.vertices();
    indices_ = other.indices();
    released_ = false;
    source_ = nullptr;
    indexCount_ = other.indexCount_;
    boundsMin_ = other.boundsMin_;
    boundsMax_ = other.boundsMax_;
    ++revision_;
    return *this;
}

Mesh::~Mesh() {
    if (Tracking()) Released().push_back(id_);
}

void Mesh::SetReleaseTracking(bool track) {
    Tracking() = track;
    if (!track) Released().clear();
}

void Mesh::TakeReleasedIds(std::vector<uint64_t>& out) {
    out.insert(out.end(), Released().begin(), Released().end());
    Released().clear();
}

void Mesh::SetData(std::vector<Vertex> vertices, std::vector<uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    released_ = false;
    // The old source describes the old data, so a new one must be set after this call.
    source_ = nullptr;
    Changed();
}

// Without a source the data could not be made again, so it stays. References taken earlier from
// vertices() or indices() no longer hold the data afterwards.
void Mesh::ReleaseData() const {
    if (!source_ || released_) return;
    // Swapped out, so the memory goes back.
    std::vector<Vertex>().swap(vertices_);
    std::vector<uint32_t>().swap(indices_);
    released_ = true;
}

void Mesh::Restore() const {
    if (!released_) return;
    source_(vertices_, indices_);
    released_ = false;
}

void Mesh::Modify() {
    // Must come first, as it calls the source that the next line drops.
    Restore();
    source_ = nullptr;
}

void Mesh::SetColor(const glm::vec4& color) {
    Modify();
    for (Vertex& v : vertices_) v.color = color;
    ++revision_;
}

void Mesh::RecalculateNormals() {
    Modify();
    for (Vertex& v : vertices_) v.normal = glm::vec3(0.0f);
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        Vertex& a = vertices_[indices_[i]];
        Vertex& b = vertices_[indices_[i + 1]];
        Vertex& c = vertices_[indices_[i + 2]];
        // Left unnormalised, its length is twice the triangle's area, so large triangles weigh
        // more: legs of 1 and 1 add length 1, legs of 2 and 2 add 4.
        const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        a.normal += n;
        b.normal += n;
        c.normal += n;
    }
    for (Vertex& v : vertices_) {
        const float length = glm::length(v.normal);
        // A vertex in no triangle, or only in flat ones, sums to zero and gets an upward normal
        // instead of a division by zero.
        v.normal = length > 0.0f ? v.normal / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    ++revision_;
}

void Mesh::Changed() {
    indexCount_ = indices_.size();
    if (vertices_.empty()) {
        boundsMin_ = boundsMax_ = glm::vec3(0.0f);
    } else {
        // Starting from a vertex rather than zero keeps the origin out of the box when the mesh
        // lies away from it.
        boundsMin_ = boundsMax_ = vertices_.front().position;
        for (const Vertex& v : vertices_) {
            boundsMin_ = glm::min(boundsMin_, v.position);
            boundsMax_ = glm::max(boundsMax_, v.position);
        }
    }
    ++revision_;
}

}  // namespace engine
