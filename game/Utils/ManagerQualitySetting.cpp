/*
 * Rates the machine in Awake by the average of its two memory sizes, then hands the matching level
 * to the renderer. Detection writes the current quality and applying reads it, so detection has to
 * run first. The debug button skips detection and steps the current quality by hand.
 */
#include "game/Utils/ManagerQualitySetting.h"

#include "engine/assets/FieldReader.h"
#include "engine/device/DeviceInfo.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"

// Before the data components (-1) and everything else.
ENGINE_COMPONENT(ManagerQualitySetting, -2);

engine::Ref<ManagerQualitySetting> ManagerQualitySetting::instance_;
bool ManagerQualitySetting::goodShaderLvl = false;

void ManagerQualitySetting::Reflect(engine::TypeBuilder<ManagerQualitySetting>& type) {
    type.DerivesFrom<ZDBehaviour>();
    engine::DeclareFields(type, engine::Field("Debug", &ManagerQualitySetting::Debug),
                          engine::Field("text", &ManagerQualitySetting::text),
                          engine::Field("ChangeQualityButton", &ManagerQualitySetting::ChangeQualityButton));
}

void ManagerQualitySetting::Awake() {
    // The first one awake takes the shared slot; a later one leaves it alone but still detects and
    // applies a level.
    if (!instance_) instance_ = this;
    ZDBehaviour::Awake();
    InitSetting();
}

void ManagerQualitySetting::Start() {
    if (Debug && ChangeQualityButton) ChangeQualityButton->onClick.AddListener([this] { CycleQuality(); });
}

void ManagerQualitySetting::InitSetting() {
    AutoDectionQuality();
    SetQualitySetting();
}

void ManagerQualitySetting::AutoDectionQuality() {
    // 8192 MB of system and 2048 MB of graphics memory average 5120: above 2500 but not above
    // 5250, so Medium. The bounds are exclusive, so exactly 5250 is Medium too.
    const int average = (engine::DeviceInfo::systemMemorySize() + engine::DeviceInfo::graphicsMemorySize()) / 2;
    if (average > minHighValue)
        _currentQuality = Quality::High;
    else if (average > minMediumValue)
        _currentQuality = Quality::Medium;
    else
        _currentQuality = Quality::Low;
    if (engine::DeviceInfo::graphicsShaderLevel() >= 45) goodShaderLvl = true;
}

void ManagerQualitySetting::SetQualitySetting() {
    const int level = static_cast<int>(_currentQuality);
    // Levels are passed on counting from 0: Low (1) becomes 0 and High (3) becomes 2. The value
    // none is not applied.
    if (level >= 1 && level <= 3) engine::QualitySettings::SetQualityLevel(level - 1);
}

void ManagerQualitySetting::CycleQuality() {
    // High wraps round to Low; otherwise the enum's consecutive values make adding 1 the next
    // level up.
    _currentQuality = _currentQuality == Quality::High ? Quality::Low
                                                       : static_cast<Quality>(static_cast<int>(_currentQuality) + 1);
    SetQualitySetting();
}
