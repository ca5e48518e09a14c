#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class ScreenKeyboard;
class TextGraphic;

// The box of an open on-screen keyboard: a canvas above every other, kept across scene changes. Each
// frame it feeds the keyboard the typed text and keys and shows the text; it goes when the keyboard closes.
class ScreenKeyboardOverlay : public Component {
public:
    static constexpr int kSortingOrder = 30000;

    // The box's object tree, made for `keyboard`.
    static ScreenKeyboardOverlay& Create(const std::shared_ptr<ScreenKeyboard>& keyboard);

    void Update() override;
    void OnDestroy() override;

private:
    void Show();

    std::weak_ptr<ScreenKeyboard> keyboard_;
    Ref<TextGraphic> text_;
    Ref<TextGraphic> placeholder_;
};

}  // namespace engine
