#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "velkit/BaseManager.h"

class ZDConfig;
class ZDDataManager;

// Gives every install one A/B sample ("<version>-<variant>", "1-control" for the control group), drawn
// once, at the first moment anything asks for it, and stored. Test builds may force one for a run.
class ABTestingManager : public BaseManager {
public:
    // The player's sample; drawn and stored on first use.
    std::string GetPlayerSample();
    // Whether the player's sample is `name` in the current version; answered once per name per run.
    bool IsPlayerSample(const std::string& name);
    // `sample` trimmed; without `allVersion`, with the version and "-" in front.
    std::string ConvertSample(const std::string& sample, bool allVersion) const;
    bool IsPlayerSampleContains(const std::string& name);
    // The draw's candidates: control and the configured variants; none when no variant is configured.
    std::vector<std::string> GetABSamples() const;
    // One candidate's share.
    float GetABPercent() const;
    // Draws and stores a sample unless one is stored.
    void GenerateSample();
    // The candidate that a uniform draw `r` in [0, 1] picks: equal shares in list order; none without candidates.
    static std::string DrawSample(const std::vector<std::string>& candidates, float r);
    // Stores `sample`; none deletes the stored one.
    void SetSample(const std::optional<std::string>& sample);
    std::string GetSample() const;
    bool IsSample() const;

protected:
    void Awake() override;
    void Start() override;

private:
    const ZDConfig& Config() const;
    ZDDataManager& Data() const;

    std::unordered_map<std::string, bool> _results;
    std::optional<std::string> _sample;
};
