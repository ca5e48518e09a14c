/*
 * Builds every kart and ability icon as lists of coloured primitive shapes, from numbers held in
 * the code. PlayerKarts and EnemyKarts each pick a Look per kart and hand it to Build, which sizes
 * the wheels for the body style and fills separate body, driver, handle and wheel parts. A piece's
 * position is relative to its part and the part's position is in kart space, with +x to the right,
 * +y up and +z forward. Build leaves nickname, stats and unlock data alone, so its callers fill
 * those in afterwards. AbilityIcons stands apart and uses only the shape helpers and palette. No
 * state changes between calls, so repeated calls give equal results.
 */
#include "KartDesign.h"

#include <array>
#include <cmath>
#include <iterator>
#include <string>

namespace kartforge {
namespace {

using glm::vec3;
using glm::vec4;

// Channels run from 0 to 1 and alpha is fixed at 1, so every colour made here is opaque.
constexpr vec4 Rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }

constexpr vec4 kTyre = Rgb(0.13f, 0.13f, 0.15f);
constexpr vec4 kRim = Rgb(0.78f, 0.78f, 0.82f);
// Also colours the floor pan under every kart and the truck's skirt, not just the seat.
constexpr vec4 kSeat = Rgb(0.18f, 0.17f, 0.2f);
constexpr vec4 kMetal = Rgb(0.55f, 0.57f, 0.62f);
constexpr vec4 kEyeWhite = Rgb(0.97f, 0.97f, 0.95f);
// Doubles as the general near-black: bumper, grille, scoop, spine, antenna stalks and the steering
// rim use it too, so a change here reaches well beyond the eyes.
constexpr vec4 kPupil = Rgb(0.08f, 0.07f, 0.1f);
constexpr vec4 kMouth = Rgb(0.35f, 0.08f, 0.1f);
constexpr vec4 kHorn = Rgb(0.95f, 0.9f, 0.75f);

// Takes size before colour and leaves the turn last so it can be omitted, while Piece itself is
// ordered name, shape, position, euler, size, colour. Sizes are full extents, not halves: the box
// is a unit cube scaled by size, so a height of 0.42 reaches 0.21 above and below position. Angles
// are in degrees.
Piece Box(std::string name, vec3 position, vec3 size, vec4 color, vec3 euler = vec3(0.0f)) {
    return {std::move(name), Shape::Box, position, euler, size, color};
}
// The sphere has a diameter of 1 before scaling, so size gives the full width on each axis and
// unequal values make an ellipsoid.
Piece Ball(std::string name, vec3 position, vec3 size, vec4 color, vec3 euler = vec3(0.0f)) {
    return {std::move(name), Shape::Sphere, position, euler, size, color};
}
// A cylinder lying along z (euler turns it from there), `size` across x, across y and long.
Piece TubeZ(std::string name, vec3 position, vec3 size, vec4 color, vec3 euler = vec3(0.0f)) {
    // The cylinder mesh stands along y, and the 90 degrees about x lay it along z. Size is scaled
    // in before that turn, so the length must go in the y slot and the height across in the z
    // slot. A size of (0.38, 0.38, 2.0) is therefore stored as (0.38, 2.0, 0.38).
    return {std::move(name), Shape::Cylinder, position, vec3(90.0f, 0.0f, 0.0f) + euler, vec3(size.x, size.z, size.y), color};
}
// An upright cylinder or capsule.
Piece Post(std::string name, vec3 position, vec3 size, vec4 color, vec3 euler = vec3(0.0f)) {
    // The y size is the length, since the cylinder mesh is 1 long and 1 across before scaling.
    return {std::move(name), Shape::Cylinder, position, euler, size, color};
}
// Same layout as Post, but the icon painter makes its capsule from a length of 2 where the
// cylinder has 1. The y size is therefore a scale on that longer shape, not the finished length:
// 0.3 here comes out longer than 0.3 on a Post.
Piece Pill(std::string name, vec3 position, vec3 size, vec4 color, vec3 euler = vec3(0.0f)) {
    return {std::move(name), Shape::Capsule, position, euler, size, color};
}

// How a kart's body is built and what its driver wears on the head.
enum class BodyStyle { Wedge, Brick, Pod, Dart, Bubble, Muscle, Truck, Mini };
// EnemyKarts casts numbers from 0 to 7 into both enums, so their order decides which body and
// crest each rival gets. Adding, removing or reordering entries changes the rivals, and the 8 in
// those casts has to follow the number of entries.
enum class Crest { Horns, Antenna, Cyclops, FrogEyes, Ears, Spikes, BearEars, Antennae };

// Everything that sets one kart's appearance apart. The tables fill it by position, so the order
// of the fields matters: three colours of the same type would swap without a compile error.
struct Look {
    BodyStyle body;
    Crest crest;
    vec4 paint;   // main colour of the body
    vec4 trim;    // second colour
    vec4 skin;    // the driver's colour
};

// Track is also a half distance: wheels sit at -track and +track from the centre line. For Wedge,
// 0.98 puts the wheel centres 1.96 apart and a base of 1.15 puts the axles 2.3 apart.
struct WheelSet {
    float frontRadius, backRadius, width, track, base;  // base: half the distance between the axles
};

// Each row is read by position as front radius, back radius, width, track, base. Unequal radii are
// fine, because Build sets each axle's height from its own radius.
WheelSet WheelsOf(BodyStyle style) {
    switch (style) {
        case BodyStyle::Wedge: return {0.40f, 0.46f, 0.42f, 0.98f, 1.15f};
        case BodyStyle::Brick: return {0.45f, 0.45f, 0.5f, 1.02f, 1.05f};
        case BodyStyle::Pod: return {0.36f, 0.4f, 0.34f, 0.9f, 1.2f};
        case BodyStyle::Dart: return {0.38f, 0.42f, 0.36f, 0.86f, 1.25f};
        case BodyStyle::Bubble: return {0.34f, 0.36f, 0.4f, 0.95f, 1.0f};
        case BodyStyle::Muscle: return {0.42f, 0.5f, 0.5f, 1.08f, 1.15f};
        case BodyStyle::Truck: return {0.55f, 0.55f, 0.5f, 1.1f, 1.1f};
        case BodyStyle::Mini: return {0.32f, 0.46f, 0.36f, 0.88f, 0.95f};
    }
    // Reached only by a value outside the enum, such as one from a bad cast. The switch has no
    // default, so a compiler can still warn when a new style lacks its row.
    return {0.4f, 0.4f, 0.4f, 1.0f, 1.1f};
}

// Builds one wheel around its own hub: the pieces sit at or near the part's origin, so turning the
// part about x spins it in place. The sign of position.x tells which side is the outside.
Part Wheel(const char* name, vec3 position, float radius, float width, vec4 trim) {
    Part wheel{name, position, {}};
    // The cylinder stands along y, so 90 degrees about z lay its axis along x, the axle. Width
    // goes in the y slot because scaling comes before the turn, and the radius is doubled because
    // the mesh is 1 across.
    wheel.pieces.push_back({"Tyre", Shape::Cylinder, vec3(0.0f), vec3(0.0f, 0.0f, 90.0f), vec3(radius * 2, width, radius * 2), kTyre});
    // Rim and a spoke bar: the spin shows on the bar.
    const float side = position.x < 0 ? -1.0f : 1.0f;
    // Shifted outwards so that it shows past the tyre on the outer face only. In units of width,
    // the tyre ends at 0.5 and the rim at 0.08 + 0.45 = 0.53, while the rim's inner end stays
    // buried at 0.37.
    wheel.pieces.push_back({"Rim", Shape::Cylinder, vec3(side * width * 0.08f, 0.0f, 0.0f), vec3(0.0f, 0.0f, 90.0f),
                            vec3(radius * 1.1f, width * 0.9f, radius * 1.1f), kRim});
    // Reaches 0.1 + 0.475 = 0.575 widths outwards, beyond the rim's 0.53, so the two faces don't
    // coincide. Its length of 1.5 radii crosses the rim, which is 1.1 radii across, and stays
    // inside the tyre's 2.
    wheel.pieces.push_back(Box("Spoke", vec3(side * width * 0.1f, 0.0f, 0.0f), vec3(width * 0.95f, radius * 1.5f, radius * 0.3f), trim));
    return wheel;
}

// Appends the shared pieces, then those of one body style, then the exhausts. Build places the
// body part at the kart's origin, so these positions are kart space as well and can be compared
// directly with the wheel and exhaust positions there.
void AddBody(Part& body, const Look& look, const WheelSet& w) {
    const vec4 paint = look.paint, trim = look.trim;
    auto& p = body.pieces;
    // Every kart: a floor pan between the wheels and a seat.
    p.push_back(Box("Floor", vec3(0.0f, -0.12f, 0.0f), vec3(1.3f, 0.16f, 2.6f), kSeat));
    // The -12 degrees about x lean the top of the backrest towards the rear.
    p.push_back(Box("SeatBack", vec3(0.0f, 0.42f, -0.78f), vec3(0.8f, 0.7f, 0.18f), kSeat, vec3(-12.0f, 0.0f, 0.0f)));
    switch (look.body) {
        case BodyStyle::Wedge:
            p.push_back(Box("Hull", vec3(0.0f, 0.05f, -0.1f), vec3(1.55f, 0.42f, 2.6f), paint));
            p.push_back(Box("Nose", vec3(0.0f, 0.02f, 1.35f), vec3(1.3f, 0.3f, 1.0f), paint, vec3(12.0f, 0.0f, 0.0f)));
            // Trim is sunk slightly into the surface it decorates, so no two faces share a plane
            // and flicker. The hull's top is at 0.05 + 0.21 = 0.26 and the stripe spans 0.25 to
            // 0.29. If the hull's height or position changes, the stripe has to move with it.
            p.push_back(Box("Stripe", vec3(0.0f, 0.27f, 0.2f), vec3(0.35f, 0.04f, 2.4f), trim));
            // The posts span 0.2 to 0.9 in height: the foot is inside the hull, whose top is 0.26,
            // and the head is inside the wing, centred at 0.92. Moving the wing alone would open a
            // gap.
            p.push_back(Post("WingPostL", vec3(-0.55f, 0.55f, -1.35f), vec3(0.1f, 0.7f, 0.1f), kMetal));
            p.push_back(Post("WingPostR", vec3(0.55f, 0.55f, -1.35f), vec3(0.1f, 0.7f, 0.1f), kMetal));
            p.push_back(Box("Wing", vec3(0.0f, 0.92f, -1.45f), vec3(2.1f, 0.08f, 0.6f), trim, vec3(-8.0f, 0.0f, 0.0f)));
            // The plates are centred on the wing's ends, since half its width of 2.1 is 1.05.
            p.push_back(Box("WingEndL", vec3(-1.05f, 0.85f, -1.45f), vec3(0.06f, 0.32f, 0.7f), paint));
            p.push_back(Box("WingEndR", vec3(1.05f, 0.85f, -1.45f), vec3(0.06f, 0.32f, 0.7f), paint));
            break;
        case BodyStyle::Brick:
            p.push_back(Box("Hull", vec3(0.0f, 0.18f, 0.0f), vec3(1.75f, 0.62f, 2.7f), paint));
            p.push_back(Box("Bumper", vec3(0.0f, -0.05f, 1.42f), vec3(1.9f, 0.22f, 0.2f), kPupil));
            p.push_back(Box("FinLow", vec3(0.0f, 0.62f, -0.95f), vec3(0.1f, 0.35f, 0.7f), trim, vec3(0.0f, 0.0f, 0.0f)));
            p.push_back(Box("BoltA", vec3(0.0f, 0.62f, 0.55f), vec3(0.9f, 0.06f, 0.22f), trim, vec3(0.0f, 35.0f, 0.0f)));
            p.push_back(Box("BoltB", vec3(0.15f, 0.62f, 0.15f), vec3(0.9f, 0.06f, 0.22f), trim, vec3(0.0f, -35.0f, 0.0f)));
            // The hull's front face is at z 1.35 and the grille spans 1.34 to 1.38, so it is
            // partly sunk and still visible.
            p.push_back(Box("Grille", vec3(0.0f, 0.2f, 1.36f), vec3(1.2f, 0.3f, 0.04f), kPupil));
            break;
        case BodyStyle::Pod:
            p.push_back(Ball("Shell", vec3(0.0f, 0.1f, 0.1f), vec3(1.6f, 0.7f, 3.1f), paint));
            p.push_back(Box("TailFin", vec3(0.0f, 0.62f, -1.2f), vec3(0.08f, 0.75f, 0.8f), trim, vec3(-25.0f, 0.0f, 0.0f)));
            p.push_back(Ball("NoseCap", vec3(0.0f, 0.05f, 1.45f), vec3(0.6f, 0.4f, 0.5f), trim));
            p.push_back(Box("RingL", vec3(-0.78f, 0.15f, 0.1f), vec3(0.06f, 0.12f, 2.2f), trim));
            p.push_back(Box("RingR", vec3(0.78f, 0.15f, 0.1f), vec3(0.06f, 0.12f, 2.2f), trim));
            break;
        case BodyStyle::Dart:
            p.push_back(Box("Hull", vec3(0.0f, 0.05f, 0.1f), vec3(1.05f, 0.38f, 3.1f), paint));
            p.push_back(TubeZ("PodL", vec3(-0.72f, 0.05f, -0.1f), vec3(0.38f, 0.38f, 2.0f), trim));
            p.push_back(TubeZ("PodR", vec3(0.72f, 0.05f, -0.1f), vec3(0.38f, 0.38f, 2.0f), trim));
            p.push_back(Box("Blade", vec3(0.0f, 0.0f, 1.75f), vec3(1.9f, 0.06f, 0.35f), trim));
            p.push_back(Box("Spine", vec3(0.0f, 0.3f, 0.6f), vec3(0.16f, 0.1f, 1.6f), kPupil));
            break;
        case BodyStyle::Bubble:
            p.push_back(Ball("Belly", vec3(0.0f, 0.12f, -0.15f), vec3(1.9f, 0.95f, 2.3f), paint));
            p.push_back(Ball("Snout", vec3(0.0f, 0.02f, 1.05f), vec3(1.2f, 0.6f, 1.0f), paint));
            // The three bubbles differ in size, height and depth, so this body is not mirrored
            // left to right like the others' paired pieces.
            p.push_back(Ball("BubbleL", vec3(-0.62f, 0.45f, -0.9f), vec3(0.45f, 0.45f, 0.45f), trim));
            p.push_back(Ball("BubbleR", vec3(0.7f, 0.55f, -0.6f), vec3(0.35f, 0.35f, 0.35f), trim));
            p.push_back(Ball("BubbleTop", vec3(0.2f, 0.7f, -1.05f), vec3(0.28f, 0.28f, 0.28f), trim));
            break;
        case BodyStyle::Muscle:
            p.push_back(Box("Hull", vec3(0.0f, 0.08f, 0.0f), vec3(1.95f, 0.46f, 2.9f), paint));
            p.push_back(Box("Scoop", vec3(0.0f, 0.4f, 0.75f), vec3(0.6f, 0.22f, 0.8f), kPupil));
            p.push_back(Box("StripeL", vec3(-0.35f, 0.32f, 0.2f), vec3(0.16f, 0.03f, 2.6f), trim));
            p.push_back(Box("StripeR", vec3(0.35f, 0.32f, 0.2f), vec3(0.16f, 0.03f, 2.6f), trim));
            p.push_back(TubeZ("PipeL", vec3(-0.45f, 0.2f, -1.45f), vec3(0.34f, 0.34f, 0.6f), kMetal));
            p.push_back(TubeZ("PipeR", vec3(0.45f, 0.2f, -1.45f), vec3(0.34f, 0.34f, 0.6f), kMetal));
            break;
        case BodyStyle::Truck:
            p.push_back(Box("Hull", vec3(0.0f, 0.35f, 0.05f), vec3(1.6f, 0.55f, 2.5f), paint));
            p.push_back(Box("Skirt", vec3(0.0f, 0.02f, 0.05f), vec3(1.3f, 0.2f, 2.2f), kSeat));
            p.push_back(Post("BarL", vec3(-0.5f, 0.95f, -0.95f), vec3(0.1f, 0.9f, 0.1f), kMetal));
            p.push_back(Post("BarR", vec3(0.5f, 0.95f, -0.95f), vec3(0.1f, 0.9f, 0.1f), kMetal));
            // Joins the two posts at their tops, 0.95 + 0.45 = 1.4. Its width of 1.1 covers the
            // posts at -0.5 and 0.5 plus their radius of 0.05, so the ends are flush.
            p.push_back(Box("BarTop", vec3(0.0f, 1.4f, -0.95f), vec3(1.1f, 0.1f, 0.1f), kMetal));
            // The hull ends at z 1.30 and the lamp spans 1.28 to 1.34, leaving 0.04 standing out.
            p.push_back(Box("Lamp", vec3(0.0f, 0.45f, 1.31f), vec3(1.0f, 0.18f, 0.06f), trim));
            break;
        case BodyStyle::Mini:
            p.push_back(Box("Hull", vec3(0.0f, 0.05f, 0.15f), vec3(1.3f, 0.42f, 2.2f), paint));
            p.push_back(Ball("Nose", vec3(0.0f, 0.05f, 1.25f), vec3(1.1f, 0.36f, 0.5f), trim));
            p.push_back(Post("MastL", vec3(-0.35f, 0.85f, -1.15f), vec3(0.07f, 1.3f, 0.07f), kMetal));
            p.push_back(Post("MastR", vec3(0.35f, 0.85f, -1.15f), vec3(0.07f, 1.3f, 0.07f), kMetal));
            p.push_back(Box("Sail", vec3(0.0f, 1.5f, -1.2f), vec3(1.7f, 0.07f, 0.55f), trim, vec3(-10.0f, 0.0f, 0.0f)));
            break;
    }
    // The exhaust stubs the boost flames come out of.
    p.push_back(TubeZ("ExhaustL", vec3(-0.35f, 0.0f, -1.35f), vec3(0.2f, 0.2f, 0.3f), kMetal));
    // Both stubs end at z -1.35 - 0.15 = -1.5. The exhaust points in Build use the same x and y
    // and sit just behind that, so the two places must be changed together.
    p.push_back(TubeZ("ExhaustR", vec3(0.35f, 0.0f, -1.35f), vec3(0.2f, 0.2f, 0.3f), kMetal));
    (void)w;
}

// Appends torso, arms and head, then the face and headgear picked by the crest. Positions are
// relative to the driver part, so Build can raise the whole figure by moving that part alone.
void AddDriver(Part& driver, const Look& look) {
    const vec4 skin = look.skin;
    // A darker shade of the skin for ears and brow. Only the colour channels are scaled, and alpha
    // is put back to 1.
    const vec4 dark = vec4(vec3(skin) * 0.6f, 1.0f);
    auto& p = driver.pieces;
    p.push_back(Pill("Torso", vec3(0.0f, 0.3f, 0.0f), vec3(0.62f, 0.3f, 0.5f), skin));
    // Left and right pieces mirror each other by flipping the sign of x and of the turn about z,
    // while the turn about x stays the same.
    p.push_back(Pill("ArmL", vec3(-0.3f, 0.38f, 0.35f), vec3(0.16f, 0.25f, 0.16f), skin, vec3(70.0f, 0.0f, 10.0f)));
    p.push_back(Pill("ArmR", vec3(0.3f, 0.38f, 0.35f), vec3(0.16f, 0.25f, 0.16f), skin, vec3(70.0f, 0.0f, -10.0f)));
    p.push_back(Ball("Head", vec3(0.0f, 0.92f, 0.05f), vec3(0.78f, 0.72f, 0.72f), skin));
    // The frog grins wider than the mouth the others wear.
    if (look.crest != Crest::FrogEyes) p.push_back(Box("Mouth", vec3(0.0f, 0.78f, 0.4f), vec3(0.3f, 0.07f, 0.05f), kMouth));
    // Adds a mirrored pair of eyes on the front of the head. The pupils' depth follows the eye
    // size so that they stand out of the whites: for size 0.18 the white reaches z 0.45, and the
    // pupil, centred at 0.436 with radius 0.045, reaches about 0.48. Cyclops and FrogEyes place
    // their own eyes and don't call it.
    auto eyes = [&](float spread, float y, float size) {
        p.push_back(Ball("EyeL", vec3(-spread, y, 0.36f), vec3(size), kEyeWhite));
        p.push_back(Ball("EyeR", vec3(spread, y, 0.36f), vec3(size), kEyeWhite));
        p.push_back(Ball("PupilL", vec3(-spread, y, 0.36f + size * 0.42f), vec3(size * 0.5f), kPupil));
        p.push_back(Ball("PupilR", vec3(spread, y, 0.36f + size * 0.42f), vec3(size * 0.5f), kPupil));
    };
    switch (look.crest) {
        case Crest::Horns:
            eyes(0.15f, 1.0f, 0.18f);
            p.push_back(Pill("HornL", vec3(-0.28f, 1.33f, 0.0f), vec3(0.12f, 0.18f, 0.12f), kHorn, vec3(0.0f, 0.0f, 30.0f)));
            p.push_back(Pill("HornR", vec3(0.28f, 1.33f, 0.0f), vec3(0.12f, 0.18f, 0.12f), kHorn, vec3(0.0f, 0.0f, -30.0f)));
            break;
        case Crest::Antenna:
            eyes(0.15f, 1.0f, 0.16f);
            // The stalk spans 1.22 to 1.62, rooted in the head, whose top is 0.92 + 0.36 = 1.28,
            // and ending inside the bulb, which starts at 1.57.
            p.push_back(Post("Stalk", vec3(0.0f, 1.42f, 0.0f), vec3(0.05f, 0.4f, 0.05f), kPupil));
            p.push_back(Ball("Bulb", vec3(0.0f, 1.66f, 0.0f), vec3(0.18f), look.trim));
            break;
        case Crest::Cyclops:
            p.push_back(Ball("Eye", vec3(0.0f, 1.0f, 0.33f), vec3(0.34f), kEyeWhite));
            p.push_back(Ball("Pupil", vec3(0.0f, 1.0f, 0.48f), vec3(0.16f), kPupil));
            p.push_back(Box("Brow", vec3(0.0f, 1.2f, 0.34f), vec3(0.36f, 0.06f, 0.06f), dark));
            break;
        case Crest::FrogEyes:
            p.push_back(Ball("EyeL", vec3(-0.2f, 1.3f, 0.12f), vec3(0.26f), kEyeWhite));
            p.push_back(Ball("EyeR", vec3(0.2f, 1.3f, 0.12f), vec3(0.26f), kEyeWhite));
            p.push_back(Ball("PupilL", vec3(-0.2f, 1.32f, 0.24f), vec3(0.12f), kPupil));
            p.push_back(Ball("PupilR", vec3(0.2f, 1.32f, 0.24f), vec3(0.12f), kPupil));
            p.push_back(Box("Grin", vec3(0.0f, 0.8f, 0.38f), vec3(0.5f, 0.06f, 0.05f), kMouth));
            break;
        case Crest::Ears:
            eyes(0.14f, 0.98f, 0.17f);
            p.push_back(Ball("EarL", vec3(-0.36f, 1.25f, 0.0f), vec3(0.26f, 0.3f, 0.12f), dark));
            p.push_back(Ball("EarR", vec3(0.36f, 1.25f, 0.0f), vec3(0.26f, 0.3f, 0.12f), dark));
            p.push_back(Ball("Nose", vec3(0.0f, 0.88f, 0.42f), vec3(0.1f), look.trim));
            break;
        case Crest::Spikes:
            eyes(0.15f, 0.98f, 0.17f);
            for (int i = 0; i < 3; ++i) {
                // The spikes stand at x -0.18, 0 and 0.18. The outer two are lowered by 0.18 * 0.4
                // = 0.072 to follow the curve of the head, and turned by 16.2 degrees so that the
                // row fans outwards.
                const float x = (i - 1) * 0.18f;
                p.push_back(Box("Spike" + std::to_string(i), vec3(x, 1.32f - std::abs(x) * 0.4f, -0.05f),
                                vec3(0.1f, 0.32f, 0.1f), look.trim, vec3(0.0f, 0.0f, -x * 90.0f)));
            }
            break;
        case Crest::BearEars:
            eyes(0.14f, 1.02f, 0.14f);
            p.push_back(Ball("EarL", vec3(-0.3f, 1.22f, 0.0f), vec3(0.24f, 0.24f, 0.1f), dark));
            p.push_back(Ball("EarR", vec3(0.3f, 1.22f, 0.0f), vec3(0.24f, 0.24f, 0.1f), dark));
            p.push_back(Ball("Snout", vec3(0.0f, 0.84f, 0.36f), vec3(0.3f, 0.2f, 0.2f), look.trim));
            p.push_back(Ball("NoseTip", vec3(0.0f, 0.88f, 0.46f), vec3(0.1f), kPupil));
            break;
        case Crest::Antennae:
            eyes(0.16f, 1.0f, 0.2f);
            // A positive turn about z leans the top towards -x. Half the length, 0.18, at 20
            // degrees puts the stalk's top at about x -0.21, y 1.57, which is where TipL sits.
            // Changing the angle or length means moving the tips.
            p.push_back(Post("StalkL", vec3(-0.15f, 1.4f, 0.0f), vec3(0.04f, 0.36f, 0.04f), kPupil, vec3(0.0f, 0.0f, 20.0f)));
            p.push_back(Post("StalkR", vec3(0.15f, 1.4f, 0.0f), vec3(0.04f, 0.36f, 0.04f), kPupil, vec3(0.0f, 0.0f, -20.0f)));
            p.push_back(Ball("TipL", vec3(-0.22f, 1.58f, 0.0f), vec3(0.12f), look.trim));
            p.push_back(Ball("TipR", vec3(0.22f, 1.58f, 0.0f), vec3(0.12f), look.trim));
            break;
    }
}

// Assembles the parts of one kart from its look. Each part is assigned before its pieces are
// added, because assigning it later would replace the list and drop them. Nickname, stats, unlock
// and skills keep whatever KartDesign starts them with.
KartDesign Build(std::string name, int id, const Look& look) {
    KartDesign k;
    k.name = std::move(name);
    k.id = id;
    const WheelSet w = WheelsOf(look.body);
    k.body = {"Body", vec3(0.0f), {}};
    AddBody(k.body, look, w);
    // The truck's hull is higher, with its top at 0.625, so its driver is raised by 0.2. The
    // handle adds the same amount and keeps its place relative to the driver.
    const float seatY = look.body == BodyStyle::Truck ? 0.2f : 0.0f;
    k.driver = {"Driver", vec3(0.0f, seatY, -0.35f), {}};
    AddDriver(k.driver, look);
    k.handle = {"Handle", vec3(0.0f, 0.62f + seatY, 0.45f), {}};
    k.handle.pieces.push_back(Post("Column", vec3(0.0f, -0.15f, 0.1f), vec3(0.06f, 0.35f, 0.06f), kMetal, vec3(35.0f, 0.0f, 0.0f)));
    // The rim is centred on the part's origin, so turning the handle part pivots it about the
    // middle of the steering wheel.
    k.handle.pieces.push_back(Post("Rim", vec3(0.0f, 0.0f, 0.0f), vec3(0.42f, 0.05f, 0.42f), kPupil, vec3(-55.0f, 0.0f, 0.0f)));
    // Each hub is one radius above the ground level, so every tyre touches it at its lowest point.
    // On Wedge the back hub is 0.06 higher than the front one, 0.46 against 0.40.
    const float fy = kGroundY + w.frontRadius, by = kGroundY + w.backRadius;
    // Slots run front left, front right, back left, back right. The negative x on the left also
    // makes Wheel turn the rim's outer face that way.
    k.wheels[0] = Wheel("WheelFrontLeft", vec3(-w.track, fy, w.base), w.frontRadius, w.width, look.trim);
    k.wheels[1] = Wheel("WheelFrontRight", vec3(w.track, fy, w.base), w.frontRadius, w.width, look.trim);
    k.wheels[2] = Wheel("WheelBackLeft", vec3(-w.track, by, -w.base), w.backRadius, w.width, look.trim);
    k.wheels[3] = Wheel("WheelBackRight", vec3(w.track, by, -w.base), w.backRadius, w.width, look.trim);
    // 0.05 behind the end of the exhaust stub that AddBody places at the same x and y.
    k.exhausts[0] = vec3(-0.35f, 0.0f, -1.55f);
    k.exhausts[1] = vec3(0.35f, 0.0f, -1.55f);
    return k;
}

// One line of the player table, filled by position. The text pointers refer to string literals,
// which last for the whole run.
struct PlayerRow {
    const char* name;
    const char* nickname;
    Look look;
    Stats stats;
    Unlock unlock;
    // Non-zero in the table only for rows with Unlock::Condition; the others hold 0.
    int level;
    const char* skill1;
    const char* skill2;
};

// Row i is the kart with id i; the computer kart with the same number wears the same look.
const PlayerRow kPlayerRows[] = {
    {"Blaze", "Ember", {BodyStyle::Wedge, Crest::Horns, Rgb(0.86f, 0.16f, 0.1f), Rgb(1.0f, 0.62f, 0.1f), Rgb(0.95f, 0.36f, 0.2f)},
     {110, 1.0f, 140}, Unlock::None, 0, "Boost", "Jump"},
    {"Bolt", "Sparky", {BodyStyle::Brick, Crest::Antenna, Rgb(1.0f, 0.84f, 0.12f), Rgb(0.15f, 0.15f, 0.18f), Rgb(0.62f, 0.85f, 0.25f)},
     {95, 1.4f, 150}, Unlock::None, 0, "Boost", "ThrowFish"},
    {"Comet", "Nova", {BodyStyle::Pod, Crest::Cyclops, Rgb(0.92f, 0.95f, 1.0f), Rgb(0.25f, 0.55f, 0.95f), Rgb(0.6f, 0.82f, 0.98f)},
     {120, 0.8f, 130}, Unlock::None, 0, "Glider", "Boost"},
    {"Dash", "Pip", {BodyStyle::Dart, Crest::FrogEyes, Rgb(0.18f, 0.72f, 0.3f), Rgb(0.78f, 0.95f, 0.3f), Rgb(0.4f, 0.8f, 0.35f)},
     {100, 1.2f, 160}, Unlock::Reward, 0, "Boost", "Fly"},
    {"Fizz", "Bubbles", {BodyStyle::Bubble, Crest::Ears, Rgb(1.0f, 0.46f, 0.72f), Rgb(0.62f, 0.3f, 0.9f), Rgb(0.75f, 0.55f, 0.95f)},
     {90, 1.6f, 170}, Unlock::Condition, 5, "Jump", "Water"},
    {"Nitro", "Grumble", {BodyStyle::Muscle, Crest::Spikes, Rgb(0.24f, 0.27f, 0.32f), Rgb(0.1f, 0.85f, 0.92f), Rgb(0.3f, 0.45f, 0.9f)},
     {125, 0.9f, 120}, Unlock::Reward, 0, "Boost", "ThrowTeleport"},
    {"Turbo", "Rumble", {BodyStyle::Truck, Crest::BearEars, Rgb(0.95f, 0.5f, 0.1f), Rgb(0.98f, 0.9f, 0.65f), Rgb(0.55f, 0.35f, 0.2f)},
     {115, 1.1f, 135}, Unlock::Condition, 8, "Jump", "Fly"},
    {"Zippy", "Flick", {BodyStyle::Mini, Crest::Antennae, Rgb(0.55f, 0.25f, 0.85f), Rgb(0.62f, 0.96f, 0.2f), Rgb(0.7f, 0.95f, 0.45f)},
     {105, 1.3f, 180}, Unlock::Condition, 12, "Glider", "Water"},
};
// Taken from the table, so a new row is picked up by itself. EnemyKarts uses the count too, as the
// number of twins and the point where the rivals begin.
constexpr int kPlayerKartCount = static_cast<int>(std::size(kPlayerRows));

}  // namespace

// Returns the karts in table order, so a kart's index in the result equals its id. Reordering the
// rows therefore changes the ids.
std::vector<KartDesign> PlayerKarts() {
    std::vector<KartDesign> karts;
    for (int id = 0; id < kPlayerKartCount; ++id) {
        const PlayerRow& row = kPlayerRows[id];
        KartDesign k = Build(row.name, id, row.look);
        k.nickname = row.nickname;
        k.stats = row.stats;
        k.unlock = row.unlock;
        k.levelUnlock = row.level;
        k.skill1 = row.skill1;
        k.skill2 = row.skill2;
        karts.push_back(std::move(k));
    }
    return karts;
}

// Returns 18 karts: twins of the player karts first, then rivals. Ids start at 0 here as well, so
// they are unique only within this list; the EnemyKart name tells a twin from its player kart.
// Only nickname and stats are filled in after Build, not unlock or skills.
std::vector<KartDesign> EnemyKarts() {
    // Numbers 8 to 17: new paint jobs over the eight bodies, each driver wearing another kart's crest.
    const std::array<vec4, 10> paints = {
        Rgb(0.7f, 0.1f, 0.25f), Rgb(0.1f, 0.45f, 0.7f), Rgb(0.95f, 0.75f, 0.3f), Rgb(0.3f, 0.6f, 0.2f),
        Rgb(0.55f, 0.2f, 0.55f), Rgb(0.2f, 0.7f, 0.65f), Rgb(0.45f, 0.45f, 0.5f), Rgb(0.95f, 0.55f, 0.75f),
        Rgb(0.6f, 0.35f, 0.15f), Rgb(0.98f, 0.98f, 0.98f),
    };
    const std::array<vec4, 5> skins = {
        Rgb(0.55f, 0.8f, 0.4f), Rgb(0.85f, 0.45f, 0.85f), Rgb(0.4f, 0.6f, 0.95f), Rgb(0.95f, 0.7f, 0.35f),
        Rgb(0.95f, 0.45f, 0.4f),
    };
    std::vector<KartDesign> karts;
    // With 8 player rows, j below runs from 0 to 9, exactly the size of paints. This total, the
    // number of player rows and the number of paints must agree: one player row fewer would read
    // past the end of paints.
    for (int i = 0; i < 18; ++i) {
        Look look;
        std::string nickname;
        Stats stats;
        if (i < kPlayerKartCount) {
            // The computer twin of the player's kart with this number.
            look = kPlayerRows[i].look;
            // Copied from the player table, so a change to a player kart's look, nickname or stats
            // reaches its twin without an edit here.
            nickname = kPlayerRows[i].nickname;
            stats = kPlayerRows[i].stats;
        } else {
            const int j = i - kPlayerKartCount;
            // Since 5 and 8 share no factor, the first eight rivals get eight different crests: j
            // = 0, 1, 2, 3 give 3, 0, 5, 2. The formula never gives j % 8 itself, so no rival
            // repeats a player kart's pairing of body and crest. Rivals 9 and 10 reuse the first
            // two bodies and crests in other paints. The trim is the paint three places on,
            // wrapping round, so it is never the rival's own main paint.
            look = {static_cast<BodyStyle>(j % 8), static_cast<Crest>((j * 5 + 3) % 8), paints[j],
                    paints[(j + 3) % 10], skins[j % 5]};
            nickname = "Rival " + std::to_string(j + 1);
            // The remainders spread the first and third figures without a table: j = 5 gives 135
            // and 185, while j = 6 wraps to 102 and 136. The results are the same on each run.
            stats = {100.0f + static_cast<float>((j * 7) % 40), 1.0f, 130.0f + static_cast<float>((j * 11) % 60)};
        }
        KartDesign k = Build("EnemyKart" + std::to_string(i), i, look);
        k.nickname = nickname;
        k.stats = stats;
        karts.push_back(std::move(k));
    }
    return karts;
}

// Builds one small model per ability, centred near the origin. The names are the same strings as
// the skills in the player table, so a renamed skill has to be renamed in both places.
std::vector<AbilityIcon> AbilityIcons() {
    const vec4 flame = Rgb(1.0f, 0.55f, 0.1f), core = Rgb(1.0f, 0.9f, 0.3f), hot = Rgb(0.95f, 0.2f, 0.1f);
    const vec4 steel = kMetal, wing = Rgb(0.95f, 0.95f, 1.0f), sky = Rgb(0.3f, 0.65f, 1.0f);
    // Layered pieces are told apart by depth. In Boost the outer, middle and inner flames reach z
    // 0.3, 0.45 and 0.55, so each smaller one stands out of the one around it.
    std::vector<AbilityIcon> icons;
    // The icons face the viewer down +z.
    icons.push_back({"Boost",
                     {Ball("Outer", vec3(0.0f, 0.0f, 0.0f), vec3(1.0f, 1.6f, 0.6f), hot),
                      Ball("Middle", vec3(0.0f, -0.15f, 0.2f), vec3(0.75f, 1.2f, 0.5f), flame),
                      Ball("Inner", vec3(0.0f, -0.3f, 0.4f), vec3(0.45f, 0.7f, 0.3f), core),
                      Box("ChevronL", vec3(-0.25f, 1.15f, 0.3f), vec3(0.65f, 0.16f, 0.1f), core, vec3(0.0f, 0.0f, 40.0f)),
                      Box("ChevronR", vec3(0.25f, 1.15f, 0.3f), vec3(0.65f, 0.16f, 0.1f), core, vec3(0.0f, 0.0f, -40.0f))}});
    AbilityIcon jump{"Jump", {}};
    // Four flat discs at heights -0.9, -0.6, -0.3 and 0, tilted 8 degrees by turns one way and the
    // other, look like a spring from the side.
    for (int i = 0; i < 4; ++i)
        jump.pieces.push_back(Post("Coil" + std::to_string(i), vec3(0.0f, -0.9f + i * 0.3f, 0.0f), vec3(1.0f, 0.1f, 1.0f), steel,
                                   vec3(0.0f, 0.0f, i % 2 ? 8.0f : -8.0f)));
    jump.pieces.push_back(Box("Shaft", vec3(0.0f, 0.55f, 0.0f), vec3(0.22f, 0.8f, 0.22f), Rgb(0.3f, 0.85f, 0.35f)));
    // The two bars, turned 45 degrees opposite ways, meet at about x 0, y 1.01 and form the
    // arrowhead just above the shaft's end at 0.95.
    jump.pieces.push_back(Box("HeadL", vec3(-0.2f, 0.8f, 0.0f), vec3(0.6f, 0.2f, 0.22f), Rgb(0.3f, 0.85f, 0.35f), vec3(0.0f, 0.0f, 45.0f)));
    jump.pieces.push_back(Box("HeadR", vec3(0.2f, 0.8f, 0.0f), vec3(0.6f, 0.2f, 0.22f), Rgb(0.3f, 0.85f, 0.35f), vec3(0.0f, 0.0f, -45.0f)));
    icons.push_back(jump);
    icons.push_back({"ThrowFish",
                     {Ball("Body", vec3(0.15f, 0.0f, 0.0f), vec3(1.5f, 0.8f, 0.4f), Rgb(0.35f, 0.6f, 0.95f)),
                      Box("TailTop", vec3(-0.8f, 0.2f, 0.0f), vec3(0.55f, 0.22f, 0.15f), Rgb(0.25f, 0.45f, 0.85f), vec3(0.0f, 0.0f, -35.0f)),
                      Box("TailBottom", vec3(-0.8f, -0.2f, 0.0f), vec3(0.55f, 0.22f, 0.15f), Rgb(0.25f, 0.45f, 0.85f), vec3(0.0f, 0.0f, 35.0f)),
                      Ball("Eye", vec3(0.55f, 0.1f, 0.17f), vec3(0.2f), kEyeWhite),
                      Ball("Pupil", vec3(0.58f, 0.1f, 0.24f), vec3(0.1f), kPupil),
                      Box("Fin", vec3(0.1f, 0.42f, 0.0f), vec3(0.4f, 0.15f, 0.1f), Rgb(0.25f, 0.45f, 0.85f), vec3(0.0f, 0.0f, -15.0f))}});
    AbilityIcon portal{"ThrowTeleport", {}};
    // Neighbouring balls are about 0.38 apart and 0.42 across, so they overlap into a closed ring.
    // Fewer or smaller balls would leave gaps, and an odd count would put two balls of the same
    // colour side by side where the ring closes.
    for (int i = 0; i < 14; ++i) {
        const float a = 6.2831853f * i / 14;
        portal.pieces.push_back(Ball("Ring" + std::to_string(i), vec3(std::cos(a) * 0.85f, std::sin(a) * 0.85f, 0.0f), vec3(0.42f),
                                     i % 2 ? Rgb(0.65f, 0.3f, 0.95f) : Rgb(0.85f, 0.5f, 1.0f)));
    }
    portal.pieces.push_back(Ball("Swirl", vec3(0.0f), vec3(1.2f, 1.2f, 0.1f), Rgb(0.35f, 0.1f, 0.55f)));
    portal.pieces.push_back(Ball("Spark", vec3(0.2f, 0.2f, 0.1f), vec3(0.3f, 0.3f, 0.1f), Rgb(0.95f, 0.85f, 1.0f)));
    icons.push_back(portal);
    icons.push_back({"Fly",
                     {Ball("WingL", vec3(-0.6f, 0.25f, 0.0f), vec3(1.1f, 0.55f, 0.15f), wing, vec3(0.0f, 0.0f, 25.0f)),
                      Ball("WingR", vec3(0.6f, 0.25f, 0.0f), vec3(1.1f, 0.55f, 0.15f), wing, vec3(0.0f, 0.0f, -25.0f)),
                      Ball("TipL", vec3(-0.75f, -0.15f, 0.0f), vec3(0.8f, 0.4f, 0.12f), sky, vec3(0.0f, 0.0f, 10.0f)),
                      Ball("TipR", vec3(0.75f, -0.15f, 0.0f), vec3(0.8f, 0.4f, 0.12f), sky, vec3(0.0f, 0.0f, -10.0f)),
                      Pill("Body", vec3(0.0f, 0.0f, 0.1f), vec3(0.35f, 0.4f, 0.35f), Rgb(1.0f, 0.8f, 0.3f))}});
    icons.push_back({"Glider",
                     {Box("Wing", vec3(0.0f, 0.45f, 0.0f), vec3(2.2f, 0.12f, 0.7f), Rgb(1.0f, 0.45f, 0.2f), vec3(20.0f, 0.0f, 0.0f)),
                      Box("StripeWing", vec3(0.0f, 0.52f, 0.05f), vec3(0.5f, 0.12f, 0.72f), kEyeWhite, vec3(20.0f, 0.0f, 0.0f)),
                      Post("StrutL", vec3(-0.45f, 0.0f, 0.0f), vec3(0.08f, 0.9f, 0.08f), steel, vec3(0.0f, 0.0f, 20.0f)),
                      Post("StrutR", vec3(0.45f, 0.0f, 0.0f), vec3(0.08f, 0.9f, 0.08f), steel, vec3(0.0f, 0.0f, -20.0f)),
                      Box("Bar", vec3(0.0f, -0.45f, 0.0f), vec3(1.0f, 0.1f, 0.1f), steel)}});
    // The waves are upright pills turned to lie across the icon: 90 degrees is level, and 80 and
    // 100 tilt the outer two by 10 degrees in opposite directions.
    icons.push_back({"Water",
                     {Ball("Drop", vec3(0.0f, -0.1f, 0.0f), vec3(1.0f, 1.0f, 0.6f), sky),
                      Ball("Tip", vec3(0.0f, 0.45f, 0.0f), vec3(0.55f, 0.8f, 0.4f), sky),
                      Ball("Shine", vec3(-0.2f, 0.0f, 0.25f), vec3(0.22f, 0.35f, 0.1f), kEyeWhite),
                      Pill("WaveA", vec3(-0.45f, -0.8f, 0.0f), vec3(0.18f, 0.4f, 0.18f), Rgb(0.15f, 0.4f, 0.85f), vec3(0.0f, 0.0f, 80.0f)),
                      Pill("WaveB", vec3(0.45f, -0.8f, 0.0f), vec3(0.18f, 0.4f, 0.18f), Rgb(0.15f, 0.4f, 0.85f), vec3(0.0f, 0.0f, 100.0f)),
                      Pill("WaveC", vec3(0.0f, -0.95f, 0.0f), vec3(0.18f, 0.4f, 0.18f), Rgb(0.15f, 0.4f, 0.85f), vec3(0.0f, 0.0f, 90.0f))}});
    return icons;
}

}  // namespace kartforge
