#pragma once

#include <string>
#include <vector>

namespace engine {

// The renderer's quality levels, ordered from low to high, and the one in use. Each level is a few plain
// switches the GL renderer reads every frame: multisampling, the scale of the 3D image against the window
// (the UI always draws at full size), and shadows cast by the directional light.
class QualitySettings {
public:
    struct Level {
        std::string name;
        int antiAliasing = 0;     // MSAA samples; 0 or 1 is none
        float renderScale = 1.0f;  // of the window's size, for the 3D image only
        bool shadows = false;      // shadow map of the main light
    };

    static const std::vector<Level>& levels();
    static int GetQualityLevel() { return State(); }
    // Clamped to the table.
    static void SetQualityLevel(int index);
    static const Level& current() { return levels()[static_cast<size_t>(State())]; }
    // The highest level, as at start-up.
    static void Reset();

private:
    static int& State();
};

}  // namespace engine
