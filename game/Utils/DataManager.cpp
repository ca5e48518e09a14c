/*
 * Reads and steps the player's progress through entries of the store. The step methods build on
 * the matching getter, store the new number and return it, so the caller needs no second read. A
 * map number below the first is raised on reading, while a stored level is returned as it is.
 */
#include "game/Utils/DataManager.h"

#include <algorithm>

#include "engine/assets/FieldReader.h"
#include "engine/core/Maths.h"
#include "game/Utils/BestTimeDataManager.h"
#include "velkit/Abstracts/ADataManager.h"

ENGINE_COMPONENT(DataManager, -1);

void DataManager::Reflect(engine::TypeBuilder<DataManager>& type) {
    engine::DeclareFields(type, engine::Field("bestTimeDataManager", &DataManager::bestTimeDataManager));
}

int DataManager::GetLevel() const { return ADataManager::GetInt(LEVEL, DEFAULT_LEVEL); }

int DataManager::NextLevel() {
    const int level = engine::math::SaturatingAdd(GetLevel(), 1);
    ADataManager::SetInt(LEVEL, level);
    return level;
}

int DataManager::PrevLevel() {
    // At level 1 the sum is 0 and the floor brings it back to 1, so the first level is stored
    // again.
    const int level = std::max(DEFAULT_LEVEL, engine::math::SaturatingAdd(GetLevel(), -1));
    ADataManager::SetInt(LEVEL, level);
    return level;
}

int DataManager::GetMapNumber() const {
    // The first map is always open: a stored 0 or below (or a value that reads as 0) means it.
    return std::max(DEFAULT_MAP_NUMBER, ADataManager::GetInt(MAP_NUMBER, DEFAULT_MAP_NUMBER));
}

int DataManager::NextMap() {
    // The getter's floor counts here: a stored 0 reads as 1, so the next map is 2.
    const int number = engine::math::SaturatingAdd(GetMapNumber(), 1);
    ADataManager::SetInt(MAP_NUMBER, number);
    return number;
}

int DataManager::PrevMap() {
    // GetMapNumber gives at least 1, so the plain subtraction cannot overflow.
    const int number = std::max(DEFAULT_MAP_NUMBER, GetMapNumber() - 1);
    ADataManager::SetInt(MAP_NUMBER, number);
    return number;
}

std::string DataManager::GetPseudo() const { return ADataManager::GetString(PSEUDO, "Player"); }

void DataManager::SetPseudo(const std::string& pseudo) { ADataManager::SetString(PSEUDO, pseudo); }

bool DataManager::IsUnlockedKart(const std::string& kartName) const {
    return ADataManager::GetInt(KARTNAME + kartName, 0) == 1;
}

void DataManager::UnlockNumCharacter(const std::string& kartName) { ADataManager::SetInt(KARTNAME + kartName, 1); }
