#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Y up, +Z forward, +X right; a positive rotation about up turns right seen from above. Angles are degrees;
// Euler angles apply Z, then X, then Y.
namespace math {

inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;
inline constexpr float kEpsilon = 1e-5f;

inline Quat Identity() { return Quat(1, 0, 0, 0); }
Quat AngleAxis(float degrees, Vec3 axis);
Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }
// Euler angles in [0, 360) that Euler() turns back into the same rotation.
Vec3 EulerAngles(Quat q);
// EulerAngles(q).y alone.
float EulerYaw(Quat q);
// Euler(EulerAngles(q).x, yawDegrees, EulerAngles(q).z), bit for bit, without finding q's own yaw.
Quat EulerWithYaw(Quat q, float yawDegrees);
// `q` turned about up so that its yaw becomes that of `yaw` (a turn about up), its pitch and roll kept: what
// Euler(EulerAngles(q).x, yaw's angle, EulerAngles(q).z) gives, without the round trip through angles.
Quat WithYaw(Quat q, Quat yaw);
inline Quat WithYaw(Quat q, float yawDegrees) { return WithYaw(q, AngleAxis(yawDegrees, kUp)); }
// The rotation whose forward is `forward` and whose up is as close to `up` as it can be.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
Quat FromToRotation(Vec3 from, Vec3 to);
Quat Slerp(Quat a, Quat b, float t);
Quat Lerp(Quat a, Quat b, float t);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
float Angle(Quat a, Quat b);

float Angle(Vec3 from, Vec3 to);
// Angle from `from` to `to` in degrees, positive when turning about `axis` by the right-turn rule above.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
Vec3 ProjectOnPlane(Vec3 v, Vec3 normal);
Vec3 Project(Vec3 v, Vec3 onto);
Vec3 ClampMagnitude(Vec3 v, float maxLength);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
Vec3 Normalized(Vec3 v);  // zero stays zero

// a + b held at the ends of the int range instead of wrapping (stored counters that reach the top stay there).
inline int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? INT32_MAX : INT32_MIN;
    return sum;
}

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);
float PingPong(float t, float length);
// Shortest difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime);
inline bool Approximately(float a, float b) {
    const float m = glm::max(glm::abs(a), glm::abs(b));
    return glm::abs(a - b) < glm::max(1e-6f * m, 1e-7f);
}

}  // namespace math
}  // namespace engine
