// Stored preference values of every kind, as a damaged or edited save hands them to the typed store.
// Input: one stored value a line, "<kind><key>=<value>" with kind i (int), f (float) or s (text):
//     iLEVEL1=2147483647
//     fSOUNDEFFECT_VOLUME1=nan
//     sTIMEForest1=[{"time":61.5,"kartName":"Red"}]
// Every key is then read back through every getter of the typed store and the readers built on it.
#include <charconv>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/MemoryPreferencesStore.h"
#include "engine/data/Preferences.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "game/Utils/BestTimeDataManager.h"
#include "velkit/Abstracts/ADataManager.h"

namespace {

// Installs a store for the scope and puts the one before it back.
class StoreScope {
public:
    StoreScope() : previous_(engine::Preferences::SetCurrent(std::make_unique<engine::MemoryPreferencesStore>())) {}
    ~StoreScope() { engine::Preferences::SetCurrent(std::move(previous_)); }
    engine::MemoryPreferencesStore& store() {
        return static_cast<engine::MemoryPreferencesStore&>(engine::Preferences::Current());
    }

private:
    std::unique_ptr<engine::PreferencesStore> previous_;
};

// The keys of the typed store ("LEVEL" for the stored "LEVEL1").
std::vector<std::string> Fill(engine::MemoryPreferencesStore& store, std::string_view bytes) {
    std::vector<std::string> keys;
    const std::string suffix = ADataManager::GetKey("");
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        const size_t equals = line.find('=');
        if (line.empty() || equals == std::string_view::npos) continue;
        const std::string key(line.substr(1, equals - 1));
        const std::string_view value = line.substr(equals + 1);
        if (line[0] == 'i') {
            int32_t number = 0;
            if (std::from_chars(value.data(), value.data() + value.size(), number).ec != std::errc()) continue;
            store.SetInt(key, number);
        } else if (line[0] == 'f') {
            // strtof reads what the database can hold: nan, inf, numbers past the float range.
            store.SetFloat(key, std::strtof(std::string(value).c_str(), nullptr));
        } else if (line[0] == 's') {
            store.SetString(key, value);
        } else {
            continue;
        }
        if (key.size() >= suffix.size() && key.ends_with(suffix)) keys.push_back(key.substr(0, key.size() - suffix.size()));
    }
    return keys;
}

}  // namespace

KARTRACE_FUZZ_TARGET(prefs) {
    StoreScope scope;
    const std::vector<std::string> keys = Fill(scope.store(), bytes);

    engine::Runtime& runtime = engine::Runtime::Get();
    engine::GameObject& go = engine::GameObject::Create("Data");
    const BestTimeDataManager& bestTimes = go.AddComponent<BestTimeDataManager>();

    for (const std::string& key : keys) {
        ADataManager::HasKey(key);
        ADataManager::GetInt(key);
        ADataManager::GetBool(key);
        ADataManager::GetFloat(key);
        ADataManager::GetString(key);
        ADataManager::GetObject<engine::Json>(key);
        ADataManager::GetObject<std::map<std::string, double>>(key);
        ADataManager::GetArray<BestTimeDataManager::BestTime>(key);
        ADataManager::GetArray<std::string>(key);
        ADataManager::GetDictionary<std::string, int>(key);
        if (key.starts_with(BestTimeDataManager::KEY_TIME)) {
            const std::string map = key.substr(BestTimeDataManager::KEY_TIME.size());
            for (const BestTimeDataManager::BestTime& time : bestTimes.GetTimes(map)) bestTimes.GetTime(map, time.kartName);
            bestTimes.GetBestTimeAll(map);
        }
    }
    bestTimes.GetMapScores();
    bestTimes.GetTotalMapScore();
    runtime.DestroyImmediate(go);
}
