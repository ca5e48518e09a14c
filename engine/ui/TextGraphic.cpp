#include "engine/ui/TextGraphic.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

namespace engine {

void TextGraphic::Paint(UiPainter& painter, float groupAlpha) const {
    const RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return;
    Vec4 c = color * tint();
    c.w *= groupAlpha;
    if (c.w <= 0) return;
    painter.Text(*rt, *this, c);
}

}  // namespace engine
