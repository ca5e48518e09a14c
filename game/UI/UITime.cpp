/*
 * Writes a time and an icon into two optional widgets; if one is unset, the other is still filled.
 * The icon is assigned as given, so passing null replaces the one shown before.
 */
#include "game/UI/UITime.h"

#include "engine/assets/FieldReader.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiImage.h"
#include "game/Extensions/ZdFloatExtensions.h"

ENGINE_COMPONENT(UITime, 0);

void UITime::Reflect(engine::TypeBuilder<UITime>& t) {
    t.DerivesFrom<ZDBehaviour>();
    engine::DeclareFields(t, engine::Field("tTime", &UITime::tTime), engine::Field("spriteIcon", &UITime::spriteIcon));
}

void UITime::DisplayTime(float time, const engine::Sprite* icon) {
    if (tTime) tTime->SetText(ZdFloatExtensions::ToStringTime(time, 2));
    if (spriteIcon) spriteIcon->sprite = icon;
}

void UITime::DisplayTime(const engine::Sprite* icon) {
    if (tTime) tTime->SetText("--:--:--");
    if (spriteIcon) spriteIcon->sprite = icon;
}
