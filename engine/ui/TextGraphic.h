#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// Where text sits in its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A text in its rectangle: font size in canvas units, alignment, word wrapping and, when asked, the largest
// size between the minimum and maximum that fits the rectangle. Every script shows: Latin, Cyrillic, Han,
// kana and Hangul.
class TextGraphic : public Graphic {
public:
    static void Reflect(TypeBuilder<TextGraphic>& type);

    std::string text;
    float fontSize = 36.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = true;
    bool autoSize = false;
    float minSize = 10.0f;
    float maxSize = 72.0f;
    float lineSpacing = 1.0f;

    void SetText(std::string value) { text = std::move(value); }

    void Paint(UiPainter& painter, float groupAlpha) const override;
};

}  // namespace engine
