/*
 * Checks scenery on two levels. The first test builds models in memory and compares a merged mesh
 * with vertex positions worked out from the placements. The second reads the map scene files as
 * plain JSON, without loading a scene, and measures how far each placement lies from the track's
 * centre line.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/AssetsDirectory.h"
#include "engine/data/Json.h"
#include "game/Map/Scenery.h"
#include "game/Map/SceneryModels.h"

namespace {

const char* const kModels[] = {"Tree", "Bush", "Pine", "SnowPine", "Rock", "Spire", "IceBlock",
                               "Crane", "Crate", "Dune", "Cactus", "Buoy"};

TEST(SceneryTest, EveryModelBuildsAndPlacementsMergeIntoOneMesh) {
    for (const char* name : kModels) {
        engine::Mesh mesh;
        ASSERT_TRUE(SceneryModels::Build(name, 1, mesh)) << name;
        EXPECT_GT(mesh.triangleCount(), 0u) << name;
    }
    // A name the builder does not know is refused with false, and Scenery::Build passes the
    // refusal on at the end of this test.
    engine::Mesh none;
    EXPECT_FALSE(SceneryModels::Build("Lighthouse", 0, none));

    engine::Mesh one;
    ASSERT_TRUE(SceneryModels::Build("Rock", 2, one));
    Scenery scenery;
    scenery.model = "Rock";
    // Each placement holds a position, a turn in degrees, a scale and the number given to
    // SceneryModels::Build. Both use 2, as `one` does, so their vertices can be compared with it.
    scenery.placements = {{{100, 0, 0}, 0, 1, 2}, {{-100, 5, 0}, 90, 2, 2}};
    ASSERT_TRUE(scenery.Build());
    ASSERT_EQ(scenery.mesh().vertices().size(), 2 * one.vertices().size());
    const size_t n = one.vertices().size();
    EXPECT_EQ(scenery.mesh().vertices()[0].position, one.vertices()[0].position + glm::vec3(100, 0, 0));
    // Turned a quarter right and doubled: +Z of the model points along +X.
    const glm::vec3 p = one.vertices()[0].position;
    // Copies follow each other in placement order, so index n is the second one's first vertex. A
    // model point (1, 0, 3) would land at (-94, 5, -2).
    const glm::vec3 q = scenery.mesh().vertices()[n].position;
    EXPECT_NEAR(q.x, -100 + 2 * p.z, 1e-3f);
    EXPECT_NEAR(q.y, 5 + 2 * p.y, 1e-3f);
    EXPECT_NEAR(q.z, -2 * p.x, 1e-3f);
    EXPECT_EQ(scenery.mesh().indices().size(), 2 * one.indices().size());
    // Let go once drawn, the mesh merges back the same data.
    const engine::Mesh merged = scenery.mesh();
    // The copy above was taken first, because after this the vertices have to be merged again on
    // the next access.
    scenery.mesh().ReleaseData();
    EXPECT_FALSE(scenery.mesh().dataHeld());
    ASSERT_EQ(scenery.mesh().vertices().size(), merged.vertices().size());
    for (size_t k = 0; k < merged.vertices().size(); ++k)
        EXPECT_EQ(scenery.mesh().vertices()[k].position, merged.vertices()[k].position) << k;
    EXPECT_EQ(scenery.mesh().indices(), merged.indices());

    scenery.model = "Lighthouse";
    EXPECT_FALSE(scenery.Build());
}

// Distance in the ground plane from p to the closed line through `points`.
double DistanceToLine(glm::dvec2 p, const std::vector<glm::dvec2>& points) {
    double best = 1e18;
    for (size_t i = 0; i < points.size(); ++i) {
        // The modulo joins the last point back to the first, which closes the line.
        const glm::dvec2 a = points[i], b = points[(i + 1) % points.size()];
        // Clamping keeps the nearest point on the segment: with a (0, 0), b (10, 0) and p (13, 4),
        // t is 1.3, cut to 1, and the distance is 5. The 1e-9 avoids a division by zero when two
        // neighbouring points coincide.
        const double t = glm::clamp(glm::dot(p - a, b - a) / glm::max(glm::dot(b - a, b - a), 1e-9), 0.0, 1.0);
        best = std::min(best, glm::distance(p, a + (b - a) * t));
    }
    return best;
}

// Gathers matching components from the whole object tree, parents before children. The pointers
// lead into the JSON document, so it must outlive them and stay unchanged.
void Find(const engine::Json& objects, const std::string& type, std::vector<const engine::Json*>& out) {
    for (const engine::Json& object : objects) {
        if (const auto it = object.find("components"); it != object.end())
            for (const engine::Json& component : *it)
                if (component.value("type", "") == type) out.push_back(&component);
        if (const auto it = object.find("children"); it != object.end()) Find(*it, type, out);
    }
}

// Scenery stands beside the road, never on it, on every map of the build.
TEST(SceneryTest, EveryMapsSceneryStandsClearOfTheRoad) {
    for (const char* map : {"Meadow", "Canyon", "Glacier", "Harbor", "Forest", "Dunes"}) {
        std::ifstream in(engine::AssetsDirectory::Scenes() / "Maps" / (std::string(map) + ".scene.json"));
        std::stringstream text;
        text << in.rdbuf();
        engine::Json scene;
        ASSERT_TRUE(engine::ParseJson(text.str(), scene)) << map;
        std::vector<const engine::Json*> lines, builders, sceneries;
        Find(scene["objects"], "SplineContainer", lines);
        Find(scene["objects"], "TrackBuilder", builders);
        Find(scene["objects"], "Scenery", sceneries);
        // Exactly one line and one builder, as element 0 of each is read below.
        ASSERT_EQ(lines.size(), 1u) << map;
        ASSERT_EQ(builders.size(), 1u) << map;
        EXPECT_FALSE(sceneries.empty()) << map;
        std::vector<glm::dvec2> centre;
        // Takes x and z and drops the height, since the distance is measured in the ground plane.
        for (const engine::Json& p : (*lines[0])["fields"]["points"]) centre.emplace_back(p[0].get<double>(), p[2].get<double>());
        const double halfRoad = (*builders[0])["fields"]["roadWidth"].get<double>() / 2;
        for (const engine::Json* s : sceneries)
            for (const engine::Json& placement : (*s)["fields"]["placements"]) {
                const engine::Json& at = placement["position"];
                // Measured from the placement's position, not the model's edge, hence the 10 units
                // beyond the road: a road 20 wide needs more than 20 from its centre.
                EXPECT_GT(DistanceToLine({at[0].get<double>(), at[2].get<double>()}, centre), halfRoad + 10)
                    << map << ": a " << (*s)["fields"]["model"].get<std::string>() << " on the road";
            }
    }
}

}  // namespace
