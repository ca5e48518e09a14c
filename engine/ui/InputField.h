#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Input;
class TextGraphic;

// A one-line text entry. A click gives it the keyboard: typed text is added (up to the character limit,
// when there is one), Backspace removes the last character, Return or a press elsewhere ends the edit.
// The text shows in its text component, the placeholder while it is empty.
class InputField : public Selectable, public PointerClickHandler {
public:
    static void Reflect(TypeBuilder<InputField>& type);

    std::string text;
    int characterLimit = 0;  // 0: no limit (in characters, not bytes)
    Ref<TextGraphic> textComponent;
    Ref<TextGraphic> placeholder;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEventData& event) override;

    // From the UI system while focused.
    void TakeKeyboard(const Input& input);
    void OnFocusGained();
    void OnFocusLost();

private:
    void Show();
    bool focused_ = false;
};

}  // namespace engine
