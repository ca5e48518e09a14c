/*
 * Keeps a chosen index in step with a caption and builds the list of options afresh each time it
 * opens. A click goes to Show or Hide; Show creates a separate root object with its own canvas, a
 * blocker and one button per option, and those buttons call back into Hide and SetValue. `list_`
 * is the only record of whether a list is open, so each way of closing goes through Hide.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/assets/FieldReader.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace engine {

ENGINE_COMPONENT(Dropdown, 0);

void Dropdown::Reflect(TypeBuilder<Dropdown>& type) {
    type.DerivesFrom<Selectable>();
    DeclareFields(type,
                  Field("options", &Dropdown::options),
                  Field("value", &Dropdown::value),
                  Field("captionText", &Dropdown::captionText),
                  Field("listColor", &Dropdown::listColor),
                  Field("itemTextColor", &Dropdown::itemTextColor),
                  Field("onValueChanged", &Dropdown::onValueChanged));
    type.Method("Show", &Dropdown::Show).Method("Hide", &Dropdown::Hide);
}

namespace {

// Lists draw above every canvas of the game.
constexpr int kListSortingOrder = 30000;

// Reuses a RectTransform the object already has and adds one only where it is missing.
RectTransform& Widget(GameObject& go) {
    RectTransform* rt = go.GetComponent<RectTransform>();
    return rt ? *rt : go.AddComponent<RectTransform>();
}

}  // namespace

int Dropdown::Clamp(int v) const {
    // Without options the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    if (options.empty()) return 0;
    return std::clamp(v, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int v) {
    v = Clamp(v);
    // Compared after clamping: with three options and value 2, SetValue(9) becomes 2 and fires
    // nothing.
    if (v == value) return;
    value = v;
    // The caption is updated before the event, so listeners already see the new text.
    RefreshShownValue();
    onValueChanged.Invoke(value);
}

void Dropdown::SetValueWithoutNotify(int v) {
    value = Clamp(v);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // The value is clamped again here because `value` and `options` are public and may have been
    // set directly.
    if (TextGraphic* caption = captionText.Get())
        caption->SetText(options.empty() ? std::string() : options[static_cast<size_t>(Clamp(value))]);
}

void Dropdown::OnEnable() { RefreshShownValue(); }
void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}
// The list's root is created without a parent, so it is not part of the dropdown's own subtree and
// has to be destroyed explicitly. After OnDisable has closed it, this call finds nothing to do.
void Dropdown::OnDestroy() { Hide(); }

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    isShown() ? Hide() : Show();
}

void Dropdown::Show() {
    if (isShown() || options.empty()) return;
    const RectTransform* self = gameObject().GetComponent<RectTransform>();
    if (!self) return;
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;

    // Its own canvas at the same scale, so the list lies over everything and its units match ours.
    GameObject& root = GameObject::Create("Dropdown List");
    Widget(root);
    root.AddComponent<Canvas>().sortingOrder = kListSortingOrder;
    CanvasScaler& scaler = root.AddComponent<CanvasScaler>();
    // In this mode the scaler returns a positive scaleFactor as it is, whatever the screen size.
    scaler.scaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = scale;
    list_ = &root;

    GameObject& blocker = GameObject::Create("Blocker", &root.transform());
    Widget(blocker).SetFill();
    // Fully transparent, so what lies behind the open list stays visible.
    blocker.AddComponent<UiImage>().color = {0, 0, 0, 0};
    // The listeners belong to the list's objects, not to the dropdown, so they hold a reference
    // and check it before each use instead of capturing `this`.
    Ref<Dropdown> self_ref(this);
    blocker.AddComponent<Button>().onClick.AddListener([self_ref] {
        if (Dropdown* d = self_ref.Get()) d->Hide();
    });

    // Below the dropdown, as wide as it, one row of its height per option.
    const auto corners = self->WorldCorners();
    const Vec2 size = self->size();
    GameObject& panel = GameObject::Create("List", &root.transform());
    RectTransform& panelRt = Widget(panel);
    // Anchored to the root's lower left corner and hung from its own top left one, so it extends
    // downwards from the position given below.
    panelRt.anchorMin = panelRt.anchorMax = {0, 0};
    panelRt.pivot = {0, 1};
    panelRt.sizeDelta = {size.x, size.y * static_cast<float>(options.size())};
    // World corners are in screen pixels, anchored positions in canvas units: at scale 2 a corner
    // at x = 300 becomes 150.
    panelRt.SetAnchoredPosition(corners[0] / scale);
    panel.AddComponent<UiImage>().color = listColor;
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject& item = GameObject::Create("Item " + std::to_string(i), &panel.transform());
        RectTransform& itemRt = Widget(item);
        itemRt.anchorMin = {0, 1};
        itemRt.anchorMax = {1, 1};
        itemRt.pivot = {0.5f, 1};
        // The anchors already span the panel's width, so the extra width is 0. For rows 40 high,
        // item 2 starts 80 below the panel's top.
        itemRt.sizeDelta = {0, size.y};
        itemRt.SetAnchoredPosition({0, -size.y * static_cast<float>(i)});
        UiImage& background = item.AddComponent<UiImage>();
        background.color = static_cast<int>(i) == value ? Vec4(0.8f, 0.87f, 1.0f, 1.0f) : listColor;
        const int index = static_cast<int>(i);
        item.AddComponent<Button>().onClick.AddListener([self_ref, index] {
            if (Dropdown* d = self_ref.Get()) {
                // Closed first, so listeners of onValueChanged find the list gone. Choosing the
                // current entry closes the list without firing.
                d->Hide();
                d->SetValue(index);
            }
        });
        GameObject& label = GameObject::Create("Label", &item.transform());
        Widget(label).SetFill();
        Text& text = label.AddComponent<Text>();
        text.text = options[i];
        text.color = itemTextColor;
        text.alignment = TextAnchor::MiddleCenter;
        // Leaves the pointer to the item's own image and button.
        text.raycastTarget = false;
        if (const TextGraphic* caption = captionText.Get()) text.fontSize = caption->fontSize;
    }
}

void Dropdown::Hide() {
    if (GameObject* go = list_.Get()) Runtime::Get().Destroy(*go);
    // Makes isShown() false at once, so Show can build a new list straight away.
    list_.Reset();
}

}  // namespace engine
