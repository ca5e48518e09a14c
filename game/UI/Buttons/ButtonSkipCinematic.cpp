/*
 * A click stops the timeline and then hides the button, both looked up through the component at
 * the time of the click.
 */
#include "game/UI/Buttons/ButtonSkipCinematic.h"

#include "engine/anim/TimelinePlayer.h"
#include "engine/assets/FieldReader.h"
#include "engine/ui/Button.h"

ENGINE_COMPONENT(ButtonSkipCinematic, 0);

void ButtonSkipCinematic::Reflect(engine::TypeBuilder<ButtonSkipCinematic>& t) {
    t.DerivesFrom<ZDBehaviour>();
    engine::DeclareFields(t, engine::Field("cinematic", &ButtonSkipCinematic::cinematic),
                          engine::Field("button", &ButtonSkipCinematic::button));
}

void ButtonSkipCinematic::Awake() {
    ZDBehaviour::Awake();
    if (!button) return;
    // The button may outlive this component: reach it through a weak handle.
    button->onClick.AddListener([self = engine::Ref<ButtonSkipCinematic>(this)] {
        ButtonSkipCinematic* skip = self.Get();
        if (!skip) return;
        if (engine::TimelinePlayer* player = skip->cinematic.Get()) player->Stop();
        // The button hides even when there is no cinematic to stop, and once hidden it takes no
        // second click.
        if (engine::Button* b = skip->button.Get()) b->gameObject().SetActive(false);
    });
}
