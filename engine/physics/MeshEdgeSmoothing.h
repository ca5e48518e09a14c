#pragma once

class btCollisionObjectWrapper;
struct btManifoldPoint;

namespace engine {

// Bullet's hook for a new contact point, for contacts with a mesh: where a contact falls on an edge between
// two of the mesh's triangles it takes the face normal, so a kart driving over a road ribbon does not hop
// at every seam. A contact that lies clearly farther from every edge of its triangle than the mesh's edge
// distance is left as it is without asking Bullet, which would leave it as it is too.
bool SmoothMeshEdges(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int partA, int indexA,
                     const btCollisionObjectWrapper* b, int partB, int indexB);

}  // namespace engine
