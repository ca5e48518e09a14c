#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// What a kart looks like and how it drives, as the kart forge writes it: every visible piece is a unit
// primitive placed, turned and scaled inside one of the kart's parts (body, driver, wheels, handle).
namespace kartforge {

enum class Shape { Box, Sphere, Cylinder, Capsule };

struct Piece {
    std::string name;
    Shape shape = Shape::Box;
    glm::vec3 position{0.0f};
    glm::vec3 euler{0.0f};  // degrees, the engine's order
    glm::vec3 scale{1.0f};  // a unit box is 1 on each side; the round shapes are 1 across (the capsule 2 tall)
    glm::vec4 color{1.0f};
};

// A child object of the kart root with the pieces it shows.
struct Part {
    std::string name;
    glm::vec3 position{0.0f};
    std::vector<Piece> pieces;
};

struct Stats {
    float baseSpeed = 100;
    float acceleration = 1;
    float maniability = 150;
};

enum class Unlock { None = 0, Reward = 1, Condition = 2 };

struct KartDesign {
    std::string name;
    int id = 0;
    std::string nickname;
    Stats stats;
    Unlock unlock = Unlock::None;
    int levelUnlock = 0;
    std::string skill1;  // ability asset names
    std::string skill2;

    Part body;
    Part driver;
    Part handle;
    // Front left, front right, back left, back right; each wheel's spin axis is its own x axis.
    Part wheels[4];
    glm::vec3 exhausts[2]{};  // where the boost flames start, in kart space
};

// The shape of the kart's collider (a capsule along z) and the ground under a kart at rest, in kart space.
constexpr float kColliderRadius = 0.55f;
constexpr float kColliderLength = 3.4f;
constexpr float kGroundY = -kColliderRadius;

// An ability's icon: a small still life of pieces.
struct AbilityIcon {
    std::string ability;
    std::vector<Piece> pieces;
};
std::vector<AbilityIcon> AbilityIcons();

// The player's karts, in id order.
std::vector<KartDesign> PlayerKarts();
// The computer karts "EnemyKart0" to "EnemyKart17".
std::vector<KartDesign> EnemyKarts();

}  // namespace kartforge
