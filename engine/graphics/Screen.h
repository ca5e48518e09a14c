#pragma once

#include <glm/vec2.hpp>

namespace engine {

// The size of the screen the game draws to, in pixels. The window keeps it current; without a window it
// holds the headless size (the UI's reference resolution unless a test sets another).
class Screen {
public:
    static constexpr int kHeadlessWidth = 1248;
    static constexpr int kHeadlessHeight = 2688;

    static int width() { return State().width; }
    static int height() { return State().height; }
    static glm::ivec2 size() { return {State().width, State().height}; }
    // Pixels per window coordinate unit (above 1 on high-density displays).
    static float pointScale() { return State().pointScale; }
    static bool fullScreen() { return State().fullScreen; }

    static void SetSize(int width, int height);
    static void SetPointScale(float scale) { State().pointScale = scale > 0.0f ? scale : 1.0f; }
    static void SetFullScreen(bool fullScreen) { State().fullScreen = fullScreen; }
    // Back to the headless size, scale 1, windowed.
    static void Reset();

private:
    struct Data {
        int width = kHeadlessWidth;
        int height = kHeadlessHeight;
        float pointScale = 1.0f;
        bool fullScreen = false;
    };
    static Data& State();
};

}  // namespace engine
