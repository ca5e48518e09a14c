/*
 * Edits a UTF-8 string from the keyboard while the UI system gives this field the focus.
 * Activation and deactivation only ask that system to change focus; the focus callbacks then set
 * the flag and report the end of the edit. Changes to the text through its setters refresh the two
 * text components.
 */
#include "engine/ui/InputField.h"

#include "engine/assets/FieldReader.h"
#include "engine/input/Input.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiSystem.h"

namespace engine {

ENGINE_COMPONENT(InputField, 0);

void InputField::Reflect(TypeBuilder<InputField>& type) {
    type.DerivesFrom<Selectable>();
    DeclareFields(type,
                  Field("text", &InputField::text),
                  Field("characterLimit", &InputField::characterLimit),
                  Field("textComponent", &InputField::textComponent),
                  Field("placeholder", &InputField::placeholder),
                  Field("onValueChanged", &InputField::onValueChanged),
                  Field("onEndEdit", &InputField::onEndEdit));
    type.Method("ActivateInputField", &InputField::ActivateInputField)
        .Method("DeactivateInputField", &InputField::DeactivateInputField);
}

namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "é", two bytes long,
// counts as one.
size_t CountCharacters(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

void PopCharacter(std::string& s) {
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;  // stop after the lead byte of the last character
    }
}

}  // namespace

void InputField::SetText(const std::string& value) {
    // Unchanged text ends here, so TakeKeyboard can call this every time without notifying
    // listeners.
    if (value == text) return;
    text = value;
    Show();
    onValueChanged.Invoke(text);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    text = value;
    Show();
}

void InputField::ActivateInputField() {
    if (isActiveAndEnabled() && IsInteractable()) UiSystem::Get().SetFocus(this);
}

void InputField::DeactivateInputField() {
    // Without this check, a field that lacks the focus would take it from whichever one holds it.
    if (focused_) UiSystem::Get().SetFocus(nullptr);
}

void InputField::OnEnable() { Show(); }
void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::OnFocusGained() { focused_ = true; }

void InputField::OnFocusLost() {
    focused_ = false;
    onEndEdit.Invoke(text);
}

void InputField::TakeKeyboard(const Input& input) {
    std::string value = text;
    // Typed text gathers in a copy, so listeners hear of one change however many characters arrive
    // together.
    for (size_t i = 0; i < input.inputString().size();) {
        // Whole characters only, so a limit never splits one.
        size_t len = 1;
        const unsigned char lead = static_cast<unsigned char>(input.inputString()[i]);
        // The lead byte gives the length of the sequence: 0xC3 starts two bytes, 0xE2 three, 0xF0
        // four.
        if (lead >= 0xF0) len = 4; else if (lead >= 0xE0) len = 3; else if (lead >= 0xC0) len = 2;
        const std::string ch = input.inputString().substr(i, len);
        i += len;
        if (ch == "\n" || ch == "\r") continue;
        if (characterLimit > 0 && CountCharacters(value) >= static_cast<size_t>(characterLimit)) break;
        value += ch;
    }
    // Runs after the typed text is added, so Backspace arriving with new characters removes the
    // last of those.
    if (input.GetKeyDown(Key::Backspace)) PopCharacter(value);
    SetText(value);
    // The text is stored before the focus goes, so onEndEdit gets the final value.
    if (input.GetKeyDown(Key::Return) || input.GetKeyDown(Key::Escape)) DeactivateInputField();
}

void InputField::Show() {
    if (TextGraphic* t = textComponent.Get()) t->SetText(text);
    if (TextGraphic* p = placeholder.Get()) p->SetEnabled(text.empty());
}

}  // namespace engine
