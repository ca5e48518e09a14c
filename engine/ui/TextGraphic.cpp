/*
 * Reflects the text settings on top of Graphic's and hands the text to the painter with its final
 * colour. Layout and glyphs are left to the painter, which receives the rectangle and this object.
 */
#include "engine/ui/TextGraphic.h"

#include "engine/assets/FieldReader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

namespace engine {

ENGINE_COMPONENT(TextGraphic, 0);

void TextGraphic::Reflect(TypeBuilder<TextGraphic>& type) {
    type.DerivesFrom<Graphic>();
    DeclareFields(type,
                  Field("text", &TextGraphic::text),
                  Field("fontSize", &TextGraphic::fontSize),
                  Field("alignment", &TextGraphic::alignment),
                  Field("wordWrap", &TextGraphic::wordWrap),
                  Field("autoSize", &TextGraphic::autoSize),
                  Field("minSize", &TextGraphic::minSize),
                  Field("maxSize", &TextGraphic::maxSize),
                  Field("lineSpacing", &TextGraphic::lineSpacing));
}

void TextGraphic::Paint(UiPainter& painter, float groupAlpha) const {
    const RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return;
    // Alphas multiply: 0.8 from colour and tint under a group at 0.5 paints at 0.4, and zero
    // paints nothing.
    Vec4 c = color * tint();
    c.w *= groupAlpha;
    if (c.w <= 0) return;
    painter.Text(*rt, *this, c);
}

}  // namespace engine
