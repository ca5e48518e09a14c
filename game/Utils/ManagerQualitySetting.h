#pragma once

#include "engine/core/Object.h"
#include "game/ZDBehaviour.h"

namespace engine {
class Button;
class TextGraphic;
}  // namespace engine

// Chooses the renderer's quality level once, at creation, from the machine's memory, and records whether
// its shader level is good. With `Debug` on, its button cycles the three levels.
class ManagerQualitySetting : public ZDBehaviour {
public:
    enum class Quality { none = 0, Low = 1, Medium = 2, High = 3 };

    // Averages of system and graphics memory (MB) above which the level is Medium / High.
    static constexpr int minMediumValue = 2500;
    static constexpr int minHighValue = 5250;

    static ManagerQualitySetting* instance() { return instance_.Get(); }
    // The device's shader level is 45 or more (set by detection, never cleared).
    static bool CheckShader() { return goodShaderLvl; }

    bool Debug = false;
    engine::Ref<engine::TextGraphic> text;
    engine::Ref<engine::Button> ChangeQualityButton;

    Quality currentQuality() const { return _currentQuality; }

    // Detects the level and applies it.
    void InitSetting();

    static void Reflect(engine::TypeBuilder<ManagerQualitySetting>& type);

protected:
    void Awake() override;
    void Start() override;

private:
    void AutoDectionQuality();
    // Applies the current level without detecting.
    void SetQualitySetting();
    void CycleQuality();

    static engine::Ref<ManagerQualitySetting> instance_;
    static bool goodShaderLvl;

    Quality _currentQuality = Quality::none;
};
