#pragma once

#include <functional>

#include "engine/graphics/Image.h"

namespace tools {

// White sprites that widgets tint with their colour: a shape's coverage as the alpha, each pixel's taken from
// 4x4 sub-samples, so edges are smooth and two runs paint the same pixels.
class SpritePainter {
public:
    // Whether a point is inside the shape, in pixels: x right, y down from the top left corner.
    using Inside = std::function<bool(float x, float y)>;

    static engine::Image Paint(int width, int height, const Inside& inside);
};

}  // namespace tools
