#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Screen.h"
#include "engine/input/GestureHost.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvent.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRecord.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/WidgetParts.h"

namespace engine {
namespace {

// The nearest enabled component of handler kind H on the object or its parents.
template <class H>
Component* FindHandler(GameObject* start) {
    for (GameObject* go = start; go; go = go->transform().parent() ? &go->transform().parent()->gameObject() : nullptr)
        for (const auto& c : go->components())
            if (ComponentAs<H>(c.get()) && c->isActiveAndEnabled()) return c.get();
    return nullptr;
}

template <class H>
H* As(const Ref<Component>& ref) {
    Component* c = ref.Get();
    return c && c->isActiveAndEnabled() ? ComponentAs<H>(c) : nullptr;
}

Vec4 Intersect(Vec4 a, Vec4 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

bool InClip(Vec4 clip, Vec2 p) { return p.x >= clip.x && p.y >= clip.y && p.x <= clip.z && p.y <= clip.w; }

}  // namespace

UiSystem::UiSystem() {
    // Room for every screen's widgets at once (a race's HUD with its result screen draws about fifty), so the
    // lists never grow while a race runs.
    constexpr size_t kDrawItems = 128;
    drawList_.reserve(kDrawItems);
    lastDrawList_.reserve(kDrawItems);
}
UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Get() {
    static UiSystem system;
    return system;
}

void UiSystem::DrawOverlay(bool drawing) {
    if (!drawing || rendererFailed_) return;
    if (!renderer_) {
        renderer_ = UiRenderer::Create();
        rendererFailed_ = renderer_ == nullptr;
        if (!renderer_) return;
    }
    renderer_->Render(*this, Screen::size());
}

void UiSystem::OnFrameBegin() {
    const Input& input = Input::Main();
    // The frame's layout comes after LateUpdate; pointer steps waiting here must hit what the screen shows
    // now, so only they lay out first.
    if (!input.pointerEvents().empty() || input.scrollDelta() != 0) Layout();
    HandlePointers(input.pointerEvents());
    if (input.scrollDelta() != 0) HandleScroll(input.pointerPosition(), input.scrollDelta());
    UpdateFocusedField();
}

void UiSystem::OnLateUpdate(const FrameDelta&) { Layout(); }

void UiSystem::OnShutdown() {
    // The GL objects go now, while the render system (which stops after us) still has the context.
    renderer_.reset();
    rendererFailed_ = false;
    canvases_.clear();
    sorted_.clear();
    drawList_.clear();
    pointers_.clear();
    focused_.Reset();
}

void UiSystem::AddCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) != canvases_.end()) return;
    canvas.enableOrder_ = ++enableCounter_;
    canvases_.push_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

float UiSystem::DragThreshold() { return std::max(4.0f, 10.0f * Screen::height() / 2688.0f); }

void UiSystem::Layout() {
    // The last pass's draw list stays while every canvas so far kept its items where they were.
    keptInPlace_ = 0;
    inPlace_ = true;
    ++pass_;
    sorted_.clear();
    for (Canvas* c : canvases_) {
        if (!c->alive() || !c->isActiveAndEnabled()) continue;
        c->parents_.Refresh(c->transform());
        if (!c->parents_.underCanvas()) sorted_.push_back(c);
    }
    std::sort(sorted_.begin(), sorted_.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->enableOrder_ < b->enableOrder_;
    });
    const Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    for (Canvas* c : sorted_) LayoutCanvas(*c, screen);
    if (inPlace_) drawList_.erase(drawList_.begin() + static_cast<std::ptrdiff_t>(keptInPlace_), drawList_.end());
}

void UiSystem::StopWritingInPlace() {
    if (!inPlace_) return;
    std::swap(drawList_, lastDrawList_);
    drawList_.assign(lastDrawList_.begin(), lastDrawList_.begin() + static_cast<std::ptrdiff_t>(keptInPlace_));
    inPlace_ = false;
}

void UiSystem::LayoutCanvas(Canvas& canvas, Vec2 screen) {
    GameObject& go = canvas.gameObject();
    WidgetParts& parts = canvas.parts_;
    bool still = parts.Holds(go);
    if (!still) parts.Refresh(go);
    RectTransform* rt = parts.rectTransform();
    if (!rt) {
        rt = &go.AddComponent<RectTransform>();
        parts.Refresh(go);
        still = false;
    }
    // The scaler found among the same components is still the first one while it lives.
    if (!still || (canvas.scaler_ && !canvas.scaler_->alive())) canvas.scaler_ = go.GetComponent<CanvasScaler>();
    const CanvasScaler* scaler = canvas.scaler_;
    const float scale = scaler && scaler->enabled() ? scaler->ScaleFor(screen) : 1.0f;
    canvas.scaleFactor_ = scale;

    // The canvas covers the screen whatever its parents are: its world position is the screen's centre and
    // one canvas unit is `scale` pixels, so every widget's world position is in screen pixels.
    // Set only what changed, so a still screen leaves every widget's world pose cached; and while the
    // transform's change count stands (nothing moved it or a parent) since it was placed for this screen
    // and scale, it is where it was put.
    Transform& t = go.transform();
    Canvas::Placement& placed = canvas.placed_;
    if (t.changeCount() != placed.changes || screen != placed.screen || scale != placed.scale) {
        const Vec3 parentScale = t.parent() ? t.parent()->lossyScale() : Vec3(1.0f);
        const Vec3 position{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
        const Vec3 localScale{scale / (parentScale.x != 0 ? parentScale.x : 1.0f),
                              scale / (parentScale.y != 0 ? parentScale.y : 1.0f), 1.0f};
        if (t.position() != position) t.SetPosition(position);
        if (t.rotation() != math::Identity()) t.SetRotation(math::Identity());
        if (t.localScale() != localScale) t.SetLocalScale(localScale);
        t.position();  // the world pose worked out, so that any later change to it or a parent is counted
        placed = {t.changeCount(), screen, scale};
    }
    rt->LayoutRoot(screen / scale);

    const Vec4 clip{0.0f, 0.0f, screen.x, screen.y};
    const bool interactable = canvas.parents_.GroupsAllowInteraction();
    LayoutRecord& record = canvas.record_;
    const bool kept = still && canvas.itemsPass_ + 1 == pass_ && record.Keep(screen, scale, interactable);
    if (kept && inPlace_ && canvas.itemsBegin_ == keptInPlace_) {
        // Its items stand in the list where the last pass put them, as do all before them.
        keptInPlace_ = canvas.itemsEnd_;
        record.Retint();
    } else {
        StopWritingInPlace();
        const size_t begin = drawList_.size();
        if (kept) {
            drawList_.insert(drawList_.end(), lastDrawList_.begin() + static_cast<std::ptrdiff_t>(canvas.itemsBegin_),
                             lastDrawList_.begin() + static_cast<std::ptrdiff_t>(canvas.itemsEnd_));
            record.Retint();
        } else {
            record.Start(screen, scale, interactable);
            recording_ = &record;
            Walk(*rt, parts, nullptr, {1.0f, clip, true, interactable});
            recording_ = nullptr;
            record.Finish(parts.TreeSize());
        }
        canvas.itemsBegin_ = begin;
        canvas.itemsEnd_ = drawList_.size();
    }
    canvas.itemsPass_ = pass_;
}

void UiSystem::Walk(RectTransform& rt, WidgetParts& parts, const RectTransform* parent, Inherited from) {
    recording_->AddWidget(rt, parts, parent);
    if (const CanvasGroup* group = parts.group(); group && group->enabled()) {
        from.alpha = group->ignoreParentGroups ? group->alpha : from.alpha * group->alpha;
        from.blocks = group->ignoreParentGroups ? group->blocksRaycasts : from.blocks && group->blocksRaycasts;
        from.interactable = group->interactable && (group->ignoreParentGroups || from.interactable);
    }
    for (Selectable* selectable : parts.selectables()) {
        recording_->AddTint(*selectable, from.interactable);
        if (!selectable->enabled()) continue;
        if (Graphic* target = selectable->targetGraphic.Get()) target->SetTint(selectable->StateColor(from.interactable));
    }
    for (Graphic* graphic : parts.graphics())
        if (graphic->enabled()) drawList_.push_back({Ref<Graphic>(graphic), from.alpha, from.clip, from.blocks});
    if (const RectMask* mask = parts.mask(); mask && mask->enabled()) {
        const auto corners = rt.WorldCorners();
        Vec4 box{corners[0], corners[0]};
        for (const Vec2& p : corners) box = {std::min(box.x, p.x), std::min(box.y, p.y), std::max(box.z, p.x), std::max(box.w, p.y)};
        from.clip = Intersect(from.clip, box);
    }
    const Vec2 parentMin = rt.rectMin();
    const Vec2 parentSize = rt.size();
    const std::vector<Transform*>& children = rt.transform().children();
    if (parts.childEntries() < children.size()) parts.Follow(rt.transform());
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject& cgo = children[i]->gameObject();
        if (!cgo.activeSelf()) {
            recording_->AddChild(rt.transform(), i, cgo, parts.ChildEntry(i));
            continue;
        }
        WidgetParts& childParts = parts.Child(i, cgo);
        recording_->AddChild(rt.transform(), i, cgo, childParts);
        RectTransform* crt = childParts.rectTransform();
        if (!crt) continue;  // not a widget: nothing of it is laid out or drawn
        crt->Layout(parentMin, parentSize);
        Walk(*crt, childParts, &rt, from);
    }
}

void UiSystem::Paint(UiPainter& painter) const {
    for (const DrawItem& item : drawList_) {
        const Graphic* g = item.graphic.Get();
        if (!g || !g->isActiveAndEnabled() || item.alpha <= 0) continue;
        painter.SetClip(item.clip);
        g->Paint(painter, item.alpha);
    }
}

Graphic* UiSystem::Raycast(Vec2 p) const {
    for (auto it = drawList_.rbegin(); it != drawList_.rend(); ++it) {
        Graphic* g = it->graphic.Get();
        if (!g || !g->raycastTarget || !it->blocksRaycasts || !g->isActiveAndEnabled() || !InClip(it->clip, p)) continue;
        const RectTransform* rt = g->rectTransform();
        if (rt && rt->Contains(p)) return g;
    }
    return nullptr;
}

Component* UiSystem::PressTargetAt(Vec2 p) const {
    Graphic* hit = Raycast(p);
    if (!hit) return nullptr;
    GameObject* go = &hit->gameObject();
    if (Component* c = FindHandler<PointerDownHandler>(go)) return c;
    if (Component* c = FindHandler<PointerClickHandler>(go)) return c;
    return FindHandler<DragHandler>(go);
}

UiSystem::PointerState* UiSystem::FindPointer(int pointerId) {
    for (PointerState& s : pointers_)
        if (s.pointerId == pointerId) return &s;
    return nullptr;
}

void UiSystem::HandlePointers(std::span<const PointerEvent> events) {
    for (const PointerEvent& e : events) HandlePointer(e);
}

void UiSystem::HandlePointer(const PointerEvent& e) {
    PointerEventData data;
    data.pointerId = e.pointerId;
    data.position = e.position;
    Graphic* hit = Raycast(e.position);
    data.hovered = hit ? &hit->gameObject() : nullptr;

    if (e.phase == PointerEvent::Phase::Down) {
        if (FindPointer(e.pointerId)) {
            // A down without its up: finish the old press first.
            PointerEvent cancel = e;
            cancel.phase = PointerEvent::Phase::Cancel;
            HandlePointer(cancel);
        }
        PointerState s;
        s.pointerId = e.pointerId;
        s.pressPosition = s.lastPosition = e.position;
        data.pressPosition = e.position;
        Component* down = FindHandler<PointerDownHandler>(data.hovered);
        Component* click = FindHandler<PointerClickHandler>(data.hovered);
        s.press = down ? down : click;
        s.click = click;
        s.drag = FindHandler<DragHandler>(data.hovered);
        // A press anywhere but on the field being edited ends its editing.
        if (InputField* field = focused(); field && s.press.Get() != field) SetFocus(nullptr);
        pointers_.push_back(s);
        if (auto* h = As<PointerDownHandler>(s.press)) h->OnPointerDown(data);
        if (PointerState* ps = FindPointer(e.pointerId); ps && ps->drag) {
            if (auto* d = As<DragHandler>(ps->drag); d && d->DragsAtOnce()) {
                ps->dragging = true;
                data.dragging = true;
                d->OnBeginDrag(data);
            }
        }
        return;
    }

    PointerState* s = FindPointer(e.pointerId);
    if (!s) return;  // a step of a touch that went down before the UI saw it
    data.pressPosition = s->pressPosition;
    data.delta = e.position - s->lastPosition;
    s->lastPosition = e.position;

    if (e.phase == PointerEvent::Phase::Move) {
        if (!s->dragging && s->drag && glm::length(e.position - s->pressPosition) >= DragThreshold()) {
            s->dragging = true;
            data.dragging = true;
            if (auto* d = As<DragHandler>(s->drag)) d->OnBeginDrag(data);
            if ((s = FindPointer(e.pointerId)) == nullptr) return;
            // A drag of something else than the pressed widget (a scroll view under a button) takes over.
            if (s->press && s->press.Get() != s->drag.Get()) {
                Ref<Component> press = s->press;
                s->press.Reset();
                s->click.Reset();
                if (auto* up = As<PointerUpHandler>(press)) up->OnPointerUp(data);
                if ((s = FindPointer(e.pointerId)) == nullptr) return;
            }
        }
        if (s->dragging) {
            data.dragging = true;
            if (auto* d = As<DragHandler>(s->drag)) d->OnDrag(data);
        }
        return;
    }

    // Up or cancel: the press ends; a release over the widget that was pressed clicks it.
    const PointerState ended = *s;
    std::erase_if(pointers_, [&](const PointerState& p) { return p.pointerId == e.pointerId; });
    data.dragging = ended.dragging;
    if (auto* up = As<PointerUpHandler>(ended.press)) up->OnPointerUp(data);
    if (e.phase == PointerEvent::Phase::Up && ended.click) {
        Component* clickNow = FindHandler<PointerClickHandler>(data.hovered);
        if (clickNow == ended.click.Get())
            if (auto* c = As<PointerClickHandler>(ended.click)) c->OnPointerClick(data);
    }
    if (ended.dragging)
        if (auto* d = As<DragHandler>(ended.drag)) d->OnEndDrag(data);
}

void UiSystem::HandleScroll(Vec2 p, float steps) {
    Graphic* hit = Raycast(p);
    if (!hit) return;
    PointerEventData data;
    data.position = p;
    data.scrollDelta = steps;
    data.hovered = &hit->gameObject();
    if (Component* c = FindHandler<ScrollHandler>(data.hovered)) ComponentAs<ScrollHandler>(c)->OnScroll(data);
}

InputField* UiSystem::focused() const {
    Component* c = focused_.Get();
    return c ? static_cast<InputField*>(c) : nullptr;
}

void UiSystem::SetFocus(InputField* field) {
    InputField* old = focused();
    if (old == field) return;
    focused_ = field ? Ref<Component>(static_cast<Component*>(field)) : Ref<Component>();
    if (old) old->OnFocusLost();
    if (field) field->OnFocusGained();
}

void UiSystem::UpdateFocusedField() {
    InputField* field = focused();
    if (!field) return;
    if (!field->isActiveAndEnabled() || !field->IsInteractable()) {
        SetFocus(nullptr);
        return;
    }
    field->TakeKeyboard(Input::Main());
}

}  // namespace engine
