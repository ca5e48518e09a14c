#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class CanvasGroup;
class GameObject;
class Graphic;
class RectMask;
class Selectable;
class Transform;
class WidgetParts;

// What the layout pass read of one canvas's widget tree: for every object it walked, the children it found
// (which were active, and which components each held), the rectangle's inputs, the canvas group's values,
// which graphics were enabled and where a mask stood. While all of it still holds, laying the tree out again
// would give the same rectangles and the same draw items, so the pass keeps them; only the selectables'
// tints, which follow their own state, are brought up to date. A widget that only moved (its transform, or
// its anchored position, while its anchors, pivot and size delta stand) is laid out again on its own while
// the record is checked: a move changes neither its size nor its children's rectangles nor any draw item
// (a mask that moves with it is checked by its own change count).
// Entries are kept in walk order and checked in that order, so every kept pointer is compared against the
// live hierarchy before it is followed.
class LayoutRecord {
public:
    // Starts recording a pass over a tree laid out for the screen size at the scale, whose root takes
    // `rootInteractable` from the groups above its canvas.
    void Start(Vec2 screen, float scale, bool rootInteractable);
    // A walked widget, before its children; `parent` is the widget it was laid out in (null for the canvas's).
    void AddWidget(RectTransform& rt, const WidgetParts& parts, const RectTransform* parent);
    // A child of a walked widget, active or not, with its entry (read only when active).
    void AddChild(const Transform& parent, size_t index, const GameObject& child, const WidgetParts& parts);
    // A selectable the pass tinted, with what its groups allowed.
    void AddTint(Selectable& selectable, bool groupsAllow);
    // The pass went through: its record may stand for the next one. Room is made for a pass over all of
    // the tree's `objects` (those hidden now too), so a record growing when they show allocates nothing.
    void Finish(size_t objects);

    // Whether the tree still reads as recorded, for the given screen, scale and root, so its layout and
    // draw items stand; on the way, each widget that only moved is laid out again and recorded anew.
    bool Keep(Vec2 screen, float scale, bool rootInteractable);
    // Tints the recorded selectables as the pass would.
    void Retint() const;

private:
    enum Flags : uint8_t { kActive = 1, kGroup = 2, kMask = 4, kGraphics = 8 };
    // A widget or child of one, or both. As a child (with a parent): where it hung, whether it was active and
    // which components its object held when its parts were found (checked when active). As a widget (with a
    // rectangle; the canvas's own has no parent): its rectangle and inputs, the rectangle it was laid out in,
    // how many children it had, and whether a group, mask and graphics follow in their own lists.
    struct Entry {
        const Transform* parent = nullptr;
        const Transform* transform = nullptr;
        const WidgetParts* parts = nullptr;
        RectTransform* rect = nullptr;
        const RectTransform* parentRect = nullptr;
        uint64_t componentsVersion = 0;
        uint32_t index = 0;     // its place among its siblings
        uint32_t children = 0;  // how many children the widget had
        uint8_t flags = 0;
        Vec2 local{0.0f};
        RectTransform::Inputs inputs;
    };
    // What the pass read of a widget's canvas group, mask and graphics (the first alive of each kind, which
    // stays the first while it lives, its object holding the same components), read again through the
    // pointers kept here.
    struct Group {
        const CanvasGroup* group = nullptr;
        bool enabled = false;
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
        bool ignoreParentGroups = false;
        bool operator==(const Group&) const = default;
    };
    struct Mask {
        const RectMask* mask = nullptr;
        const Transform* transform = nullptr;
        bool enabled = false;
        uint64_t moves = 0;  // the mask's transform's change count
    };
    struct Graphics {
        std::span<Graphic* const> graphics;  // the widget's, in component order (held by its parts)
        uint64_t enabled = 0;                // one bit a graphic that is enabled
    };
    struct Tint {
        Selectable* selectable;
        bool groupsAllow;
    };
    static Group GroupOf(const CanvasGroup& group);
    static Mask MaskOf(const RectMask& mask);
    // One bit a graphic that is enabled, in component order (at most 64 graphics).
    static uint64_t EnabledBits(std::span<Graphic* const> graphics);

    std::vector<Entry> entries_;
    std::vector<Group> groups_;
    std::vector<Mask> masks_;
    std::vector<Graphics> graphics_;
    std::vector<Tint> tints_;
    Vec2 screen_{0.0f};
    float scale_ = 1.0f;
    bool rootInteractable_ = true;
    bool complete_ = false;
    bool readable_ = true;  // false when a widget held more graphics than the bits tell apart
};

}  // namespace engine
