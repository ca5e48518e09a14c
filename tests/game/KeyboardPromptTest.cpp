/*
 * Feeds typed text and key presses to the prompt frame by frame and records each text handed to
 * the action, so a cancel shows as a record that did not grow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/ZDBehaviour.h"
#include "support/KeyboardFixture.h"

namespace {

using engine::Key;

class KeyboardPromptTest : public testsupport::KeyboardFixture {};

// A game component that asks for a name.
class NamePrompt : public ZDBehaviour {};

TEST_F(KeyboardPromptTest, OpenKeyboardCallsTheActionOnlyWhenConfirmed) {
    auto& prompt = engine::GameObject::Create("Prompt").AddComponent<NamePrompt>();
    std::vector<std::string> typed;
    prompt.OpenKeyboard([&](const std::string& text) { typed.push_back(text); }, "Kart");
    Frame("y");
    EXPECT_TRUE(typed.empty());
    Frame("", {Key::Return});
    Frames(2);
    EXPECT_EQ(typed, std::vector<std::string>{"Karty"});

    prompt.OpenKeyboard([&](const std::string& text) { typed.push_back(text); }, "Kart");
    Frame("z", {Key::Escape});
    Frames(2);
    // The one entry is the first prompt's "Karty"; the z typed along with Escape never reached the
    // action.
    EXPECT_EQ(typed.size(), 1u);
}

}  // namespace
