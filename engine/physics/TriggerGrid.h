#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

// Boxes that stand still, sorted into cells over the ground plane (x and z), to answer whether any of them
// meets a box without testing them all: a box is listed in every cell its extent covers, so a box that
// meets it shares at least one cell with it (the cell of a point is found by a rounding that never
// decreases along an axis). The answer is exactly that of testing every box (closed bounds on all three
// axes); boxes too large for the cells or not finite are kept apart and tested one by one.
class TriggerGrid {
public:
    struct Box {
        glm::vec3 lo, hi;
    };

    void Build(const std::vector<Box>& boxes);
    bool AnyMeets(const glm::vec3& lo, const glm::vec3& hi) const;
    bool empty() const { return boxes_.empty() && apart_.empty(); }
    // Whether box b meets the box lo..hi, bounds closed on all three axes.
    static bool Meets(const Box& b, const glm::vec3& lo, const glm::vec3& hi) {
        return b.lo.x <= hi.x && b.hi.x >= lo.x && b.lo.y <= hi.y && b.hi.y >= lo.y && b.lo.z <= hi.z && b.hi.z >= lo.z;
    }

private:
    int CellX(float x) const;
    int CellZ(float z) const;

    float originX_ = 0, originZ_ = 0, perCell_ = 1;
    int columns_ = 0, rows_ = 0;
    std::vector<Box> boxes_;             // in the cells, by cell (a box appears once per cell it covers)
    std::vector<uint32_t> cellStart_;    // where each cell's boxes start in boxes_, row by row, and the end
    std::vector<Box> apart_;             // tested one by one
    std::vector<Box> scratch_;           // the building's working lists, kept so a rebuild reuses them
    std::vector<uint32_t> next_;
};

}  // namespace engine
