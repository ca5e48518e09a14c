/*
 * Saves the last frame by reading its pixels back and writing them as PNG, stopping early without
 * a frame.
 */
#include "engine/render/RenderBackend.h"

#include "engine/core/Log.h"

namespace engine {

bool RenderBackend::SaveScreenshot(const std::string& path) {
    Image image;
    if (!ReadPixels(image)) {
        Log::Error("Screenshot: no rendered frame to save to " + path);
        return false;
    }
    return image.WritePng(path);
}

}  // namespace engine
