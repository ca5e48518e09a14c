/*
 * Feeds typed text and key presses to the on-screen keyboard frame by frame and checks its status,
 * its text and what its box displays. The object returned by Open is kept by the test, so it can
 * still be asked for its result after the box has closed. The box itself is looked up by name in
 * the runtime.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScreenKeyboard.h"
#include "engine/ui/TextGraphic.h"
#include "support/KeyboardFixture.h"

namespace {

using engine::Key;
using engine::ScreenKeyboard;

class ScreenKeyboardTest : public testsupport::KeyboardFixture {
protected:
    // The two bracketed results tell a closed keyboard from one without a text object, and neither
    // can be mistaken for an empty text.
    std::string Shown() {
        engine::GameObject* box = runtime().Find("ScreenKeyboard");
        if (!box) return "<closed>";
        engine::Transform* text = box->transform().Find("Box/Text");
        return text ? text->gameObject().GetComponent<engine::TextGraphic>()->text : "<no text>";
    }
};

TEST_F(ScreenKeyboardTest, TypedTextIsConfirmedWithEnterOrCancelledWithEscape) {
    struct Case {
        ScreenKeyboard::Options options;
        std::vector<std::pair<std::string, std::vector<Key>>> frames;
        ScreenKeyboard::Status status;
        std::string text;
    };
    const ScreenKeyboard::Options plain;
    ScreenKeyboard::Options limited;
    limited.characterLimit = 4;
    ScreenKeyboard::Options multiline;
    multiline.multiline = true;
    const Case cases[] = {
        {plain, {{"Zo", {}}, {"é", {}}, {"", {Key::Return}}}, ScreenKeyboard::Status::Done, "PilotZoé"},
        {plain, {{"xy", {Key::Backspace}}, {"", {Key::Escape}}}, ScreenKeyboard::Status::Canceled, "Pilotx"},
        {limited, {{"abc", {}}, {"", {Key::Return}}}, ScreenKeyboard::Status::Done, "Pilo"},
        {multiline, {{"", {Key::LeftShift, Key::Return}}, {"2", {}}, {"", {Key::Return}}}, ScreenKeyboard::Status::Done,
         "Pilot\n2"},
        {plain, {{"a\nb", {}}, {"", {Key::Return}}}, ScreenKeyboard::Status::Done, "Pilotab"},  // one line only
    };
    // Text of a frame goes in before its keys: "xy" with Backspace leaves "Pilotx", and cancelling
    // keeps that text. A limit of 4 also cuts the opening "Pilot" to "Pilo", leaving no room for
    // "abc". With multiline, Shift and Return break the line while Return alone still confirms.
    for (const Case& c : cases) {
        const auto keyboard = ScreenKeyboard::Open("Pilot", c.options);
        ASSERT_TRUE(keyboard->active());
        for (const auto& [text, keys] : c.frames) Frame(text, keys);
        EXPECT_EQ(keyboard->status(), c.status) << c.text;
        EXPECT_EQ(keyboard->text(), c.text);
        Frames(1);
        EXPECT_EQ(Shown(), "<closed>") << c.text;
    }
}

TEST_F(ScreenKeyboardTest, SecureTextIsMaskedAndAPlaceholderShowsWhileEmpty) {
    ScreenKeyboard::Options options;
    options.secure = true;
    options.textPlaceholder = "Password";
    const auto keyboard = ScreenKeyboard::Open("", options);
    Frames(1);
    // The placeholder does not appear in the text object, which stays empty.
    EXPECT_EQ(Shown(), "");
    Frame("sé1");
    // Masking counts characters, not bytes: "sé1" is four bytes in UTF-8 but shows three stars.
    EXPECT_EQ(Shown(), "***");
    EXPECT_EQ(keyboard->text(), "sé1");

    // Opening another keyboard takes the focus from this one.
    const auto next = ScreenKeyboard::Open("x", {});
    EXPECT_EQ(keyboard->status(), ScreenKeyboard::Status::LostFocus);
    EXPECT_EQ(ScreenKeyboard::current(), next.get());
}

}  // namespace
