#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "KartDesign.h"
#include "engine/graphics/Image.h"

namespace kartforge {

// Paints pieces into a square icon on the CPU: an orthographic view from a direction, lit from above,
// supersampled, framed to the pieces' outline, with a dark rim around the silhouette. Plain float maths
// and a fixed order of work, so the same pieces give the same pixels.
class IconPainter {
public:
    struct Placed {
        const Piece* piece;
        glm::vec3 offset;  // position of the piece's part in kart space
    };

    // `from`: the direction the viewer looks from (towards the origin).
    static engine::Image Paint(const std::vector<Placed>& pieces, glm::vec3 from, int size);
};

}  // namespace kartforge
