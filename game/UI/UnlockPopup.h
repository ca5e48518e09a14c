#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/ZDBehaviour.h"

namespace engine {
class Button;
class TextGraphic;
class UiImage;
template <class T>
class TypeBuilder;
}  // namespace engine
class KartCustomization;

// The result screens' view of the next kart the player earns by level: a gauge toward its unlock level,
// or, on the race that reaches it, the unlocked text and a See button back home.
class UnlockPopup : public ZDBehaviour {
public:
    static void Reflect(engine::TypeBuilder<UnlockPopup>& t);

    // The unlock rules considered; only those unlocked by level count.
    std::vector<const KartCustomization*> karts;
    engine::Ref<engine::UiImage> monsterIcon;
    engine::Ref<engine::UiImage> iUnlockGauge;
    engine::Ref<engine::TextGraphic> tUnlocked;
    engine::Ref<engine::Button> bSee;

    // Chooses the kart from the stored level and shows the popup, or hides it when there is none.
    void InitPopup();
    // The level-unlocked kart with the lowest unlock level not below the stored level (the first listed
    // among equals); null when none is left.
    const KartCustomization* GetNextUnlockedKart() const;

protected:
    void Start() override;

private:
    // One click navigates; later ones wait for it.
    bool _navigating = false;
};
