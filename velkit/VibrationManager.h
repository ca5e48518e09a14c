#pragma once

#include <string>
#include <unordered_map>

#include "velkit/BaseManager.h"

// Short haptic feedback: nine preset patterns, a constant vibration, and a pick of light, medium or heavy
// impact by strength. Every request obeys the configuration's and the player's switches and a replay lock
// per preset and caller key in game time, so feedback fired every frame vibrates at most once per interval.
class VibrationManager : public BaseManager {
public:
    void Selection(float delta = 0.03f, const std::string& key = "");
    void Success(float delta = 0.03f, const std::string& key = "");
    void Warning(float delta = 0.03f, const std::string& key = "");
    void Failure(float delta = 0.03f, const std::string& key = "");
    void LightImpact(float delta = 0.03f, const std::string& key = "");
    void MediumImpact(float delta = 0.03f, const std::string& key = "");
    void HeavyImpact(float delta = 0.03f, const std::string& key = "");
    void RigidImpact(float delta = 0.03f, const std::string& key = "");
    void SoftImpact(float delta = 0.03f, const std::string& key = "");
    // Locks under the caller's key alone.
    void CustomVibration(float amplitude, float frequency, float duration, float delta = 0.03f,
                         const std::string& key = "");
    // Heavy above 0.66, medium above 0.33, light otherwise.
    void SmartImpact(float impact, float delta = 0.03f, const std::string& key = "");

protected:
    void Awake() override;

private:
    void Request(int presetId, float delta, const std::string& lockKey, float amplitude = 0, float frequency = 0,
                 float duration = 0);
    bool Allowed() const;

    // Lock key to the game time until which a request under it is refused.
    std::unordered_map<std::string, double> _vibrations;
};
