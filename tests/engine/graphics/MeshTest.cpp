/*
 * Checks that a mesh can drop its vertex and index data and get it back from a source function
 * when it is next read. The counter in MadeAgain shows exactly when the source runs, so the
 * numbers expected below build on each other and the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/Mesh.h"
#include "engine/render/Primitives.h"

namespace engine {
namespace {

// A box whose source makes it again, counting how often it is asked.
struct MadeAgain {
    Mesh mesh;
    int made = 0;
    MadeAgain() {
        const Mesh box = Primitives::Box();
        mesh.SetData(box.vertices(), box.indices());
        // The function keeps a pointer to this object, so a MadeAgain must stay where it was built
        // and not be copied or moved.
        mesh.SetSource([this](std::vector<Vertex>& v, std::vector<uint32_t>& i) {
            const Mesh again = Primitives::Box();
            v = again.vertices();
            i = again.indices();
            ++made;
        });
    }
};

// Compares indices, positions and normals exactly. Colours are left out, so a mesh that differs
// only in colour counts as the same.
bool SameData(const Mesh& a, const Mesh& b) {
    if (a.vertices().size() != b.vertices().size() || a.indices() != b.indices()) return false;
    for (size_t k = 0; k < a.vertices().size(); ++k)
        if (a.vertices()[k].position != b.vertices()[k].position || a.vertices()[k].normal != b.vertices()[k].normal)
            return false;
    return true;
}

TEST(MeshTest, DataLetGoIsMadeAgainWhenReadAndOnlyWhenASourceCanMakeIt) {
    const Mesh box = Primitives::Box();

    Mesh plain = Primitives::Box();
    plain.ReleaseData();
    EXPECT_TRUE(plain.dataHeld()) << "nothing could make it again";
    EXPECT_TRUE(SameData(plain, box));

    MadeAgain m;
    const uint64_t revision = m.mesh.revision();
    m.mesh.ReleaseData();
    EXPECT_FALSE(m.mesh.dataHeld());
    EXPECT_EQ(m.mesh.indexCount(), box.indices().size()) << "counts and bounds stay without the data";
    // A box has six faces of two triangles each.
    EXPECT_EQ(m.mesh.triangleCount(), 12u);
    EXPECT_EQ(m.mesh.boundsMax(), box.boundsMax());
    // Asking for counts and bounds has not run the source. The comparison that follows reads the
    // vertices, and that does.
    EXPECT_EQ(m.made, 0);
    EXPECT_TRUE(SameData(m.mesh, box)) << "read, it is made again";
    EXPECT_EQ(m.made, 1);
    EXPECT_TRUE(m.mesh.dataHeld());
    EXPECT_EQ(m.mesh.revision(), revision) << "the same data: nothing to upload again";

    // A copy holds its own data; the original lets go again.
    m.mesh.ReleaseData();
    // Copying reads the data that was just released, so the source runs a second time.
    const Mesh copy = m.mesh;
    EXPECT_EQ(m.made, 2);
    copy.ReleaseData();
    // The copy did not take over the source, so its data could not be made again and is kept.
    EXPECT_TRUE(copy.dataHeld());

    // Changed in place, the data is no longer what the source makes: it is kept.
    m.mesh.ReleaseData();
    // Colouring needs the vertices, so the released data is made a third time before it is
    // changed.
    m.mesh.SetColor(glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(m.made, 3);
    m.mesh.ReleaseData();
    EXPECT_TRUE(m.mesh.dataHeld());
    EXPECT_EQ(m.mesh.vertices()[0].color, glm::vec4(1, 0, 0, 1));
}

}  // namespace
}  // namespace engine
