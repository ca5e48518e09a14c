/*
 * Gives UI tests short ways to build a canvas, hang widgets on it and send pointer events straight
 * to the UI system. Widgets are created under a given parent, so NewCanvas comes first and its
 * object is passed on to Widget or WidgetWith. Press works within a single call, without a frame
 * being run.
 */
#pragma once

#include <string>

#include "engine/core/Runtime.h"
#include "engine/graphics/Screen.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "support/RuntimeFixture.h"

namespace testsupport {

// A canvas at the reference resolution and helpers to add widgets and press the screen.
class UiFixture : public RuntimeFixture {
protected:
    engine::GameObject& NewCanvas(const std::string& name = "Canvas", int sortingOrder = 0, float match = 0.0f) {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.AddComponent<engine::RectTransform>();
        go.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
        go.AddComponent<engine::CanvasScaler>().matchWidthOrHeight = match;
        return go;
    }

    // A widget with its anchors (both at `anchor` unless `anchorMax` is given), pivot, position and size.
    engine::RectTransform& Widget(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                                  engine::Vec2 position, engine::Vec2 size, engine::Vec2 pivot = {0.5f, 0.5f}) {
        // Both anchors share one point and the default pivot is the middle, so position is the
        // widget's centre measured from that point of the parent.
        engine::GameObject& go = engine::GameObject::Create(name, &parent.transform());
        auto& rt = go.AddComponent<engine::RectTransform>();
        rt.anchorMin = rt.anchorMax = anchor;
        rt.pivot = pivot;
        rt.sizeDelta = size;
        rt.SetAnchoredPosition(position);
        return rt;
    }

    // Anchors sit at {0, 0}, so center counts from that corner of the parent. A T that is not a
    // Graphic gets a UiImage added before it, which gives a pure behaviour something visible to
    // work with; a Graphic stands alone.
    template <class T>
    T& WidgetWith(engine::GameObject& parent, const std::string& name, engine::Vec2 center, engine::Vec2 size) {
        engine::RectTransform& rt = Widget(parent, name, {0, 0}, center, size);
        if constexpr (!std::is_base_of_v<engine::Graphic, T>) rt.gameObject().AddComponent<engine::UiImage>();
        return rt.gameObject().AddComponent<T>();
    }

    engine::UiSystem& ui() { return engine::UiSystem::Get(); }

    void Pointer(engine::PointerEvent::Phase phase, engine::Vec2 at) {
        ui().HandlePointer({0, phase, at});
    }
    // Layout runs first so that widgets made or moved since the last frame are where the press
    // expects them. Down and up follow at the same point, which makes a complete click.
    void Press(engine::Vec2 at) {
        ui().Layout();
        Pointer(engine::PointerEvent::Phase::Down, at);
        Pointer(engine::PointerEvent::Phase::Up, at);
    }
};

}  // namespace testsupport
