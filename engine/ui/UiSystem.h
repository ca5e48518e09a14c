#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class Graphic;
class InputField;
class LayoutRecord;
class RectTransform;
class UiPainter;
class UiRenderer;
class WidgetParts;
struct PointerEvent;

// The widget trees of every enabled canvas: lays them out for the screen size, keeps them in draw order,
// finds what lies under a screen point and routes pointer steps to widgets. It lays out once a frame, after
// the frame's LateUpdate, so drawing and tests see this frame's changes; at the start of a frame it takes
// the input's pointer steps, laying out first only when there are some to route. A canvas whose tree reads
// as it did at its last pass (its record holds) is not walked again: it keeps its rectangles and draw items.
class UiSystem : public EngineSystem {
public:
    // One graphic to draw, in draw order, with what its parents give it.
    struct DrawItem {
        Ref<Graphic> graphic;
        float alpha = 1.0f;
        Vec4 clip{0.0f};  // screen rectangle: min x, min y, max x, max y
        bool blocksRaycasts = true;
    };

    static UiSystem& Get();

    FrameSlot slot() const override { return FrameSlot::Ui; }
    void OnFrameBegin() override;
    void OnLateUpdate(const FrameDelta& delta) override;
    void OnShutdown() override;

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    // Lays out every enabled root canvas for the current screen size.
    void Layout();
    const std::vector<DrawItem>& drawList() const { return drawList_; }
    // Draws every item of the last layout.
    void Paint(UiPainter& painter) const;
    // The render system's overlay: draws the widgets over the frame when there is a GL frame to draw on.
    void DrawOverlay(bool drawing);

    // The top-most raycast target under the point (null when none).
    Graphic* Raycast(Vec2 screenPoint) const;
    // The component that a press at the point would go to (a pointer-down, click or drag handler on the hit
    // object or its parents); null when the press would reach no widget.
    Component* PressTargetAt(Vec2 screenPoint) const;

    void HandlePointer(const PointerEvent& event);
    void HandlePointers(std::span<const PointerEvent> events);
    void HandleScroll(Vec2 screenPoint, float steps);

    InputField* focused() const;
    void SetFocus(InputField* field);

    // Pixels a pointer travels before a press becomes a drag.
    static float DragThreshold();

private:
    struct PointerState {
        int pointerId = 0;
        Vec2 pressPosition{0.0f};
        Vec2 lastPosition{0.0f};
        Ref<Component> press;
        Ref<Component> click;
        Ref<Component> drag;
        bool dragging = false;
    };

    UiSystem();
    ~UiSystem() override;
    // What a widget takes from the widgets above it: the canvas groups' alpha, raycast blocking and
    // interactability, and the masks' clip rectangle.
    struct Inherited {
        float alpha = 1.0f;
        Vec4 clip{0.0f};
        bool blocks = true;
        bool interactable = true;
    };
    void LayoutCanvas(Canvas& canvas, Vec2 screen);
    // From here this pass's draw list is written anew (the stood items copied), the last pass's kept apart.
    void StopWritingInPlace();
    // Lays out, records and gathers the draw items of a widget's subtree; `parent` is the widget it was
    // laid out in (null for a canvas's own rectangle).
    void Walk(RectTransform& rt, WidgetParts& parts, const RectTransform* parent, Inherited from);
    PointerState* FindPointer(int pointerId);
    void UpdateFocusedField();

    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> sorted_;
    // This pass's draw items. While the canvases laid out so far all kept their items where the last pass put
    // them, the list is the last pass's, of which the first `keptInPlace_` items stand; the first canvas that
    // does not moves the last pass's list to `lastDrawList_`, where later still trees take their items from.
    std::vector<DrawItem> drawList_;
    std::vector<DrawItem> lastDrawList_;
    bool inPlace_ = true;
    size_t keptInPlace_ = 0;
    uint64_t pass_ = 0;
    LayoutRecord* recording_ = nullptr;  // what the walk under way records into
    std::vector<PointerState> pointers_;
    Ref<Component> focused_;
    uint64_t enableCounter_ = 0;
    std::unique_ptr<UiRenderer> renderer_;
    bool rendererFailed_ = false;
};

}  // namespace engine
