#pragma once

#include "engine/core/Object.h"
#include "engine/ui/PointerDownHandler.h"
#include "game/ZDBehaviour.h"

class SelectionScreen;
namespace engine {
class Button;
template <class T>
class TypeBuilder;
}  // namespace engine

// An ability icon of the selection screen: pressing it opens the ability's bubble, releasing over it
// closes the bubble again.
class SkillUI : public ZDBehaviour, public engine::PointerDownHandler {
public:
    // 1 = the first ability slot, any other value the second.
    int abilityID = 1;
    engine::Ref<engine::Button> bAbility;

    void OnPointerDown(const engine::PointerEventData& event) override;
    void CloseBubble();

    static void Reflect(engine::TypeBuilder<SkillUI>& type);

protected:
    void Start() override;

private:
    engine::Ref<SelectionScreen> _selectionScreen;
};
