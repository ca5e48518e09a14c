#pragma once

#include "engine/core/Component.h"
#include "engine/core/Maths.h"

namespace engine {

class RectTransform;
class UiPainter;

// Something a widget draws in its rectangle: a colour (with alpha), and whether it catches pointer input
// (a raycast target). The top-most raycast target under the pointer gets the input, so a full-screen
// raycast target blocks everything beneath it.
class Graphic : public Component {
public:
    static void Reflect(TypeBuilder<Graphic>& type);

    Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;

    float alpha() const { return color.w; }
    void SetAlpha(float a) { color.w = a; }
    void SetColor(Vec4 c) { color = c; }
    RectTransform* rectTransform() const;

    // The colour a selectable's state lays over this graphic (white when none).
    Vec4 tint() const { return tint_; }
    void SetTint(Vec4 tint) { tint_ = tint; }

    // Draws into the painter with the subtree's group alpha.
    virtual void Paint(UiPainter& painter, float groupAlpha) const = 0;

private:
    Vec4 tint_{1.0f};
};

}  // namespace engine
