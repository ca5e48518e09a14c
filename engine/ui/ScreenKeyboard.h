#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class ScreenKeyboardOverlay;

// The on-screen keyboard of the desktop: a text entry box drawn over everything while it is open, fed
// by SDL's text input. Enter confirms (status Done), Escape cancels (Canceled); with `multiline`, Shift
// and Enter start a new line. Opening another keyboard, or the box's object going away, loses focus
// (LostFocus). The layout kind, autocorrection and alert options have no meaning on a desktop keyboard and
// are kept only as given. The box closes itself once nobody holds the keyboard.
class ScreenKeyboard {
public:
    enum class KeyboardType { Default, Numbers, Email, Url, Search };
    enum class Status { Visible, Done, Canceled, LostFocus };
    struct Options {
        KeyboardType keyboardType = KeyboardType::Default;
        bool autocorrection = true;
        bool multiline = false;
        bool secure = false;  // the box shows one '*' per character
        bool alert = false;
        std::string textPlaceholder;  // shown, dimmed, while the text is empty
        int characterLimit = 0;       // characters (not bytes); 0 is no limit
    };

    // Opens the box with `text` (cut to the limit). The previous keyboard, if still open, loses focus.
    static std::shared_ptr<ScreenKeyboard> Open(const std::string& text, const Options& options);
    // The keyboard shown now, if any.
    static ScreenKeyboard* current();

    bool active() const { return status_ == Status::Visible; }
    Status status() const { return status_; }
    const std::string& text() const { return text_; }
    const Options& options() const { return options_; }
    // What the box shows: the text, masked when secure.
    std::string shownText() const;

    // Editing, as the box does from the keys of each frame.
    void Type(const std::string& utf8);
    void Backspace();
    void Close(Status status);

private:
    friend class ScreenKeyboardOverlay;
    ScreenKeyboard() = default;

    std::string text_;
    Options options_;
    Status status_ = Status::Visible;
    Ref<ScreenKeyboardOverlay> overlay_;
};

}  // namespace engine
