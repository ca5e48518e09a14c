#include "engine/core/Maths.h"

#include <cmath>

namespace engine::math {

namespace {
// glm::angleAxis(radians, unitAxis); a turn of zero, common in Euler angles, skips the sine and cosine, whose
// values there (cos 0 = 1, sin +-0 = +-0, the half angle itself) are exact.
Quat TurnAbout(float radians, Vec3 unitAxis) {
    if (radians == 0) return Quat(1, unitAxis * (radians * 0.5f));
    return glm::angleAxis(radians, unitAxis);
}
}  // namespace

Quat AngleAxis(float degrees, Vec3 axis) {
    // An axis of length exactly 1 (kUp, kRight, ...) is its own unit axis: no root, no division.
    const float lengthSquared = glm::dot(axis, axis);
    if (lengthSquared == 1.f) return TurnAbout(degrees * kDeg2Rad, axis);
    const float len = std::sqrt(lengthSquared);
    if (len < kEpsilon) return Identity();
    return glm::angleAxis(degrees * kDeg2Rad, axis / len);
}

Quat Euler(Vec3 d) {
    const Quat qx = TurnAbout(d.x * kDeg2Rad, kRight);
    const Quat qy = TurnAbout(d.y * kDeg2Rad, kUp);
    const Quat qz = TurnAbout(d.z * kDeg2Rad, kForward);
    return qy * qx * qz;
}

namespace {
float Wrap360(float a) {
    // fmod leaves an angle within a turn either way as it is, exactly.
    if (!(std::abs(a) < 360.f)) a = std::fmod(a, 360.f);
    if (a < 0) a += 360.f;
    if (a >= 360.f) a -= 360.f;
    return a;
}

// Matrix of R = Ry * Rx * Rz (m[col][row]); pitch comes from the forward column's y.
bool AwayFromPoles(const glm::mat3& m) { return std::abs(-m[2][1]) < 0.99999f; }

// The yaw as (sine, cosine) times a positive length: from the forward column, or looking straight up or down
// (where the whole roll goes into y) from the right column.
Vec2 YawDirection(const glm::mat3& m) { return AwayFromPoles(m) ? Vec2(m[2][0], m[2][2]) : Vec2(-m[0][2], m[0][0]); }

float YawRadians(const glm::mat3& m) {
    const Vec2 d = YawDirection(m);
    return std::atan2(d.x, d.y);
}

// The turn about up by EulerYaw(q), found without trigonometry.
Quat YawRotation(Quat q) {
    const Vec2 d = YawDirection(glm::mat3_cast(glm::normalize(q)));
    const float length = glm::length(d);
    if (length <= 0.f) return Identity();
    // The half angle from the sine and cosine: (1 + cos, sin) points along (cos, sin) of half the angle, and so
    // does (sin, 1 - cos); each is taken where it does not cancel out.
    const Vec2 half = d.y >= 0 ? Vec2(length + d.y, d.x) : Vec2(d.x, length - d.y);
    const Vec2 unit = glm::normalize(half);
    return Quat(unit.x, 0, unit.y, 0);
}

// Pitch and roll of R = Ry * Rx * Rz in degrees, wrapped as EulerAngles gives them.
Vec2 PitchRoll(const glm::mat3& m) {
    const float sinX = -m[2][1];
    float x, z;
    if (AwayFromPoles(m)) {
        // Level and upright (zero pitch, zero roll) skip the trigonometry: asin(+-0) = +-0 and
        // atan2(+-0, x > 0) = +-0, exactly.
        const float clamped = glm::clamp(sinX, -1.f, 1.f);
        x = clamped == 0 ? clamped : std::asin(clamped);
        z = m[0][1] == 0 && m[1][1] > 0 ? m[0][1] : std::atan2(m[0][1], m[1][1]);
    } else {
        x = sinX > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        z = 0;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(z * kRad2Deg)};
}
}  // namespace

Vec3 EulerAngles(Quat q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const Vec2 pitchRoll = PitchRoll(m);
    return {pitchRoll.x, Wrap360(YawRadians(m) * kRad2Deg), pitchRoll.y};
}

Quat EulerWithYaw(Quat q, float yawDegrees) {
    const Vec2 pitchRoll = PitchRoll(glm::mat3_cast(glm::normalize(q)));
    return Euler(pitchRoll.x, yawDegrees, pitchRoll.y);
}

float EulerYaw(Quat q) { return Wrap360(YawRadians(glm::mat3_cast(glm::normalize(q))) * kRad2Deg); }

Quat WithYaw(Quat q, Quat yaw) { return yaw * glm::conjugate(YawRotation(q)) * q; }

Quat LookRotation(Vec3 forward, Vec3 up) {
    if (glm::length(forward) < kEpsilon) return Identity();
    const Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < kEpsilon) {
        // Up and forward are parallel: pick any right that is perpendicular.
        r = glm::cross(std::abs(f.y) < 0.9f ? kUp : kRight, f);
    }
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    const float lf = glm::length(from), lt = glm::length(to);
    if (lf < kEpsilon || lt < kEpsilon) return Identity();
    const Vec3 a = from / lf, b = to / lt;
    const float d = glm::dot(a, b);
    if (d > 1.f - 1e-6f) return Identity();
    if (d < -1.f + 1e-6f) {
        Vec3 axis = glm::cross(kRight, a);
        if (glm::length(axis) < kEpsilon) axis = glm::cross(kUp, a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const Vec3 axis = glm::cross(a, b);
    const float s = std::sqrt((1.f + d) * 2.f);
    return glm::normalize(Quat(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}

Quat Slerp(Quat a, Quat b, float t) { return glm::slerp(a, b, Clamp01(t)); }

Quat Lerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(a * (1 - t) + b * t);
}

float Angle(Quat a, Quat b) {
    const float d = glm::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
    return d > 1.f - 1e-6f ? 0.f : 2.f * std::acos(d) * kRad2Deg;
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.f) return to;
    return glm::slerp(from, to, glm::min(1.f, maxDegrees / angle));
}

float Angle(Vec3 from, Vec3 to) {
    const float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.f;
    return std::acos(glm::clamp(glm::dot(from, to) / denom, -1.f, 1.f)) * kRad2Deg;
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    const float angle = Angle(from, to);
    const Vec3 c = glm::cross(from, to);
    return glm::dot(axis, c) < 0 ? -angle : angle;
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 n) {
    const float d = glm::dot(n, n);
    if (d < 1e-15f) return v;
    return v - n * (glm::dot(v, n) / d);
}

Vec3 Project(Vec3 v, Vec3 onto) {
    const float d = glm::dot(onto, onto);
    if (d < 1e-15f) return Vec3(0);
    return onto * (glm::dot(v, onto) / d);
}

Vec3 ClampMagnitude(Vec3 v, float maxLength) {
    const float l = glm::length(v);
    return l > maxLength && l > 0 ? v * (maxLength / l) : v;
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 d = target - current;
    const float l = glm::length(d);
    if (l <= maxDelta || l == 0.f) return target;
    return current + d / l * maxDelta;
}

Vec3 Normalized(Vec3 v) {
    const float l = glm::length(v);
    return l > kEpsilon ? v / l : Vec3(0);
}

float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.f; }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.f);
    return length - std::abs(t - length);
}

float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.f);
    if (d > 180.f) d -= 360.f;
    return d;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = glm::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Never overshoot the target.
    if ((target - current > 0.f) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0.f;
    }
    return out;
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt) {
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, dt),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, dt),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, dt)};
}

}  // namespace engine::math
