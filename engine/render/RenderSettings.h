/*
 * Keeps one process-wide set of look values behind static accessors. The setters change it in
 * place and the render system copies it into each frame it gathers, so a change shows from the
 * next gathering.
 */
#pragma once

#include <glm/vec3.hpp>

namespace engine {

// Scene-wide look: linear fog (with its switch) and the ambient light.
class RenderSettings {
public:
    static bool fog() { return State().fog; }
    static void SetFog(bool on) { State().fog = on; }
    static glm::vec3 fogColor() { return State().fogColor; }
    static void SetFogColor(glm::vec3 color) { State().fogColor = color; }
    static float fogStartDistance() { return State().fogStart; }
    static void SetFogStartDistance(float distance) { State().fogStart = distance; }
    static float fogEndDistance() { return State().fogEnd; }
    static void SetFogEndDistance(float distance) { State().fogEnd = distance; }
    static glm::vec3 ambientLight() { return State().ambient; }
    static void SetAmbientLight(glm::vec3 color) { State().ambient = color; }
    static void Reset() { State() = Data{}; }

private:
    struct Data {
        bool fog = false;
        glm::vec3 fogColor{0.7f, 0.78f, 0.85f};
        float fogStart = 30.0f;
        float fogEnd = 150.0f;
        glm::vec3 ambient{0.35f, 0.38f, 0.45f};
    };
    static Data& State() {
        // Built on first use, so static initialisers in other files may call in whatever their
        // order.
        static Data data;
        return data;
    }
};

}  // namespace engine
