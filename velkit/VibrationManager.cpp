/*
 * Turns haptic requests into calls on the haptics service, provided the switches allow them. The
 * public methods only choose a preset number and a lock key; Request then does the checks, records
 * the lock and plays. A lock holds back its own key alone, so different patterns can follow one
 * another at once.
 */
#include "velkit/VibrationManager.h"

#include "engine/core/Time.h"
#include "services/Haptics.h"
#include "velkit/ZDConfig.h"
#include "velkit/ZDDataManager.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(VibrationManager, -15);

void VibrationManager::Awake() { RequireHub()._vibrationManager = this; }

void VibrationManager::Selection(float delta, const std::string& key) { Request(0, delta, "Selection-" + key); }
void VibrationManager::Success(float delta, const std::string& key) { Request(1, delta, "Success-" + key); }
void VibrationManager::Warning(float delta, const std::string& key) { Request(2, delta, "Warning-" + key); }
void VibrationManager::Failure(float delta, const std::string& key) { Request(3, delta, "Failure-" + key); }
void VibrationManager::LightImpact(float delta, const std::string& key) { Request(4, delta, "LightImpact-" + key); }
void VibrationManager::MediumImpact(float delta, const std::string& key) { Request(5, delta, "MediumImpact-" + key); }
void VibrationManager::HeavyImpact(float delta, const std::string& key) { Request(6, delta, "HeavyImpact-" + key); }
void VibrationManager::RigidImpact(float delta, const std::string& key) { Request(7, delta, "RigidImpact-" + key); }
void VibrationManager::SoftImpact(float delta, const std::string& key) { Request(8, delta, "SoftImpact-" + key); }

void VibrationManager::CustomVibration(float amplitude, float frequency, float duration, float delta,
                                       const std::string& key) {
    // The -1 tells Request to use the amplitude, frequency and duration instead of a preset.
    Request(-1, delta, key, amplitude, frequency, duration);
}

void VibrationManager::SmartImpact(float impact, float delta, const std::string& key) {
    if (impact > 0.66f)
        HeavyImpact(delta, key);
    else if (impact > 0.33f)
        MediumImpact(delta, key);
    else
        LightImpact(delta, key);
}

bool VibrationManager::Allowed() const {
    ZDManager* hub = zdManager();
    if (!hub || !hub->zdConfig || !hub->zdConfig->Vibration) return false;
    ZDDataManager* data = hub->dataManager();
    return data && data->GetVibration();
}

void VibrationManager::Request(int presetId, float delta, const std::string& lockKey, float amplitude,
                               float frequency, float duration) {
    if (!Allowed()) return;
    const double now = engine::Time::timeAsDouble();
    auto it = _vibrations.find(lockKey);
    if (it != _vibrations.end() && now < it->second) return;
    // At time 5.0 with delta 0.03, requests under this key are refused until about 5.03. A refused
    // request leaves the lock as it was, so steady requests do not extend it.
    _vibrations[lockKey] = now + delta;
    if (presetId == -1)
        services::Haptics::Current().PlayConstant(amplitude, frequency, duration);
    else
        services::Haptics::Current().PlayPreset(presetId);
}
