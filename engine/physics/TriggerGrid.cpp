#include "engine/physics/TriggerGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Cells along the longer side of the boxes' extent, and the most cells one box may cover before it is
// kept apart (a kill zone under the whole map would otherwise sit in every cell).
constexpr int kCellsAcross = 32;
constexpr int kMostCellsPerBox = 16;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

int TriggerGrid::CellX(float x) const {
    const float f = (x - originX_) * perCell_;
    if (!(f > 0)) return 0;
    return f >= static_cast<float>(columns_ - 1) ? columns_ - 1 : static_cast<int>(f);
}

int TriggerGrid::CellZ(float z) const {
    const float f = (z - originZ_) * perCell_;
    if (!(f > 0)) return 0;
    return f >= static_cast<float>(rows_ - 1) ? rows_ - 1 : static_cast<int>(f);
}

void TriggerGrid::Build(const std::vector<Box>& boxes) {
    boxes_.clear();
    cellStart_.clear();
    apart_.clear();
    columns_ = rows_ = 0;
    // Boxes the cells cannot hold exactly: not finite, or inside out along x or z.
    std::vector<Box>& gridded = scratch_;
    gridded.clear();
    float loX = 0, hiX = 0, loZ = 0, hiZ = 0;
    for (const Box& b : boxes) {
        if (!Finite(b.lo) || !Finite(b.hi) || b.lo.x > b.hi.x || b.lo.z > b.hi.z) {
            apart_.push_back(b);
            continue;
        }
        if (gridded.empty()) {
            loX = b.lo.x;
            hiX = b.hi.x;
            loZ = b.lo.z;
            hiZ = b.hi.z;
        } else {
            loX = std::min(loX, b.lo.x);
            hiX = std::max(hiX, b.hi.x);
            loZ = std::min(loZ, b.lo.z);
            hiZ = std::max(hiZ, b.hi.z);
        }
        gridded.push_back(b);
    }
    if (gridded.empty()) return;
    const float span = std::max(hiX - loX, hiZ - loZ);
    const float cell = span > 0 && std::isfinite(span) ? span / kCellsAcross : 1.0f;
    originX_ = loX;
    originZ_ = loZ;
    perCell_ = 1.0f / cell;
    // Counted in floats first: an extent between the largest finite values overflows to infinity.
    const auto cellsOver = [this](float extent) {
        const float n = extent * perCell_;
        return n >= kCellsAcross ? kCellsAcross + 1 : static_cast<int>(n) + 1;
    };
    columns_ = cellsOver(hiX - loX);
    rows_ = cellsOver(hiZ - loZ);
    // Counted, then placed, cell by cell.
    cellStart_.assign(static_cast<size_t>(columns_ * rows_) + 1, 0);
    size_t inCells = 0;
    for (const Box& b : gridded) {
        const int x0 = CellX(b.lo.x), x1 = CellX(b.hi.x), z0 = CellZ(b.lo.z), z1 = CellZ(b.hi.z);
        if ((x1 - x0 + 1) * (z1 - z0 + 1) > kMostCellsPerBox) {
            apart_.push_back(b);
            continue;
        }
        gridded[inCells++] = b;
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) ++cellStart_[static_cast<size_t>(z * columns_ + x) + 1];
    }
    for (size_t i = 1; i < cellStart_.size(); ++i) cellStart_[i] += cellStart_[i - 1];
    boxes_.resize(cellStart_.back());
    std::vector<uint32_t>& next = next_;
    next.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (size_t i = 0; i < inCells; ++i) {
        const Box& b = gridded[i];
        const int x0 = CellX(b.lo.x), x1 = CellX(b.hi.x), z0 = CellZ(b.lo.z), z1 = CellZ(b.hi.z);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) boxes_[next[static_cast<size_t>(z * columns_ + x)]++] = b;
    }
}

bool TriggerGrid::AnyMeets(const glm::vec3& lo, const glm::vec3& hi) const {
    for (const Box& b : apart_)
        if (Meets(b, lo, hi)) return true;
    if (columns_ == 0) return false;
    // Taken in either order, so that a box given inside out finds what the plain test finds.
    const int ax = CellX(lo.x), bx = CellX(hi.x), az = CellZ(lo.z), bz = CellZ(hi.z);
    const int x0 = std::min(ax, bx), x1 = std::max(ax, bx), z0 = std::min(az, bz), z1 = std::max(az, bz);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            const size_t cell = static_cast<size_t>(z * columns_ + x);
            for (uint32_t i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i)
                if (Meets(boxes_[i], lo, hi)) return true;
        }
    return false;
}

}  // namespace engine
