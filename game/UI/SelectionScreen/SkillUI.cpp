/*
 * Forwards presses on one icon to the selection screen, which owns the bubble. The press arrives
 * through OnPointerDown and the release through the button's click event, so the two halves of the
 * gesture come by different routes.
 */
#include "game/UI/SelectionScreen/SkillUI.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "game/UI/SelectionScreen/SelectionScreen.h"

ENGINE_COMPONENT(SkillUI, 0);

void SkillUI::Reflect(engine::TypeBuilder<SkillUI>& type) {
    type.DerivesFrom<ZDBehaviour>();
    engine::DeclareFields(type, engine::Field("abilityID", &SkillUI::abilityID), engine::Field("bAbility", &SkillUI::bAbility));
    type.Method("CloseBubble", &SkillUI::CloseBubble);
}

void SkillUI::Start() {
    // Looked up once and kept; with no selection screen found, both handlers do nothing.
    _selectionScreen = engine::FindObjectOfType<SelectionScreen>();
    if (bAbility) bAbility->onClick.AddListener([this] { CloseBubble(); });
}

void SkillUI::OnPointerDown(const engine::PointerEventData& /*event*/) {
    if (SelectionScreen* screen = _selectionScreen.Get()) screen->OpenBubble(abilityID);
}

void SkillUI::CloseBubble() {
    if (SelectionScreen* screen = _selectionScreen.Get()) screen->CloseBubble();
}
