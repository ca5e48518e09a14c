#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};  // multiplied with the material colour
};

// Triangle mesh data on the CPU; the renderer uploads it when first drawn and again after each change.
// Winding: for a triangle (a, b, c), cross(b - a, c - a) points out of the front face.
// A mesh whose data can be made again (SetSource) lets it go once the renderer holds a copy, and makes it
// again when it is read.
class Mesh {
public:
    // Makes the mesh's data again, exactly as it was given to SetData.
    using Source = std::function<void(std::vector<Vertex>& vertices, std::vector<uint32_t>& indices)>;

    Mesh();
    Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices, std::string name = {});
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    ~Mesh();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::vector<Vertex>& vertices() const {
        Restore();
        return vertices_;
    }
    const std::vector<uint32_t>& indices() const {
        Restore();
        return indices_;
    }
    size_t indexCount() const { return indexCount_; }
    void SetData(std::vector<Vertex> vertices, std::vector<uint32_t> indices);
    // What makes the data given to SetData again; a change of the data (SetData, SetColor, ...) drops it.
    void SetSource(Source source) { source_ = std::move(source); }
    // Lets the data go when a source can make it again (the renderer calls this once it holds a copy).
    void ReleaseData() const;
    bool dataHeld() const { return !released_; }
    // Smooth normals from the triangles (area-weighted).
    void RecalculateNormals();
    void SetColor(const glm::vec4& color);

    size_t triangleCount() const { return indexCount_ / 3; }
    glm::vec3 boundsMin() const { return boundsMin_; }
    glm::vec3 boundsMax() const { return boundsMax_; }

    // Identity of this mesh's data for the renderer's buffer cache: a unique id and a revision that moves on
    // at every change.
    uint64_t id() const { return id_; }
    uint64_t revision() const { return revision_; }
    // Ids of meshes destroyed since the last call, so the renderer can free their buffers. Only kept while
    // tracking is on (a GPU renderer exists), so headless runs keep no list.
    static void TakeReleasedIds(std::vector<uint64_t>& out);
    static void SetReleaseTracking(bool track);

private:
    void Changed();
    void Restore() const;
    // Before the data is changed in place: it is held, and no source describes it any more.
    void Modify();

    std::string name_;
    // Let go and made again by the source while the mesh reads as unchanged.
    mutable std::vector<Vertex> vertices_;
    mutable std::vector<uint32_t> indices_;
    mutable bool released_ = false;
    Source source_;
    size_t indexCount_ = 0;
    glm::vec3 boundsMin_{0.0f};
    glm::vec3 boundsMax_{0.0f};
    uint64_t id_ = 0;
    uint64_t revision_ = 0;
};

}  // namespace engine
