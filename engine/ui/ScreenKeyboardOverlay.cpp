/*
 * Builds the widget tree of an open keyboard and runs it each frame. Create assembles canvas,
 * shade, box and two labels, then links them to the keyboard through a weak pointer, so the box
 * does not keep the keyboard alive. Update passes input to the keyboard, which holds the text and
 * status, and Show copies the result back into the labels. Ending works from either side: a closed
 * or released keyboard destroys the object, and a destroyed object closes a keyboard still active.
 */
#include "engine/ui/ScreenKeyboardOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenKeyboard.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace engine {

ENGINE_COMPONENT(ScreenKeyboardOverlay, 0);

namespace {

// The anchors and pivot keep their centred defaults, so the position is the offset of the new
// rectangle's centre from its parent's centre.
RectTransform& Rect(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
    GameObject& go = GameObject::Create(name, &parent.transform());
    auto& rect = go.AddComponent<RectTransform>();
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
    return rect;
}

Text& Label(GameObject& parent, const std::string& name, Vec2 size, Vec4 color) {
    RectTransform& rect = Rect(parent, name, {0, 0}, size);
    auto& text = rect.gameObject().AddComponent<Text>();
    text.fontSize = 64.0f;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = color;
    text.raycastTarget = false;
    return text;
}

}  // namespace

ScreenKeyboardOverlay& ScreenKeyboardOverlay::Create(const std::shared_ptr<ScreenKeyboard>& keyboard) {
    GameObject& root = GameObject::Create("ScreenKeyboard");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
    root.AddComponent<CanvasScaler>();
    DontDestroyOnLoad(root);

    // The shade takes every press, so nothing under the box reacts while it is open.
    RectTransform& shade = Rect(root, "Shade", {0, 0}, {0, 0});
    // Anchors on the parent's corners with a zero size delta make the shade exactly as large as
    // the canvas.
    shade.anchorMin = {0, 0};
    shade.anchorMax = {1, 1};
    shade.gameObject().AddComponent<UiImage>().color = {0.0f, 0.0f, 0.0f, 0.55f};

    const float height = keyboard->options().multiline ? 640.0f : 200.0f;
    RectTransform& box = Rect(root, "Box", {0, 300}, {1100, height});
    box.gameObject().AddComponent<UiImage>().color = {0.97f, 0.97f, 1.0f, 1.0f};
    // Leaves 30 units at each side and 20 above and below: a single-line box of 1100 by 200 gives
    // labels of 1040 by 160.
    const Vec2 inner{1040, height - 40};

    auto& overlay = root.AddComponent<ScreenKeyboardOverlay>();
    overlay.keyboard_ = keyboard;
    overlay.text_ = &Label(box.gameObject(), "Text", inner, {0.08f, 0.1f, 0.2f, 1.0f});
    overlay.placeholder_ = &Label(box.gameObject(), "Placeholder", inner, {0.08f, 0.1f, 0.2f, 0.4f});
    overlay.placeholder_->text = keyboard->options().textPlaceholder;
    // Fills the labels at once, so the initial text does not wait for the first Update.
    overlay.Show();
    return overlay;
}

void ScreenKeyboardOverlay::Update() {
    // The locked pointer keeps the keyboard alive until this update ends, even if its last other
    // holder lets go meanwhile.
    const std::shared_ptr<ScreenKeyboard> keyboard = keyboard_.lock();
    if (!keyboard || !keyboard->active()) {
        Destroy(gameObject());
        return;
    }
    const Input& input = Input::Main();
    keyboard->Type(input.inputString());
    if (input.GetKeyDown(Key::Backspace)) keyboard->Backspace();
    const bool shift = input.GetKey(Key::LeftShift) || input.GetKey(Key::RightShift);
    if (input.GetKeyDown(Key::Return)) {
        if (keyboard->options().multiline && shift)
            keyboard->Type("\n");
        else
            keyboard->Close(ScreenKeyboard::Status::Done);
    }
    // Close ignores a keyboard that is no longer active, so when Enter and Escape arrive in the
    // same frame, Done stands.
    if (input.GetKeyDown(Key::Escape)) keyboard->Close(ScreenKeyboard::Status::Canceled);
    Show();
}

void ScreenKeyboardOverlay::Show() {
    const std::shared_ptr<ScreenKeyboard> keyboard = keyboard_.lock();
    if (!keyboard) return;
    if (TextGraphic* text = text_.Get()) text->text = keyboard->shownText();
    if (TextGraphic* placeholder = placeholder_.Get()) placeholder->SetEnabled(keyboard->text().empty());
}

// Close sets the status before it destroys the box, so a keyboard ended by Enter or Escape is
// already inactive here and keeps its Done or Canceled.
void ScreenKeyboardOverlay::OnDestroy() {
    // The box went with its object (a reset world): the keyboard loses focus.
    if (const auto keyboard = keyboard_.lock(); keyboard && keyboard->active())
        keyboard->Close(ScreenKeyboard::Status::LostFocus);
}

}  // namespace engine
