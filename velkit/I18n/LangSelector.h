#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class UiImage;
template <class T>
class TypeBuilder;
}  // namespace engine

// One language button of the settings window's language list: shows the language's flag and, when
// tapped, makes it the player's language.
class LangSelector : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<LangSelector>& type);

    engine::Ref<engine::Button> bLang;
    engine::Ref<engine::UiImage> icon;
    std::string _lang;

    // Binds the selector to `lang`; `onChoose` (may be empty) runs after the language is set.
    void Init(const std::string& lang, std::function<void()> onChoose);
};
