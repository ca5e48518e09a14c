#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/ZDBehaviour.h"

class BestTimeDataManager;

// The player's progress in the store: the level counter, the current map number, kart unlocks and a
// nickname. Keeps nothing in memory: every read goes to the store and every change is written at once.
class DataManager : public ZDBehaviour {
public:
    static inline const std::string PSEUDO = "PSEUDO";
    static inline const std::string LEVEL = "LEVEL";
    static inline const std::string KARTNAME = "KARTNAME";
    static inline const std::string MAP_NUMBER = "MAP_NUMBER";
    static constexpr int DEFAULT_LEVEL = 1;
    static constexpr int DEFAULT_MAP_NUMBER = 1;

    // Set in the main scene.
    engine::Ref<BestTimeDataManager> bestTimeDataManager;

    int GetLevel() const;
    int NextLevel();
    int PrevLevel();
    int GetMapNumber() const;
    // No upper bound: the caller decides what a number past the map table means.
    int NextMap();
    int PrevMap();
    std::string GetPseudo() const;
    void SetPseudo(const std::string& pseudo);
    bool IsUnlockedKart(const std::string& kartName) const;
    void UnlockNumCharacter(const std::string& kartName);

    static void Reflect(engine::TypeBuilder<DataManager>& type);
};
