#pragma once

#include <string>

#include "engine/core/Object.h"
#include "velkit/BaseManager.h"

namespace engine {
class Text;
class TextLabel;
}  // namespace engine

// Put on a text label: the label's design-time text is the key, and the label shows its translation in
// the player's language from creation on, again after every language change.
class I18nElement : public BaseManager {
public:
    std::string _key;
    // The label is the text-label library's rather than the UI toolkit's text.
    bool usingTextLabel = false;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::TextLabel> _textLabel;

    // Writes the translation of the key into the label.
    void UpdateText();

protected:
    void Awake() override;
    void OnDestroyNotQuitting() override;
};
