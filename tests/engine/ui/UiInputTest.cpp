/*
 * Drives the UI with simulated presses, raw pointer phases and injected keyboard input, and checks
 * which widget reacts and which listeners fire. Widgets hang under one canvas made in SetUp, and
 * listeners append to local counters or vectors, so an expectation can cover the order and number
 * of calls as well as the final state. A raw Down, Move and Up sequence is used where the state
 * between the phases matters, with a layout pass before the first Down so that hit tests have
 * current rectangles. Positions are screen pixels with y growing upwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/input/GestureHost.h"
#include "engine/input/Input.h"
#include "engine/input/PanGesture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "UiFixture.h"

namespace {

using engine::Button;
using engine::PointerEvent;
using engine::Vec2;

// GoogleTest builds a new fixture object for each test, so the canvas and the widgets on it are
// not carried from one test to the next by this class.
class UiInputTest : public testsupport::UiFixture {
protected:
    void SetUp() override {
        // The base set-up has to run first, because NewCanvas builds on what it prepares.
        UiFixture::SetUp();
        canvas = &NewCanvas();
    }
    engine::GameObject* canvas = nullptr;
};

TEST_F(UiInputTest, TheTopMostWidgetTakesTheClickAndOverlaysBlockWhatLiesBeneath) {
    // Positions are widget centres: `below` spans x 400 to 600 and `above` spans 450 to 650. So x
    // = 420 hits one button, while x = 560 lies in the overlap and tests the order.
    Button& below = WidgetWith<Button>(*canvas, "below", {500, 500}, {200, 200});
    Button& above = WidgetWith<Button>(*canvas, "above", {550, 500}, {200, 200});
    std::vector<std::string> clicks;
    below.onClick.AddListener([&] { clicks.push_back("below"); });
    above.onClick.AddListener([&] { clicks.push_back("above"); });
    // A label over `below` that is no raycast target lets the press through.
    auto& label = WidgetWith<engine::Text>(*canvas, "label", {420, 500}, {40, 40});
    label.raycastTarget = false;

    Press({420, 500});  // only `below` is there
    Press({560, 500});  // both: the later sibling draws on top
    EXPECT_EQ(clicks, (std::vector<std::string>{"below", "above"}));

    // The text of a button is its child: a press on it goes up to the button.
    auto& caption = WidgetWith<engine::Text>(above.gameObject(), "caption", {100, 100}, {50, 50});
    EXPECT_EQ(&caption.gameObject().transform().parent()->gameObject(), &above.gameObject());
    // The caption is centred in its 200x200 parent, so this point is also the middle of `above`;
    // the text is hit first and the click has to climb to the parent.
    Press(caption.rectTransform()->WorldCenter());
    EXPECT_EQ(clicks.back(), "above");

    // A full-screen overlay on a canvas above catches every press.
    engine::GameObject& popup = NewCanvas("popup", 10);
    engine::RectTransform& dim = Widget(popup, "dim", {0, 0}, {0, 0}, {0, 0});
    dim.SetFill();
    dim.gameObject().AddComponent<engine::UiImage>().color = {0, 0, 0, 0};  // invisible, still blocks
    clicks.clear();
    Press({560, 500});
    EXPECT_TRUE(clicks.empty());
    ui().Layout();
    EXPECT_EQ(ui().PressTargetAt({560, 500}), nullptr) << "the overlay has no handler: the press goes nowhere";

    // A group that lets rays through opens the way again.
    popup.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    Press({560, 500});
    EXPECT_EQ(clicks, (std::vector<std::string>{"above"}));
}

TEST_F(UiInputTest, ButtonNeedsInteractableAndReleaseOverItAndListenersCanBeRemoved) {
    Button& button = WidgetWith<Button>(*canvas, "b", {300, 300}, {100, 100});
    int clicks = 0;
    const auto id = button.onClick.AddListener([&] { ++clicks; });
    Press({300, 300});
    EXPECT_EQ(clicks, 1);

    button.SetInteractable(false);
    Press({300, 300});
    EXPECT_EQ(clicks, 1) << "not interactable: it still takes the press but ignores it";
    button.SetInteractable(true);
    canvas->AddComponent<engine::CanvasGroup>().interactable = false;
    // Asked without a layout pass in between, so the answer must take the group on the canvas into
    // account at the moment of the call.
    EXPECT_FALSE(button.IsInteractable());
    canvas->GetComponent<engine::CanvasGroup>()->interactable = true;

    // Down on the button, up elsewhere: no click, but the button saw both down and up.
    ui().Layout();
    Pointer(PointerEvent::Phase::Down, {300, 300});
    EXPECT_TRUE(button.isPressed());
    Pointer(PointerEvent::Phase::Up, {900, 900});
    EXPECT_FALSE(button.isPressed());
    EXPECT_EQ(clicks, 1);

    button.onClick.RemoveListener(id);
    Press({300, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputTest, ToggleAndSliderFireOnlyWhenTheValueChanges) {
    engine::Toggle& toggle = WidgetWith<engine::Toggle>(*canvas, "toggle", {200, 200}, {100, 100});
    std::vector<bool> toggled;
    toggle.onValueChanged.AddListener([&](bool v) { toggled.push_back(v); });
    toggle.SetIsOn(true);  // already on
    toggle.SetIsOn(false);
    toggle.SetIsOn(false);
    Press({200, 200});  // a click flips it
    toggle.SetIsOnWithoutNotify(false);
    // The first SetIsOn(true) and the second SetIsOn(false) change nothing, and the silent setter
    // reports nothing. That leaves the first change to false and the click that flips it back to
    // true.
    EXPECT_EQ(toggled, (std::vector<bool>{false, true}));
    EXPECT_FALSE(toggle.isOn);

    engine::Slider& slider = WidgetWith<engine::Slider>(*canvas, "slider", {600, 1000}, {1000, 50});
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    std::vector<float> values;
    slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });
    slider.SetValue(0);     // unchanged
    slider.SetValue(3.4f);  // rounds to 3
    slider.SetValue(3.2f);  // still 3
    slider.SetValue(42);    // clamps to 10
    slider.SetValue(10);
    EXPECT_EQ(values, (std::vector<float>{3, 10}));

    // A press at 30% along the slider and a drag to 70%.
    ui().Layout();
    Pointer(PointerEvent::Phase::Down, {100 + 300, 1000});
    Pointer(PointerEvent::Phase::Move, {100 + 700, 1000});
    Pointer(PointerEvent::Phase::Up, {100 + 700, 1000});
    // The slider is 1000 wide around x = 600, so it starts at x = 100. Pressing at 400 gives 0.3 *
    // 10 = 3, a change from 10, and dragging to 800 gives 7. The release at the same place adds no
    // further value.
    EXPECT_EQ(values, (std::vector<float>{3, 10, 3, 7}));
}

TEST_F(UiInputTest, SliderMovesItsFillAndHandle) {
    engine::Slider& slider = WidgetWith<engine::Slider>(*canvas, "slider", {600, 1000}, {1000, 50});
    engine::RectTransform& fill = Widget(slider.gameObject(), "fill", {0, 0}, {0, 0}, {0, 0});
    // With anchors from {0,0} to {1,1} and no size of its own, the fill's extent comes from its
    // anchors, which is what the slider can move to show the value.
    fill.anchorMax = {1, 1};
    slider.fillRect = &fill;
    slider.SetValue(0.25f);
    ui().Layout();
    EXPECT_NEAR(fill.WorldCorners()[2].x, 100 + 250, 0.01f);
}

TEST_F(UiInputTest, DraggingAScrollViewTakesThePressFromAButtonInside) {
    engine::RectTransform& view = Widget(*canvas, "view", {0, 0}, {600, 1000}, {400, 400});
    view.gameObject().AddComponent<engine::UiImage>();
    view.gameObject().AddComponent<engine::RectMask>();
    engine::ScrollRect& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    // The view spans y 800 to 1200. Anchor and pivot at the top left put the content's top at 1200
    // and its bottom at 200, so the item, 900 above that bottom, is centred at y = 1100.
    engine::RectTransform& content = Widget(view.gameObject(), "content", {0, 1}, {0, 0}, {400, 1000}, {0, 1});
    scroll.content = &content;
    Button& item = WidgetWith<Button>(content.gameObject(), "item", {200, 900}, {400, 100});
    int clicks = 0;
    item.onClick.AddListener([&] { ++clicks; });
    ui().Layout();
    const Vec2 at = item.gameObject().GetComponent<engine::RectTransform>()->WorldCenter();
    EXPECT_NEAR(at.y, 1100, 0.01f) << "the content hangs from the view's top edge";

    Pointer(PointerEvent::Phase::Down, at);
    Pointer(PointerEvent::Phase::Move, at + Vec2(0, 150));
    EXPECT_FALSE(item.isPressed()) << "the drag took the pointer over";
    Pointer(PointerEvent::Phase::Up, at + Vec2(0, 150));
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content.anchoredPosition().y, 150, 0.01f);

    // Never past the end of the content: 1000 high in a 400-high view moves at most 600.
    Pointer(PointerEvent::Phase::Down, at);
    // After the first drag the item is centred at y = 1250, above the view, so this second press
    // lands on the view's own image. The drag must work from there too.
    Pointer(PointerEvent::Phase::Move, at + Vec2(0, 2000));
    Pointer(PointerEvent::Phase::Up, at + Vec2(0, 2000));
    EXPECT_NEAR(content.anchoredPosition().y, 600, 0.01f);
    EXPECT_NEAR(scroll.normalizedPosition().y, 0, 1e-4f);

    // Outside the mask the content is clipped: a press there does not reach it.
    content.gameObject().AddComponent<engine::UiImage>();
    ui().Layout();
    EXPECT_EQ(ui().Raycast({600, 1100}), content.gameObject().GetComponent<engine::UiImage>());
    // Scrolled by 600, the content spans y 800 to 1800. The point at 1300 is inside that rectangle
    // but above the view's top edge at 1200, so the mask alone decides the result.
    EXPECT_EQ(ui().Raycast({600, 1300}), nullptr);
}

TEST_F(UiInputTest, DropdownOpensAListOverEverythingAndChoosing) {
    engine::Dropdown& dropdown = WidgetWith<engine::Dropdown>(*canvas, "dropdown", {600, 1500}, {400, 80});
    engine::Text& caption = WidgetWith<engine::Text>(dropdown.gameObject(), "caption", {200, 40}, {400, 80});
    dropdown.captionText = &caption;
    dropdown.options = {"EN", "FR", "DE"};
    // The options and the caption were assigned as plain fields, so the shown text is brought up
    // to date by hand.
    dropdown.RefreshShownValue();
    std::vector<int> chosen;
    dropdown.onValueChanged.AddListener([&](int v) { chosen.push_back(v); });
    Button& behind = WidgetWith<Button>(*canvas, "behind", {600, 1380}, {400, 80});
    int behindClicks = 0;
    behind.onClick.AddListener([&] { ++behindClicks; });

    Press({600, 1500});
    ASSERT_TRUE(dropdown.isShown());
    Frames(1);  // the list lays out
    // Item 1 lies 1.5 rows below the dropdown's bottom edge, over the button behind.
    Press({600, 1460 - 80 - 40});
    // Rows are 80 high: item 0 spans y 1380 to 1460 and item 1 spans 1300 to 1380, so the press at
    // 1340 hits the middle of item 1.
    EXPECT_EQ(chosen, std::vector<int>{1});
    EXPECT_EQ(behindClicks, 0);
    EXPECT_EQ(caption.text, "FR");
    EXPECT_FALSE(dropdown.isShown());
    dropdown.SetValue(1);
    EXPECT_EQ(chosen.size(), 1u);

    Press({600, 1500});
    Frames(1);
    Press({100, 100});  // the blocker closes it without a choice
    EXPECT_FALSE(dropdown.isShown());
    EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(UiInputTest, InputFieldTakesTypedTextWhileFocused) {
    engine::InputField& field = WidgetWith<engine::InputField>(*canvas, "field", {600, 600}, {600, 100});
    engine::Text& shown = WidgetWith<engine::Text>(field.gameObject(), "text", {300, 50}, {600, 100});
    field.textComponent = &shown;
    field.characterLimit = 4;
    std::vector<std::string> ended;
    field.onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
    engine::Input& input = engine::Input::Main();
    // Input::Main() is shared by the whole process. Resetting it here and at the end keeps typed
    // text and held keys from leaking between tests.
    input.Reset();

    // The program's loop ends each frame's input with NextFrame; the test does the same.
    input.InjectText("ignored");
    Frames(1);
    EXPECT_EQ(field.text, "");
    // Ends the frame that held "ignored"; otherwise that text could still be pending when the
    // press below gives the field focus.
    input.NextFrame();
    Press({600, 600});
    EXPECT_TRUE(field.isFocused());
    input.InjectText("h\xC3\xA9llo");  // five characters, one of two bytes: the limit keeps four
    Frames(1);
    // The limit counts characters, not bytes: four characters remain, which take five bytes.
    // Cutting at four bytes would lose the second "l".
    EXPECT_EQ(field.text, "h\xC3\xA9ll");
    input.NextFrame();
    input.InjectKey(engine::Key::Backspace, true);
    Frames(1);
    input.InjectKey(engine::Key::Backspace, false);
    EXPECT_EQ(shown.text, "h\xC3\xA9l");
    Press({100, 100});  // a press elsewhere ends the edit
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"h\xC3\xA9l"});
    input.Reset();
}

TEST_F(UiInputTest, TouchesOnWidgetsAreClaimedFromGestures) {
    WidgetWith<Button>(*canvas, "b", {300, 300}, {100, 100});
    WidgetWith<engine::UiImage>(*canvas, "picture", {800, 800}, {100, 100});
    ui().Layout();
    engine::GestureHost host;
    // PressTargetAt finds a widget that handles presses, not merely one that is drawn. That is why
    // the button claims the pointer and the plain image leaves it to the gesture.
    host.SetPointerClaim([this](const PointerEvent& e) { return ui().PressTargetAt(e.position) != nullptr; });
    engine::PanGesture pan;
    host.Add(pan);
    int changes = 0;
    pan.AddStateChangedListener([&](engine::PanGesture&) { ++changes; });

    host.HandlePointer({0, PointerEvent::Phase::Down, {300, 300}});
    host.HandlePointer({0, PointerEvent::Phase::Up, {300, 300}});
    EXPECT_EQ(changes, 0) << "a press on the button is the UI's";
    host.HandlePointer({0, PointerEvent::Phase::Down, {800, 800}});
    EXPECT_EQ(pan.state(), engine::GestureState::Began) << "an image alone takes no press: the joystick gets it";
    host.HandlePointer({0, PointerEvent::Phase::Up, {800, 800}});
}

}  // namespace
