/*
 * Gathers the triangles from which a surface's navigation mesh is built, in world space. Collect
 * uses the explicit source if one was set, and otherwise the solid, static colliders found through
 * its object. It appends to the given source, so indices are shifted by the vertices already there
 * and areas are kept in step with triangles. Setters store their value and mark the navigation
 * system dirty.
 */
#include "engine/nav/NavMeshSurface.h"

#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"
#include "engine/nav/NavMeshArea.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

ENGINE_COMPONENT(NavMeshSurface, 0);

void NavMeshSurface::Reflect(TypeBuilder<NavMeshSurface>& type) {
    DeclareFields(type, Field("defaultArea", &NavMeshSurface::defaultArea_),
                  Field("bakedMesh", &NavMeshSurface::bakedMesh_));
}

namespace {

// Transforms the eight corners rather than centre and size, so rotation and uneven scale carry
// over. Areas are appended without padding, so `out` must already have one for each of its
// triangles.
void AddTransformedBox(NavMeshSource& out, const Mat4& m, Vec3 center, Vec3 size, int area) {
    NavMeshSource box;
    box.AddBox(center, size, area);
    const int base = static_cast<int>(out.vertices.size());
    for (const Vec3& v : box.vertices) out.vertices.push_back(Vec3(m * glm::vec4(v, 1.0f)));
    for (int i : box.indices) out.indices.push_back(base + i);
    out.areas.insert(out.areas.end(), box.areas.begin(), box.areas.end());
}

}  // namespace

void NavMeshSurface::SetDefaultArea(int area) {
    defaultArea_ = area;
    NavigationSystem::Get().MarkDirty();
}

void NavMeshSurface::SetSettings(const NavMeshBuildSettings& settings) {
    settings_ = settings;
    NavigationSystem::Get().MarkDirty();
}

void NavMeshSurface::SetBakedMesh(std::string path) {
    bakedMesh_ = std::move(path);
    NavigationSystem::Get().MarkDirty();
}

// Once a source is set, Collect no longer looks at colliders.
void NavMeshSurface::SetSource(NavMeshSource source) {
    source_ = std::move(source);
    NavigationSystem::Get().MarkDirty();
}

void NavMeshSurface::Collect(NavMeshSource& out) const {
    const Mat4 self = transform().localToWorldMatrix();
    if (source_) {
        const int base = static_cast<int>(out.vertices.size());
        for (const Vec3& v : source_->vertices) out.vertices.push_back(Vec3(self * glm::vec4(v, 1.0f)));
        for (int i : source_->indices) out.indices.push_back(base + i);
        // The new indices are already in, so their triangles are subtracted to get the earlier
        // count. With 4 triangles before and 3 new ones, 7 - 3 = 4 areas are filled up before the
        // new ones follow.
        out.areas.resize(out.indices.size() / 3 - source_->indices.size() / 3, 0);
        for (size_t t = 0; t < source_->indices.size() / 3; ++t)
            out.areas.push_back(t < source_->areas.size() ? source_->areas[t] : defaultArea_);
        return;
    }
    std::vector<Collider*> colliders;
    gameObject().GetComponentsInChildren<Collider>(colliders);
    for (Collider* c : colliders) {
        // Triggers do not block, and a collider on a rigidbody can move away from where the mesh
        // was built.
        if (!c->enabled() || c->isTrigger() || c->attachedRigidbody()) continue;
        int area = defaultArea_;
        // The nearest enabled NavMeshArea wins, going up from the collider; a disabled one is
        // passed over.
        for (Transform* t = &c->transform(); t; t = t->parent()) {
            if (auto* a = t->gameObject().GetComponent<NavMeshArea>(); a && a->enabled()) {
                area = a->area();
                break;
            }
            // Tested after the lookup, so an area on the surface's own object counts and anything
            // above it does not.
            if (t == &transform()) break;
        }
        const Mat4 m = c->transform().localToWorldMatrix();
        if (auto* box = dynamic_cast<BoxCollider*>(c)) {
            AddTransformedBox(out, m, box->center(), box->size(), area);
        } else if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
            // A sphere is approximated by its enclosing cube: radius 0.5 gives sides of 1.
            AddTransformedBox(out, m, sphere->center(), Vec3(2 * sphere->radius()), area);
        } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(c)) {
            Vec3 size(2 * capsule->radius());
            // direction() is the index of the long axis. Radius 0.5, height 2 and direction 1 give
            // a box of 1 by 2 by 1.
            size[capsule->direction()] = capsule->height();
            AddTransformedBox(out, m, capsule->center(), size, area);
        } else if (auto* mesh = dynamic_cast<MeshCollider*>(c); mesh && mesh->sharedMesh()) {
            const Mesh& data = *mesh->sharedMesh();
            const int base = static_cast<int>(out.vertices.size());
            for (const Vertex& v : data.vertices()) out.vertices.push_back(Vec3(m * glm::vec4(v.position, 1.0f)));
            out.areas.resize(out.indices.size() / 3, 0);
            // Adding to i instead of subtracting from the unsigned size keeps an empty list from
            // wrapping round. Leftover indices are ignored: 7 indices make 2 triangles.
            for (size_t i = 0; i + 2 < data.indices().size(); i += 3) {
                out.indices.insert(out.indices.end(), {base + static_cast<int>(data.indices()[i]),
                                                       base + static_cast<int>(data.indices()[i + 1]),
                                                       base + static_cast<int>(data.indices()[i + 2])});
                out.areas.push_back(area);
            }
        }
    }
}

void NavMeshSurface::OnEnable() { NavigationSystem::Get().Register(*this); }

void NavMeshSurface::OnDisable() { NavigationSystem::Get().Unregister(*this); }

}  // namespace engine
