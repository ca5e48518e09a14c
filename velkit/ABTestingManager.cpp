/*
 * Settles which experiment variant an install belongs to, keeps that choice in the data manager
 * and answers queries about it. GetPlayerSample is the centre: it draws when nothing is stored,
 * reads the stored text back, lets a test build's forced sample replace it, and holds the result
 * in _sample. The name queries compare against that held text, so SetSample called after the first
 * query does not change their answers in the same run. Config and Data throw when the hub lacks
 * what they need.
 */
#include "velkit/ABTestingManager.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "velkit/ZDConfig.h"
#include "velkit/ZDDataManager.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(ABTestingManager, -15);

namespace {

std::string Trim(const std::string& text) {
    const char* blanks = " \t\n\r\f\v";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

}  // namespace

void ABTestingManager::Awake() { RequireHub()._abTestingManager = this; }

void ABTestingManager::Start() {
    if (Config().ABDebugLog) engine::Log::Info("[AB Testing] : " + GetPlayerSample());
}

const ZDConfig& ABTestingManager::Config() const {
    const ZDManager& hub = RequireHub();
    if (!hub.zdConfig) throw std::runtime_error("[Velkit] ZDManager : zdConfig is not set");
    return *hub.zdConfig;
}

ZDDataManager& ABTestingManager::Data() const {
    if (ZDDataManager* data = RequireHub().dataManager()) return *data;
    throw std::runtime_error("[Velkit] ZDManager : dataManager is not registered");
}

std::string ABTestingManager::ConvertSample(const std::string& sample, bool allVersion) const {
    const std::string trimmed = Trim(sample);
    // Trimming comes before the prefix, so blanks around a configured name cannot break a
    // comparison: " red " at version 2 becomes "2-red".
    return allVersion ? trimmed : std::to_string(Config().ABVersion) + "-" + trimmed;
}

std::vector<std::string> ABTestingManager::GetABSamples() const {
    std::vector<std::string> samples;
    const auto& names = Config().ABSamples;
    if (names.empty()) return samples;
    samples.push_back(ConvertSample("control", false));
    for (const auto& name : names) samples.push_back(ConvertSample(name, false));
    return samples;
}

float ABTestingManager::GetABPercent() const { return 1.0f / static_cast<float>(GetABSamples().size()); }

void ABTestingManager::GenerateSample() {
    if (IsSample()) return;
    // Without configured variants the candidate list is empty, so the text stored here is "".
    SetSample(DrawSample(GetABSamples(), engine::Random::value()));
}

std::string ABTestingManager::DrawSample(const std::vector<std::string>& candidates, float r) {
    if (candidates.empty()) return "";
    // With three candidates the bounds are 1/3, 2/3 and 1: a draw of 0.5 is not below the first
    // but is below the second, so index 1 is picked.
    const float percent = 1.0f / static_cast<float>(candidates.size());
    for (size_t i = 0; i < candidates.size(); ++i)
        if (r < static_cast<float>(i + 1) * percent) return candidates[i];
    // A draw of exactly 1 is not below the last bound; it still belongs to the last candidate, or the
    // install would keep an empty sample for good.
    return candidates.back();
}

void ABTestingManager::SetSample(const std::optional<std::string>& sample) {
    if (sample)
        Data().SetPlayerSample(*sample);
    else if (IsSample())
        Data().DeletePlayerSample();
}

std::string ABTestingManager::GetSample() const { return Data().GetPlayerSample(); }

bool ABTestingManager::IsSample() const { return Data().HasPlayerSample(); }

std::string ABTestingManager::GetPlayerSample() {
    if (_sample) return *_sample;
    GenerateSample();
    _sample = GetSample();
    // The forced sample replaces the held copy and leaves the stored draw alone, so a later run
    // without forcing returns to that draw.
    if (ZDManager::IsTestBuild() && !Config().ABForcedSample.empty())
        _sample = ConvertSample(Config().ABForcedSample, false);
    return *_sample;
}

bool ABTestingManager::IsPlayerSample(const std::string& name) {
    auto it = _results.find(name);
    if (it == _results.end()) it = _results.emplace(name, GetPlayerSample() == ConvertSample(name, false)).first;
    return it->second;
}

bool ABTestingManager::IsPlayerSampleContains(const std::string& name) {
    const std::string sample = GetPlayerSample();
    const std::string prefix = std::to_string(Config().ABVersion) + "-";
    // The prefix must stand at position 0, so a stored "1-red" fails once the version is 2. The
    // name may sit anywhere: "2-darkred" matches "red".
    return sample.rfind(prefix, 0) == 0 && sample.find(name) != std::string::npos;
}
