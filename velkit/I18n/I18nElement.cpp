/*
 * Binds one label to the translation manager. Awake finds the label and takes its text as the key,
 * translates it once and registers with the manager, which calls UpdateText again at each language
 * change. Destruction outside of quitting unregisters it.
 */
#include "velkit/I18n/I18nElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLabel.h"
#include "velkit/I18n/I18nManager.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(I18nElement, 0);

namespace {
I18nManager* Manager() {
    ZDManager* hub = ZDManager::instance();
    return hub ? hub->i18nManager() : nullptr;
}
}  // namespace

void I18nElement::Awake() {
    _text = gameObject().GetComponent<engine::Text>();
    if (_text) {
        // The key must be read before the first UpdateText, which overwrites the label's text with
        // the translation.
        _key = _text->text;
    } else {
        _textLabel = gameObject().GetComponent<engine::TextLabel>();
        if (!_textLabel) {
            engine::Log::Error("Text component not found for translation");
            return;
        }
        _key = _textLabel->text;
        usingTextLabel = true;
    }
    // Without the service library (a screen tried on its own) the label keeps its design-time text.
    I18nManager* manager = Manager();
    if (!manager) return;
    UpdateText();
    manager->AddElement(*this);
}

void I18nElement::UpdateText() {
    I18nManager* manager = Manager();
    if (!manager) return;
    std::string text = manager->GetString(_key, &gameObject());
    if (usingTextLabel) {
        // The reference is resolved on each call, so a label that has been destroyed is skipped.
        if (engine::TextLabel* label = _textLabel.Get()) label->SetText(std::move(text));
    } else if (engine::Text* label = _text.Get()) {
        label->SetText(std::move(text));
    }
}

void I18nElement::OnDestroyNotQuitting() {
    // The hub or its manager may already be gone at this point, and then there is no list to
    // leave.
    if (I18nManager* manager = Manager()) manager->DelElement(*this);
}
