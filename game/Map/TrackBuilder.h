#pragma once

#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/spline/SplineContainer.h"
#include "game/ZDBehaviour.h"

namespace engine {
class Sprite;
}

// Builds a map's track at load from its centre line: the road surface, the low walls on both edges
// (left out along the open edges, where karts can fall) and the ground far below, each with its mesh and,
// for the road and walls, a collider. The map generator writes only the line and these few numbers, so
// the scene stays small and the track is rebuilt from its description.
class TrackBuilder : public ZDBehaviour {
public:
    engine::Ref<engine::SplineContainer> spline;
    float roadWidth = 40;
    float wallHeight = 2.5f;
    // Lap fractions [from, to] without walls.
    std::vector<engine::Vec2> openEdges;

    // The map's look: a colour for each surface and, when given, a texture multiplied over it. The road's
    // texture runs across the road once (its edge lines at both sides) and repeats every 20 units along it;
    // the walls' and the ground's repeat every `wallTextureSize` and `groundTextureSize` world units.
    engine::Vec4 roadColor{0.32f, 0.33f, 0.36f, 1};
    engine::Vec4 wallColor{0.85f, 0.2f, 0.18f, 1};
    engine::Vec4 groundColor{0.36f, 0.58f, 0.3f, 1};
    const engine::Sprite* roadTexture = nullptr;
    const engine::Sprite* wallTexture = nullptr;
    const engine::Sprite* groundTexture = nullptr;
    float wallTextureSize = 6;
    float groundTextureSize = 24;

    static constexpr float SAMPLE_STEP = 30;  // world units between cross-sections of the road
    static constexpr float GROUND_DEPTH = 25;
    static constexpr float WALL_BLOCK_DEPTH = 4;  // how far the walls' solid blocks reach outwards
    static constexpr float BLOCK_MAX_LENGTH = 80;  // short enough that a block's bounds stay close to it
    static constexpr float BLOCK_TOLERANCE = 0.3f;  // how far a block's face may stray from the wall it stands for

    bool IsOpen(double fraction) const;

    static void Reflect(engine::TypeBuilder<TrackBuilder>& type);

protected:
    void Awake() override;

private:
    // Solid blocks along one edge's run of sections (indices into the cross-sections), on `side` (-1, 1).
    void AddBlocks(engine::Transform& parent, const std::vector<engine::Vec3>& centre,
                   const std::vector<engine::Vec3>& right, const std::vector<int>& run, float side) const;
};
