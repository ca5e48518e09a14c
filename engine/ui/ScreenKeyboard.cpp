#include "engine/ui/ScreenKeyboard.h"

#include <SDL.h>

#include "engine/core/Runtime.h"
#include "engine/ui/ScreenKeyboardOverlay.h"

namespace engine {
namespace {

std::weak_ptr<ScreenKeyboard>& Current() {
    static std::weak_ptr<ScreenKeyboard> current;
    return current;
}

size_t CharacterLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

size_t CountCharacters(const std::string& text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i += CharacterLength(static_cast<unsigned char>(text[i]))) ++count;
    return count;
}

// SDL sends text events only while text input is on (it is on by default on a desktop, and other text
// fields rely on it, so it is never switched off here); a run without video has none to switch.
void StartTextInput() {
    if (SDL_WasInit(SDL_INIT_VIDEO) && !SDL_IsTextInputActive()) SDL_StartTextInput();
}

}  // namespace

std::shared_ptr<ScreenKeyboard> ScreenKeyboard::Open(const std::string& text, const Options& options) {
    if (auto previous = Current().lock(); previous && previous->active()) previous->Close(Status::LostFocus);
    std::shared_ptr<ScreenKeyboard> keyboard(new ScreenKeyboard());
    keyboard->options_ = options;
    keyboard->Type(text);
    Current() = keyboard;
    StartTextInput();
    keyboard->overlay_ = &ScreenKeyboardOverlay::Create(keyboard);
    return keyboard;
}

ScreenKeyboard* ScreenKeyboard::current() {
    auto keyboard = Current().lock();
    return keyboard && keyboard->active() ? keyboard.get() : nullptr;
}

std::string ScreenKeyboard::shownText() const {
    return options_.secure ? std::string(CountCharacters(text_), '*') : text_;
}

void ScreenKeyboard::Type(const std::string& utf8) {
    if (!active()) return;
    size_t count = CountCharacters(text_);
    for (size_t i = 0; i < utf8.size();) {
        const size_t length = CharacterLength(static_cast<unsigned char>(utf8[i]));
        const std::string ch = utf8.substr(i, length);
        i += length;
        if ((ch == "\n" || ch == "\r") && !options_.multiline) continue;
        if (options_.characterLimit > 0 && count >= static_cast<size_t>(options_.characterLimit)) break;
        text_ += ch;
        ++count;
    }
}

void ScreenKeyboard::Backspace() {
    if (!active() || text_.empty()) return;
    size_t end = text_.size() - 1;
    // Back over continuation bytes to the character's first byte.
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
    text_.erase(end);
}

void ScreenKeyboard::Close(Status status) {
    if (!active() || status == Status::Visible) return;
    status_ = status;
    if (ScreenKeyboardOverlay* overlay = overlay_.Get()) Destroy(overlay->gameObject());
    overlay_ = nullptr;
}

}  // namespace engine
