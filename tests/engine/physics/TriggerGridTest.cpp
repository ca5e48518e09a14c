#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

#include "engine/physics/TriggerGrid.h"

using namespace engine;

namespace {

using Box = TriggerGrid::Box;

bool AnyMeetsOneByOne(const std::vector<Box>& boxes, const glm::vec3& lo, const glm::vec3& hi) {
    for (const Box& b : boxes)
        if (b.lo.x <= hi.x && b.hi.x >= lo.x && b.lo.y <= hi.y && b.hi.y >= lo.y && b.lo.z <= hi.z && b.hi.z >= lo.z)
            return true;
    return false;
}

// Checkpoint-sized boxes along a long track, a kill zone under all of it and a tall start gate.
std::vector<Box> Track(std::mt19937& rng) {
    std::uniform_real_distribution<float> along(-300.0f, 1500.0f), size(5.0f, 60.0f);
    std::vector<Box> boxes;
    for (int i = 0; i < 40; ++i) {
        const glm::vec3 lo(along(rng), -20.0f, along(rng));
        boxes.push_back({lo, lo + glm::vec3(size(rng), 12.0f, size(rng))});
    }
    boxes.push_back({{-250, -26, -1224}, {1517, -14, 1311}});
    boxes.push_back({{-22, 5, 44}, {22, 125, 48}});
    return boxes;
}

}  // namespace

// The grid answers exactly as testing every box: for boxes of all sizes, flat or at one point, not finite
// or inside out, and for asked boxes anywhere, touching a box's face exactly, inside out or not finite.
TEST(TriggerGrid, AnswersAsTestingEveryBox) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    std::mt19937 rng(11);
    struct Case {
        const char* name;
        std::vector<Box> boxes;
    };
    const std::vector<Case> cases = {
        {"track", Track(rng)},
        {"one point", {{{3, 0, 3}, {3, 0, 3}}, {{3, 0, 3}, {3, 0, 3}}}},
        {"flat in z", {{{0, 0, 5}, {100, 1, 5}}, {{40, 0, 5}, {41, 1, 5}}}},
        {"odd ones",
         {{{0, 0, 0}, {10, 10, 10}},
          {{20, 0, 20}, {nan, 1, 21}},
          {{-inf, 0, 30}, {inf, 1, 31}},
          {{50, 0, 50}, {45, 1, 55}},
          {{60, 5, 60}, {61, 4, 61}},
          {{1e30f, 0, 0}, {1e30f, 1, 1}}}},
        {"at the ends of the floats", {{{-3e38f, 0, -3e38f}, {-3e38f, 1, -3e38f}}, {{3e38f, 0, 3e38f}, {3e38f, 1, 3e38f}}, {{0, 0, 0}, {1, 1, 1}}}},
        {"none", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TriggerGrid grid;
        grid.Build(c.boxes);
        std::uniform_real_distribution<float> where(-400.0f, 1600.0f), size(0.0f, 8.0f), height(-30.0f, 30.0f);
        std::vector<std::pair<glm::vec3, glm::vec3>> asked;
        for (int i = 0; i < 4000; ++i) {
            const glm::vec3 lo(where(rng), height(rng), where(rng));
            asked.push_back({lo, lo + glm::vec3(size(rng), size(rng), size(rng))});
        }
        for (const Box& b : c.boxes) {
            asked.push_back({b.hi, b.hi + glm::vec3(1.0f)});   // touching the far corner
            asked.push_back({b.lo - glm::vec3(1.0f), b.lo});   // touching the near corner
            asked.push_back({b.lo + glm::vec3(0.5f), b.lo});   // inside out
            asked.push_back({b.hi, b.lo});                      // inside out across the box's cells
            asked.push_back({glm::vec3(b.hi.x, b.lo.y, b.lo.z), glm::vec3(b.hi.x + 2, b.hi.y, b.hi.z)});
        }
        asked.push_back({glm::vec3(-inf), glm::vec3(inf)});
        asked.push_back({glm::vec3(nan), glm::vec3(1.0f)});
        asked.push_back({glm::vec3(0, 0, 0), glm::vec3(nan, 100, 100)});
        for (const auto& [lo, hi] : asked)
            ASSERT_EQ(grid.AnyMeets(lo, hi), AnyMeetsOneByOne(c.boxes, lo, hi))
                << lo.x << " " << lo.y << " " << lo.z << " .. " << hi.x << " " << hi.y << " " << hi.z;
    }
}

// A grid built again holds only the boxes it was last given.
TEST(TriggerGrid, BuildingAgainForgetsTheBoxesBefore) {
    TriggerGrid grid;
    grid.Build({{{0, 0, 0}, {1, 1, 1}}, {{100, 0, 100}, {101, 1, 101}}});
    EXPECT_TRUE(grid.AnyMeets({0.5f, 0.5f, 0.5f}, {0.6f, 0.6f, 0.6f}));
    grid.Build({{{100, 0, 100}, {101, 1, 101}}});
    EXPECT_FALSE(grid.AnyMeets({0.5f, 0.5f, 0.5f}, {0.6f, 0.6f, 0.6f}));
    EXPECT_TRUE(grid.AnyMeets({100.5f, 0.5f, 100.5f}, {100.6f, 0.6f, 100.6f}));
    grid.Build({});
    EXPECT_TRUE(grid.empty());
    EXPECT_FALSE(grid.AnyMeets(glm::vec3(-1e9f), glm::vec3(1e9f)));
}
