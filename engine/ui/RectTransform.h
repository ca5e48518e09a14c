#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Maths.h"

namespace engine {

// A widget's rectangle inside its parent's: anchors (fractions of the parent rectangle that the corners
// follow), a pivot (the point of the rectangle its position and rotation refer to), the anchored
// position (the pivot's offset from the anchor point) and the size delta (what the size adds to the
// anchors' span). The transform's local position stays the truth: moving the transform (a tween) moves
// the anchored position with it, and a parent that changes size moves its children with their anchors.
// World coordinates of widgets are screen pixels, origin bottom-left.
class RectTransform : public Component {
public:
    static void Reflect(TypeBuilder<RectTransform>& type);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    // Stretches to the parent's whole rectangle.
    void SetFill();
    // Width and height as laid out.
    Vec2 size() const { return size_; }
    // Sets the size delta so the laid-out size becomes `size` along the axis (0 x, 1 y).
    void SetSizeWithCurrentAnchors(int axis, float size);
    // The rectangle in local coordinates (relative to the pivot): min corner and size.
    Vec2 rectMin() const { return -pivot * size_; }
    Vec2 rectMax() const { return (Vec2(1.0f) - pivot) * size_; }
    // The four corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> WorldCorners() const;
    Vec2 WorldCenter() const;
    // Whether a screen point lies inside the rectangle (rotation and scale taken into account).
    bool Contains(Vec2 screenPoint) const;

    // Lays the rectangle out inside a parent rectangle given in the parent's local coordinates; the frame's
    // layout pass calls it from the canvas down.
    void Layout(Vec2 parentMin, Vec2 parentSize);
    // A canvas's own rectangle: the given size about wherever the canvas has put its transform.
    void LayoutRoot(Vec2 size);
    bool laidOut() const { return laidOut_; }

    // What laying the rectangle out reads of it besides its parent's rectangle and its transform's local
    // position, and where it last put that position: with these, the local position and the parent's
    // rectangle all equal, a layout gives the same result.
    struct Inputs {
        Vec2 anchorMin{0.0f}, anchorMax{0.0f}, pivot{0.0f}, sizeDelta{0.0f}, anchoredPosition{0.0f}, written{0.0f};
        bool laidOut = false;
        bool operator==(const Inputs&) const = default;
        // Equal but for where the rectangle is placed (anchored position, written position): the same size.
        bool SameShape(const Inputs& o) const {
            return anchorMin == o.anchorMin && anchorMax == o.anchorMax && pivot == o.pivot && sizeDelta == o.sizeDelta &&
                   laidOut == o.laidOut;
        }
    };
    Inputs inputs() const { return {anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition_, writtenLocal_, laidOut_}; }
    // Whether the inputs read as `o` bit for bit (a layout then reads the same values, whatever they are),
    // compared where they stand.
    bool InputsAre(const Inputs& o) const {
        return Bits(anchorMin) == Bits(o.anchorMin) && Bits(anchorMax) == Bits(o.anchorMax) && Bits(pivot) == Bits(o.pivot) &&
               Bits(sizeDelta) == Bits(o.sizeDelta) && Bits(anchoredPosition_) == Bits(o.anchoredPosition) &&
               Bits(writtenLocal_) == Bits(o.written) && laidOut_ == o.laidOut;
    }

private:
    static uint64_t Bits(Vec2 v) { return std::bit_cast<uint64_t>(v); }

    Vec2 anchoredPosition_{0.0f};
    Vec2 anchorPoint_{0.0f};   // where the pivot sits with a zero anchored position
    Vec2 writtenLocal_{0.0f};  // the local position this rectangle last wrote
    Vec2 size_{100.0f, 100.0f};
    Vec2 parentSize_{0.0f};
    bool laidOut_ = false;
};

}  // namespace engine
