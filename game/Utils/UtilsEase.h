#pragma once

// Easing curves of t in [0, 1]: 0 at 0, 1 at 1; the in-out forms pass 0.5 at 0.5.
class UtilsEase {
public:
    static float InQuad(float t);
    static float OutQuad(float t);
    static float InOutQuad(float t);
    static float InCubic(float t);
    static float OutCubic(float t);
    static float InOutCubic(float t);
    static float InQuart(float t);
    static float OutQuart(float t);
    static float InOutQuart(float t);
    static float InQuint(float t);
    static float OutQuint(float t);
    static float InOutQuint(float t);
};
