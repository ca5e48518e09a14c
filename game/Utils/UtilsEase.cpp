/*
 * Computes polynomial easing curves of degree two to five, without state. The out forms mirror the
 * in forms through u = t - 1, and the in-out forms join two scaled halves at 0.5. Input is not
 * clamped.
 */
#include "game/Utils/UtilsEase.h"

float UtilsEase::InQuad(float t) { return t * t; }
float UtilsEase::OutQuad(float t) { return t * (2.0f - t); }
// At 0.25 this gives 0.125 and at 0.75 it gives 0.875, mirrored about the middle.
float UtilsEase::InOutQuad(float t) { return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t; }

float UtilsEase::InCubic(float t) { return t * t * t; }
float UtilsEase::OutCubic(float t) {
    const float u = t - 1.0f;
    return u * u * u + 1.0f;
}
float UtilsEase::InOutCubic(float t) {
    if (t < 0.5f) return 4.0f * t * t * t;
    const float v = 2.0f * t - 2.0f;
    // v is 2(t - 1), so the product is 4(t - 1) cubed: at 0.75, -0.25 x 0.25 + 1 = 0.9375.
    return (t - 1.0f) * v * v + 1.0f;
}

float UtilsEase::InQuart(float t) { return t * t * t * t; }
float UtilsEase::OutQuart(float t) {
    const float u = t - 1.0f;
    // An even power loses the sign of u, so it is subtracted from 1; the odd powers stay negative
    // and are added.
    return 1.0f - u * u * u * u;
}
float UtilsEase::InOutQuart(float t) {
    // The factor 8 makes the halves meet: 8 x 0.5^4 = 0.5. The fifth power needs 16 for the same
    // reason.
    if (t < 0.5f) return 8.0f * t * t * t * t;
    const float u = t - 1.0f;
    return 1.0f - 8.0f * u * u * u * u;
}

float UtilsEase::InQuint(float t) { return t * t * t * t * t; }
float UtilsEase::OutQuint(float t) {
    const float u = t - 1.0f;
    return 1.0f + u * u * u * u * u;
}
float UtilsEase::InOutQuint(float t) {
    if (t < 0.5f) return 16.0f * t * t * t * t * t;
    const float u = t - 1.0f;
    return 1.0f + 16.0f * u * u * u * u * u;
}
