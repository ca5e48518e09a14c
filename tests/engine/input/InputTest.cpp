/*
 * Feeds SDL events and injected input to a local Input object and checks the state it reports,
 * without a window or a running engine. NextFrame starts a new frame: it clears what happened only
 * in the last one, such as presses and pointer steps, and keeps what is still held. Events handled
 * after it belong to the new frame.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// The event is zeroed first, so the fields not set here have a known value.
SDL_Event KeyEvent(uint32_t type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event MouseButton(uint32_t type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

TEST(Input, KeyDownCountsOnlyInTheFrameItWentDown) {
    Input input;
    input.NextFrame();
    input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_S));
    EXPECT_TRUE(input.GetKeyDown(Key::S));
    EXPECT_TRUE(input.GetKey(Key::S));
    EXPECT_FALSE(input.GetKeyDown(Key::A));
    input.NextFrame();
    input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_S, true));  // auto-repeat is not a new press
    // The press belonged to the frame before, while GetKey stays true until the key is released.
    EXPECT_FALSE(input.GetKeyDown(Key::S));
    EXPECT_TRUE(input.GetKey(Key::S));
    input.HandleEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_S));
    EXPECT_TRUE(input.GetKeyUp(Key::S));
    EXPECT_FALSE(input.GetKey(Key::S));
}

TEST(Input, PressAndReleaseInOneFrameStillReportsTheDown) {
    Input input;
    input.NextFrame();
    // Both changes fall in one frame. Looking only at the final state would miss a quick tap, so
    // down and up are remembered separately from held.
    input.InjectKey(Key::Space, true);
    input.InjectKey(Key::Space, false);
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKeyUp(Key::Space));
    EXPECT_FALSE(input.GetKey(Key::Space));
}

TEST(Input, MouseIsATouchInScreenPixelsFromTheBottomLeft) {
    Screen::SetSize(400, 800);
    Screen::SetPointScale(2.0f);  // a high-density window of 200 x 400 units
    Input input;
    input.NextFrame();
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 10;
    motion.motion.y = 20;
    input.HandleEvent(motion);  // hover moves the position but makes no touch step
    // SDL counts in window units from the top, the engine in pixels from the bottom. With a scale
    // of 2, x is 10 * 2 = 20 and y is 800 - 20 * 2 = 760.
    EXPECT_EQ(input.pointerPosition(), glm::vec2(20, 760));
    EXPECT_TRUE(input.pointerEvents().empty());
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 50, 100));
    motion.motion.x = 60;
    input.HandleEvent(motion);
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 60, 20));
    // The down, the move with the button held and the up are kept in order. The earlier hover is
    // not among them.
    ASSERT_EQ(input.pointerEvents().size(), 3u);
    EXPECT_EQ(input.pointerEvents()[0].phase, PointerEvent::Phase::Down);
    // Worked out the same way: 50 * 2 = 100 and 800 - 100 * 2 = 600.
    EXPECT_EQ(input.pointerEvents()[0].position, glm::vec2(100, 600));
    EXPECT_EQ(input.pointerEvents()[1].phase, PointerEvent::Phase::Move);
    EXPECT_EQ(input.pointerEvents()[2].phase, PointerEvent::Phase::Up);
    EXPECT_TRUE(input.pointerDownThisFrame());
    EXPECT_TRUE(input.pointerUpThisFrame());
    // The touch began and ended in this frame, so both edges are reported though nothing is held
    // any more.
    EXPECT_FALSE(input.pointerHeld());
    input.NextFrame();
    EXPECT_TRUE(input.pointerEvents().empty());
    EXPECT_FALSE(input.pointerDownThisFrame());
}

TEST(Input, LosingFocusCancelsAHeldTouch) {
    Input input;
    input.InjectPointerDown({5, 5});
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.HandleEvent(focus);
    EXPECT_FALSE(input.pointerHeld());
    // The touch ends as Cancel and not as Up, so its users can tell an interruption from a finger
    // being lifted.
    EXPECT_EQ(input.pointerEvents().back().phase, PointerEvent::Phase::Cancel);
}

TEST(Input, GamepadButtonsAndSticks) {
    Input input;
    EXPECT_FALSE(input.gamepadConnected());
    EXPECT_FALSE(input.Rumble(1, 1, 0.1f));  // no pad: nothing to shake
    input.InjectGamepadConnected(true);
    input.NextFrame();
    input.InjectButton(Input::Button::A, true);
    input.InjectStick(Input::Stick::Left, {0.5f, -1.0f});
    EXPECT_TRUE(input.GetButtonDown(Input::Button::A));
    EXPECT_TRUE(input.GetButton(Input::Button::A));
    EXPECT_EQ(input.GetStick(Input::Stick::Left), glm::vec2(0.5f, -1.0f));
    input.NextFrame();
    EXPECT_FALSE(input.GetButtonDown(Input::Button::A));
    // Held buttons carry over to the next frame, only the down edge is cleared.
    EXPECT_TRUE(input.GetButton(Input::Button::A));
    input.InjectGamepadConnected(false);
    // Disconnecting releases the buttons and centres the sticks. Otherwise a pad pulled out while
    // in use would seem held for ever.
    EXPECT_FALSE(input.GetButton(Input::Button::A));
    EXPECT_EQ(input.GetStick(Input::Stick::Left), glm::vec2(0.0f));
}

TEST(Input, QuitEventAndTypedText) {
    Input input;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL keeps typed text in a fixed array inside the event, so the copy is limited to its size.
    SDL_strlcpy(text.text.text, "hé", sizeof(text.text.text));
    input.HandleEvent(text);
    // The é is two bytes in UTF-8 and must arrive whole.
    EXPECT_EQ(input.inputString(), "hé");
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    input.HandleEvent(quit);
    EXPECT_TRUE(input.quitRequested());
}

}  // namespace
}  // namespace engine
