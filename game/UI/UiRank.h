#pragma once

#include "engine/core/Object.h"
#include "game/RankingSystem.h"
#include "game/ZDBehaviour.h"

namespace engine {
class GameObject;
class TextGraphic;
class UiImage;
template <class T>
class TypeBuilder;
}  // namespace engine

// One row of a result screen: the time and icon of one entry of the race's result table, and the rank
// points this row stands for, marked when it is the player's. It fills itself once, when it first starts.
class UiRank : public ZDBehaviour {
public:
    static void Reflect(engine::TypeBuilder<UiRank>& t);

    RankingSystem::Rank rank = RankingSystem::Rank::None;
    engine::Ref<engine::UiImage> iIcon;
    engine::Ref<engine::TextGraphic> tTime;
    engine::Ref<engine::TextGraphic> tRankValueBot;
    // The result-table entry shown.
    int id = 0;
    // Shown only on the player's own row (may be empty).
    engine::Ref<engine::GameObject> playerMark;

protected:
    void Start() override;
};
