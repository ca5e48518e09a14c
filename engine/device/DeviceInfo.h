#pragma once

#include <string>

#include "engine/device/SystemLanguage.h"

namespace engine {

// What the program knows of the machine it runs on and of itself. Machine facts are read once, on first
// use; the renderer reports the graphics device when it has one.
class DeviceInfo {
public:
    // Stable across runs: kept in the data directory (read when first asked).
    static const std::string& deviceUniqueIdentifier();
    static const std::string& deviceModel();
    static const std::string& operatingSystem();
    // Sizes in megabytes.
    static int systemMemorySize();
    static int graphicsMemorySize();
    // Shader capability in tens of the GL version (45 for a 4.5 context); 0 until the renderer reports it.
    static int graphicsShaderLevel();
    static int processorCount();
    // In MHz; 0 when the system does not say.
    static int processorFrequency();
    static const std::string& processorType();
    // From LANGUAGE, LC_ALL, LC_MESSAGES or LANG, the first that is set.
    static SystemLanguage systemLanguage();

    // The screen's size in pixels, as the window (or the headless run) keeps it in Screen.
    static int screenWidth();
    static int screenHeight();
    static void SetScreenSize(int width, int height);
    // Memory in megabytes (0 or less keeps what the system reported), shader level as above.
    static void SetGraphicsDevice(int memorySize, int shaderLevel);
    // Both memory sizes exactly as given (tests stand in for machines with them).
    static void SetMemorySizes(int systemMemory, int graphicsMemory);

    static const std::string& applicationIdentifier();
    static const std::string& version();
    // Empty: the program is not installed by a store.
    static const std::string& installerName();

private:
    struct Facts;
    static Facts& facts();
};

}  // namespace engine
