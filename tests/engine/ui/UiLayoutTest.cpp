/*
 * Checks where widgets end up on the screen and what the draw list holds after a layout pass.
 * Tests build small widget trees, change one input at a time (screen size, anchors, transforms,
 * groups, canvases, components), call Layout and then read corners, sizes, tints or draw items.
 * Many changes follow an earlier pass on purpose, so a result kept from that pass and not renewed
 * shows up as a failure. Sizes and anchored positions are in canvas units, world positions in
 * screen pixels, and the canvas's scale factor links the two. The last test needs no canvas and
 * checks the outline of a partly filled image.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiImage.h"
#include "UiFixture.h"

namespace {

using engine::Vec2;

// Allows a hundredth of a unit per axis for float rounding. A failure is reported at the lines in
// here, so `what` is needed to tell which call it came from.
void ExpectVec(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

class UiLayoutTest : public testsupport::UiFixture {};

TEST_F(UiLayoutTest, AnchoredWidgetsFollowTheScreenAtTwoSizes) {
    engine::GameObject& canvas = NewCanvas();
    // A 200x100 button 50 units in from the top-right corner, pivot at its own top-right.
    engine::RectTransform& corner = Widget(canvas, "corner", {1, 1}, {-50, -50}, {200, 100}, {1, 1});
    // A bar stretched across the bottom with 20-unit margins, 150 high.
    engine::RectTransform& bar = Widget(canvas, "bar", {0, 0}, {0, 10}, {-40, 150}, {0.5f, 0});
    // Anchors that differ in x stretch the bar, so its -40 is added to the parent's width: 1248 -
    // 40 = 1208 units at the reference size. The y anchors are equal, so 150 stays a plain height.
    bar.anchorMax = {1, 0};
    // A child centred in the bar.
    engine::RectTransform& dot = Widget(bar.gameObject(), "dot", {0.5f, 0.5f}, {0, 0}, {20, 20});

    // `match` picks the side that sets the scale, 0 for width and 1 for height. The second case
    // gives 624 / 1248 = 0.5.
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    // Reference size; half of it; and a wider screen scaled by its height.
    for (const Case& c : {Case{1248, 2688, 0, 1}, Case{624, 1344, 0, 0.5f}, Case{1080, 1920, 1, 1920.0f / 2688.0f}}) {
        SCOPED_TRACE(c.width);
        // The same widgets pass through the cases in turn, so the screen size and the match value
        // must both be set before Layout, or the case would be measured with the previous one's
        // settings.
        engine::Screen::SetSize(c.width, c.height);
        canvas.GetComponent<engine::CanvasScaler>()->matchWidthOrHeight = c.match;
        ui().Layout();
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height), s = c.scale;
        EXPECT_NEAR(canvas.GetComponent<engine::Canvas>()->scaleFactor(), s, 1e-4f);
        const auto k = corner.WorldCorners();
        ExpectVec(k[2], {w - 50 * s, h - 50 * s}, "corner top-right");
        // 250 is the 50-unit margin plus the width of 200, and 150 is the margin plus the height
        // of 100. Corner 0 is the bottom left and corner 2 the top right.
        ExpectVec(k[0], {w - 250 * s, h - 150 * s}, "corner bottom-left");
        const auto b = bar.WorldCorners();
        ExpectVec(b[0], {20 * s, 10 * s}, "bar bottom-left");
        ExpectVec(b[2], {w - 20 * s, 160 * s}, "bar top-right");
        // The size is in canvas units, so the pixel width is divided by the scale first. On the
        // 1080x1920 screen that is 1080 / 0.714 = 1512, less 40, which gives 1472.
        EXPECT_NEAR(bar.size().x, w / s - 40, 0.01f);
        // The bar starts 10 units up and is 150 high, so its middle is at 10 + 75 = 85 units.
        ExpectVec(dot.WorldCenter(), {w / 2, 85 * s}, "dot centre");
        ExpectVec(corner.anchoredPosition(), {-50, -50}, "anchored position kept");
    }
}

TEST_F(UiLayoutTest, MatchBlendsWidthAndHeightLogarithmically) {
    engine::CanvasScaler scaler;
    // The width ratio is 2496 / 1248 = 2 and the height ratio 1344 / 2688 = 0.5. Their base-2
    // logarithms, 1 and -1, average to 0, which gives a scale of 1; a plain average of the ratios
    // would give 1.25.
    scaler.matchWidthOrHeight = 0.5f;
    // Twice as wide and half as high as the reference: the two cancel out.
    EXPECT_NEAR(scaler.ScaleFor({2496, 1344}), 1.0f, 1e-5f);
    scaler.matchWidthOrHeight = 0;
    EXPECT_NEAR(scaler.ScaleFor({2496, 1344}), 2.0f, 1e-5f);
    scaler.matchWidthOrHeight = 1;
    EXPECT_NEAR(scaler.ScaleFor({2496, 1344}), 0.5f, 1e-5f);
    // Expand: the reference area fits whole, by the tighter of the two sides.
    scaler.screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    EXPECT_NEAR(scaler.ScaleFor({2496, 1344}), 0.5f, 1e-5f) << "whatever the match";
    // Now the width is the tighter side: min(624 / 1248, 2688 / 2688) = 0.5. The check before it
    // was limited by the height, so the pair covers both sides.
    EXPECT_NEAR(scaler.ScaleFor({624, 2688}), 0.5f, 1e-5f);
    // Each field counts again when it changes between two questions about the same screen.
    scaler.referenceResolution = {312, 1344};
    EXPECT_NEAR(scaler.ScaleFor({624, 2688}), 2.0f, 1e-5f);
    // In this mode the screen and the reference size drop out and the scaler's own scaleFactor is
    // the answer, 1 until it is changed below.
    scaler.scaleMode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
    EXPECT_NEAR(scaler.ScaleFor({624, 2688}), 1.0f, 1e-5f);
    scaler.scaleFactor = 3;
    EXPECT_NEAR(scaler.ScaleFor({624, 2688}), 3.0f, 1e-5f);
}

TEST_F(UiLayoutTest, ATweenedWidgetKeepsItsPlaceAcrossAResize) {
    engine::GameObject& canvas = NewCanvas();
    engine::RectTransform& banner = Widget(canvas, "banner", {0.5f, 0.5f}, {0, 0}, {300, 100});
    ui().Layout();
    EXPECT_NEAR(banner.transform().position().x, 624, 0.01f);
    // Screen-pixel world positions: a move tween of x works as the map banners use it.
    engine::Tweens::MoveX(banner.transform(), 724, 0.5f);
    // Runs past the tween's 0.5 seconds, so the banner has arrived and no tween is left to write
    // to it after the resize.
    RunFor(1.0);
    EXPECT_NEAR(banner.transform().position().x, 724, 0.01f);
    ExpectVec(banner.anchoredPosition(), {100, 0}, "the move became the anchored position");
    // At half the reference size the scale is 0.5. The centre moves to x = 312 and the 100-unit
    // offset becomes 50 pixels, so a banner that kept its pixel position of 724 would fail.
    engine::Screen::SetSize(624, 1344);
    ui().Layout();
    EXPECT_NEAR(banner.transform().position().x, 312 + 50, 0.01f);
}

TEST_F(UiLayoutTest, DrawOrderFollowsCanvasOrderThenHierarchy) {
    // The canvas with the higher sorting order is created first, so drawing in order of creation
    // would give the wrong list.
    engine::GameObject& top = NewCanvas("top", 5);
    engine::GameObject& bottom = NewCanvas("bottom", 0);
    auto& a = WidgetWith<engine::UiImage>(bottom, "a", {10, 10}, {5, 5});
    auto& b = WidgetWith<engine::UiImage>(a.gameObject(), "b", {10, 10}, {5, 5});
    auto& c = WidgetWith<engine::UiImage>(bottom, "c", {10, 10}, {5, 5});
    auto& d = WidgetWith<engine::UiImage>(top, "d", {10, 10}, {5, 5});
    auto& hidden = WidgetWith<engine::UiImage>(bottom, "hidden", {10, 10}, {5, 5});
    hidden.gameObject().SetActive(false);
    ui().Layout();
    std::vector<const engine::Graphic*> order;
    for (const auto& item : ui().drawList()) order.push_back(item.graphic.Get());
    // Within a canvas a parent comes before its children, and these before the parent's next
    // sibling; hence `b`, the child of `a`, is drawn ahead of `c`. The inactive image is left out
    // altogether.
    EXPECT_EQ(order, (std::vector<const engine::Graphic*>{&a, &b, &c, &d}));
}

TEST_F(UiLayoutTest, TheDrawListFollowsCanvasesThatComeGoAndChangePlaces) {
    engine::GameObject& first = NewCanvas("First", 0);
    engine::GameObject& second = NewCanvas("Second", 1);
    engine::GameObject& third = NewCanvas("Third", 2);
    const engine::Graphic& a = WidgetWith<engine::UiImage>(first, "a", {10, 10}, {5, 5});
    const engine::Graphic& b = WidgetWith<engine::UiImage>(second, "b", {10, 10}, {5, 5});
    const engine::Graphic& c = WidgetWith<engine::UiImage>(third, "c", {10, 10}, {5, 5});
    const engine::Graphic* late = nullptr;

    using Drawn = std::vector<const engine::Graphic*>;
    struct Step {
        const char* what;
        std::function<void()> change;
        // A function and not a finished list, because `late` stays null until the step that
        // creates the widget has run.
        std::function<Drawn()> drawn;
    };
    // The steps build on each other and must stay in this order. For example, the sorting order of
    // 3 given to the first canvas still holds when the third is switched off, which leaves `b` and
    // then `a`. Steps with an empty change check that a repeated pass gives the same list.
    const Step steps[] = {
        {"all three", [] {}, [&] { return Drawn{&a, &b, &c}; }},
        {"the same again", [] {}, [&] { return Drawn{&a, &b, &c}; }},
        {"the last one hidden", [&] { third.SetActive(false); }, [&] { return Drawn{&a, &b}; }},
        {"and shown again", [&] { third.SetActive(true); }, [&] { return Drawn{&a, &b, &c}; }},
        {"the first drawn last", [&] { first.GetComponent<engine::Canvas>()->sortingOrder = 3; }, [&] { return Drawn{&b, &c, &a}; }},
        {"one in the middle switched off", [&] { third.GetComponent<engine::Canvas>()->SetEnabled(false); },
         [&] { return Drawn{&b, &a}; }},
        {"the front one grows an item", [&] { late = &WidgetWith<engine::UiImage>(second, "late", {10, 10}, {5, 5}); },
         [&] { return Drawn{&b, late, &a}; }},
        {"and stands", [] {}, [&] { return Drawn{&b, late, &a}; }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        ui().Layout();
        Drawn drawn;
        for (const auto& item : ui().drawList()) drawn.push_back(item.graphic.Get());
        EXPECT_EQ(drawn, step.drawn());
    }
}

TEST_F(UiLayoutTest, LayoutFollowsChangesToTheWidgetTreeBetweenPasses) {
    engine::GameObject& canvas = NewCanvas();
    auto& a = WidgetWith<engine::UiImage>(canvas, "a", {10, 10}, {5, 5});
    auto& b = WidgetWith<engine::UiImage>(a.gameObject(), "b", {10, 10}, {5, 5});
    auto& c = WidgetWith<engine::UiImage>(canvas, "c", {10, 10}, {5, 5});
    // The draw list as (graphic, group alpha) pairs after a layout pass.
    using Drawn = std::vector<std::pair<const engine::Graphic*, float>>;
    // Calling this runs a layout pass, so each expectation below is also the earlier pass that the
    // next change has to overcome.
    auto drawn = [&] {
        ui().Layout();
        Drawn out;
        for (const auto& item : ui().drawList()) out.emplace_back(item.graphic.Get(), item.alpha);
        return out;
    };
    EXPECT_EQ(drawn(), (Drawn{{&a, 1.0f}, {&b, 1.0f}, {&c, 1.0f}}));

    // Each step changes what an earlier pass found on an object or among its children.
    a.gameObject().AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    EXPECT_EQ(drawn(), (Drawn{{&a, 0.5f}, {&b, 0.5f}, {&c, 1.0f}})) << "a group added";
    // Index 0 puts `c` before `a` under the canvas; `b` moves along with its parent.
    c.transform().SetSiblingIndex(0);
    EXPECT_EQ(drawn(), (Drawn{{&c, 1.0f}, {&a, 0.5f}, {&b, 0.5f}})) << "siblings reordered";
    // This takes `b` out of the group on `a`, so its alpha must return from 0.5 to 1 as well as
    // its place in the list changing.
    b.transform().SetParent(&c.transform(), false);
    EXPECT_EQ(drawn(), (Drawn{{&c, 1.0f}, {&b, 1.0f}, {&a, 0.5f}})) << "a child moved to another parent";
    // With the group gone too, the image that replaces the old one is expected at alpha 1 and not
    // 0.5.
    runtime().DestroyImmediate(*a.gameObject().GetComponent<engine::CanvasGroup>());
    runtime().DestroyImmediate(a);
    auto& again = a.gameObject().AddComponent<engine::UiImage>();
    EXPECT_EQ(drawn(), (Drawn{{&c, 1.0f}, {&b, 1.0f}, {&again, 1.0f}})) << "components replaced";
    engine::GameObject& d = engine::GameObject::Create("d", &b.transform());
    EXPECT_EQ(drawn().size(), 3u) << "an object without a rectangle is no widget";
    auto& late = d.AddComponent<engine::RectTransform>();
    late.anchorMin = late.anchorMax = {0, 0};
    late.sizeDelta = {4, 4};
    auto& dImage = d.AddComponent<engine::UiImage>();
    EXPECT_EQ(drawn(), (Drawn{{&c, 1.0f}, {&b, 1.0f}, {&dImage, 1.0f}, {&again, 1.0f}})) << "it became one";
    // `b` hangs under `c` and `d` under `b`, so switching off this one object removes three items.
    c.gameObject().SetActive(false);
    EXPECT_EQ(drawn(), (Drawn{{&again, 1.0f}})) << "a subtree hidden";
}

TEST_F(UiLayoutTest, AStillTreeStaysAndAChangedInputReachesWhatDependsOnIt) {
    engine::GameObject& canvas = NewCanvas();
    // The pivot at the bottom left keeps that corner in place when the panel grows. This is why
    // the small child anchored there must not move later on.
    engine::RectTransform& panel = Widget(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {200, 100}, {0, 0});
    auto& group = panel.gameObject().AddComponent<engine::CanvasGroup>();
    panel.gameObject().AddComponent<engine::RectMask>();
    engine::RectTransform& stretched = Widget(panel.gameObject(), "Stretched", {0, 0}, {0, 0}, {0, 0});
    stretched.anchorMax = {1, 1};
    auto& fill = stretched.gameObject().AddComponent<engine::UiImage>();
    engine::RectTransform& corner = Widget(panel.gameObject(), "Corner", {0, 0}, {0, 0}, {10, 10}, {0, 0});
    auto& dot = corner.gameObject().AddComponent<engine::UiImage>();
    auto& button = corner.gameObject().AddComponent<engine::Button>();
    // The button colours this image, so the image's tint shows whether a change of the button's
    // state got through.
    button.targetGraphic = &dot;
    engine::GameObject& other = NewCanvas("Other", 1);
    auto& badge = WidgetWith<engine::UiImage>(other, "Badge", {20, 20}, {10, 10});

    struct Drawn {
        const engine::Graphic* graphic;
        float alpha;
        engine::Vec4 clip;
        // Compares floats exactly, which is right here because an unchanged tree should give back
        // identical values and not merely close ones.
        bool operator==(const Drawn&) const = default;
    };
    auto drawn = [&] {
        ui().Layout();
        std::vector<Drawn> out;
        for (const auto& item : ui().drawList()) out.push_back({item.graphic.Get(), item.alpha, item.clip});
        return out;
    };
    const std::vector<Drawn> first = drawn();
    // The items are the stretched image, the dot and, from the canvas with the higher order, the
    // badge. The indices used below rely on this order; the panel has no graphic of its own.
    ASSERT_EQ(first.size(), 3u);
    ExpectVec(stretched.size(), {200, 100}, "stretched over the panel");
    // Nothing changed: the same draw items, and no widget's transform written again.
    const uint64_t cornerMoves = corner.transform().changeCount();
    const uint64_t badgeMoves = badge.transform().changeCount();
    EXPECT_EQ(drawn(), first);
    EXPECT_EQ(corner.transform().changeCount(), cornerMoves);

    panel.sizeDelta = {300, 150};
    const std::vector<Drawn> resized = drawn();
    ExpectVec(stretched.size(), {300, 150}, "a stretched child follows its parent's new size");
    ExpectVec(corner.size(), {10, 10}, "its sibling keeps its size");
    EXPECT_EQ(corner.transform().changeCount(), cornerMoves) << "and its place, anchored at the corner that stayed";
    EXPECT_EQ(badge.transform().changeCount(), badgeMoves) << "another canvas is left alone";
    EXPECT_NE(resized[0].clip, first[0].clip) << "the mask's clip grew with the panel";

    // Half the panel's width of 300 and its full height make the child 150x150.
    stretched.anchorMax = {0.5f, 1};
    drawn();
    ExpectVec(stretched.size(), {150, 150}, "a child's own anchors");

    group.alpha = 0.25f;
    EXPECT_EQ(drawn()[1].alpha, 0.25f) << "a group's alpha";

    // The clip holds the left edge in x and the right edge in z. Neither the anchors of the child
    // nor the alpha changed since then affect the panel's width, so the clip from the resize still
    // serves as the measure.
    const float clipWidth = resized[0].clip.z - resized[0].clip.x;
    panel.transform().SetLocalScale({0.5f, 0.5f, 1});
    const engine::Vec4 scaled = drawn()[0].clip;
    EXPECT_FLOAT_EQ(scaled.z - scaled.x, clipWidth / 2) << "a mask scaled by its transform clips half as wide";

    dot.SetEnabled(false);
    EXPECT_EQ(drawn().size(), 2u) << "a graphic switched off";
    dot.SetEnabled(true);
    EXPECT_EQ(drawn().size(), 3u) << "and on again";

    // Written straight to the field with no setter call, so the layout pass itself has to notice
    // the change. The call to drawn() is there just for that pass.
    button.interactable = false;
    drawn();
    EXPECT_EQ(dot.tint(), button.disabledColor) << "a selectable's tint follows its state in a still tree";

    corner.gameObject().SetActive(false);
    EXPECT_EQ(drawn().size(), 2u) << "a child hidden";
    EXPECT_EQ(drawn()[0].graphic, &fill);
}

TEST_F(UiLayoutTest, ACanvasUnderOtherObjectsFollowsTheirGroupsAndCanvases) {
    // A canvas hung under objects that are no widgets (as the ads' canvas hangs under their manager), drawn
    // over another canvas by its sorting order while it is a root.
    engine::GameObject& top = engine::GameObject::Create("Top");
    engine::GameObject& holder = engine::GameObject::Create("Holder", &top.transform());
    engine::GameObject& elsewhere = engine::GameObject::Create("Elsewhere");
    // Far from the origin, so a canvas that wrongly followed this parent would carry its button
    // away from the expected place.
    elsewhere.transform().SetPosition({-300, 200, 0});
    engine::GameObject& canvas = NewCanvas("Inner", 5);
    canvas.transform().SetParent(&holder.transform(), false);
    auto& button = WidgetWith<engine::Button>(canvas, "Button", {10, 10}, {5, 5});
    const engine::Graphic& dot = *button.gameObject().GetComponent<engine::UiImage>();
    engine::GameObject& other = NewCanvas("Other", 1);
    const engine::Graphic& badge = WidgetWith<engine::UiImage>(other, "Badge", {20, 20}, {10, 10});
    auto& holderGroup = holder.AddComponent<engine::CanvasGroup>();

    using Drawn = std::vector<const engine::Graphic*>;
    // As roots the two canvases are sorted by their own orders, 1 for the badge and 5 for the dot,
    // so the dot comes last.
    const Drawn asRoot{&badge, &dot};
    struct Step {
        const char* what;
        std::function<void()> change;
        bool interactable;
        Drawn drawn;
    };
    // Every step starts from what the earlier ones left behind. Once the nearer group is switched
    // off, its ignoreParentGroups stops counting as well, so the group two parents up disables the
    // button again until that group is destroyed.
    const Step steps[] = {
        {"an interactable group on a parent", [] {}, true, asRoot},
        {"that group's own value", [&] { holderGroup.interactable = false; }, false, asRoot},
        {"and back", [&] { holderGroup.interactable = true; }, true, asRoot},
        {"a group two parents up", [&] { top.AddComponent<engine::CanvasGroup>().interactable = false; }, false, asRoot},
        {"the nearer group ignores it", [&] { holderGroup.ignoreParentGroups = true; }, true, asRoot},
        {"the nearer group switched off", [&] { holderGroup.SetEnabled(false); }, false, asRoot},
        {"the far group destroyed", [&] { runtime().DestroyImmediate(*top.GetComponent<engine::CanvasGroup>()); }, true, asRoot},
        {"moved under another parent", [&] {
             // The new parent brings a group of its own that is not interactable, so the button
             // turns disabled only if the groups above it are looked up again after the move.
             elsewhere.AddComponent<engine::CanvasGroup>().interactable = false;
             canvas.transform().SetParent(&elsewhere.transform(), false);
         }, false, asRoot},
        {"back under its parent", [&] { canvas.transform().SetParent(&holder.transform(), false); }, true, asRoot},
        // Scaled, then (the canvas put back to the screen's scale) moved before anything reads where it is.
        {"the parents scaled and moved", [&] {
             holder.transform().SetLocalScale({2, 2, 1});
             ui().Layout();
             top.transform().SetPosition({100, 50, 0});
         }, true, asRoot},
        // A canvas on a parent makes this one a part of its tree, drawn in its sorting order.
        {"a canvas on a parent", [&] { holder.AddComponent<engine::Canvas>(); }, true, Drawn{&dot, &badge}},
        {"that canvas destroyed", [&] { runtime().DestroyImmediate(*holder.GetComponent<engine::Canvas>()); }, true, asRoot},
    };
    const engine::RectTransform& place = *button.gameObject().GetComponent<engine::RectTransform>();
    ui().Layout();
    // Measured before the first step and used as the fixed target. It is not compared while a
    // parent has a canvas, because the inner canvas is then part of that parent's tree.
    const Vec2 centre = place.WorldCenter();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        ui().Layout();
        // The tint stands in for the state: it shows that the groups above the canvas reached the
        // button during the layout pass.
        EXPECT_EQ(dot.tint(), step.interactable ? button.normalColor : button.disabledColor);
        // A root canvas covers the screen wherever its parents are.
        if (step.drawn == asRoot) ExpectVec(place.WorldCenter(), centre, "the button stays on the screen");
        Drawn drawn;
        for (const auto& item : ui().drawList()) drawn.push_back(item.graphic.Get());
        EXPECT_EQ(drawn, step.drawn);
    }
}

// Two copies of one tree, each on its own canvas over the whole screen: the same change is made to both, and
// the reference is also given a throw-away child each pass, so that it is always walked whole while the other
// copy may keep what it laid out before. Every rectangle and draw item must come out the same.
TEST_F(UiLayoutTest, AWidgetMovedInAStillTreeEndsWhereAWholePassPutsIt) {
    struct Tree {
        engine::GameObject* canvas;
        engine::RectTransform* panel;  // masks its children
        engine::RectTransform* stretched;
        engine::RectTransform* corner;
        engine::RectTransform* loose;  // outside the panel
        // Filled in the same order for both trees, so that widgets with equal indices are
        // counterparts.
        std::vector<engine::RectTransform*> all;
    };
    auto build = [&](const char* name) {
        Tree t;
        t.canvas = &NewCanvas(name);
        t.panel = &Widget(*t.canvas, "Panel", {0.5f, 0.5f}, {10, 20}, {200, 100}, {0, 0});
        t.panel->gameObject().AddComponent<engine::RectMask>();
        t.panel->gameObject().AddComponent<engine::UiImage>();
        // 10 units smaller than the panel on each axis, so 190x90 at first. The corner widget
        // hangs under this one, which lets a change to the panel be followed through two levels.
        t.stretched = &Widget(t.panel->gameObject(), "Stretched", {0, 0}, {0, 0}, {-10, -10});
        t.stretched->anchorMax = {1, 1};
        t.stretched->gameObject().AddComponent<engine::UiImage>();
        t.corner = &Widget(t.stretched->gameObject(), "Corner", {1, 1}, {-5, -5}, {10, 10}, {1, 1});
        t.corner->gameObject().AddComponent<engine::UiImage>();
        t.loose = &Widget(*t.canvas, "Loose", {0, 1}, {30, -40}, {50, 60}, {0, 1});
        t.loose->gameObject().AddComponent<engine::UiImage>();
        t.all = {t.panel, t.stretched, t.corner, t.loose};
        return t;
    };
    // Holds the name and not the graphic's address, because the two trees consist of different
    // objects and would otherwise never compare equal.
    struct Drawn {
        std::string name;
        float alpha;
        engine::Vec4 clip;
        bool operator==(const Drawn&) const = default;
    };
    auto drawnOn = [&](const Tree& t) {
        std::vector<Drawn> out;
        // The draw list covers both canvases, so the items are sorted out by the canvas they hang
        // under.
        for (const auto& item : ui().drawList())
            if (item.graphic->transform().IsChildOf(t.canvas->transform()))
                out.push_back({item.graphic->gameObject().name(), item.alpha, item.clip});
        return out;
    };
    auto expectSame = [&](const Tree& kept, const Tree& whole, const char* when) {
        SCOPED_TRACE(when);
        for (size_t i = 0; i < kept.all.size(); ++i) {
            const engine::RectTransform& a = *kept.all[i];
            const engine::RectTransform& b = *whole.all[i];
            SCOPED_TRACE(a.gameObject().name());
            // These checks allow no tolerance: the partial pass has to end in the same floats as
            // the whole one, not just near them.
            EXPECT_EQ(a.size(), b.size());
            EXPECT_EQ(a.anchoredPosition(), b.anchoredPosition());
            EXPECT_EQ(a.transform().localPosition(), b.transform().localPosition());
            EXPECT_EQ(a.WorldCorners(), b.WorldCorners());
        }
        EXPECT_EQ(drawnOn(kept), drawnOn(whole));
    };

    struct Case {
        const char* what;
        std::function<void(Tree&)> change;
    };
    // Some changes write to the transform, which the pass must turn back into an anchored
    // position, and some write to the rectangle's own fields. The combined cases do both before
    // one pass, so neither change may hide the other.
    const Case cases[] = {
        {"a leaf moved on the screen", [](Tree& t) { t.loose->transform().SetPosition({400, 900, 0}); }},
        {"a leaf moved inside a mask", [](Tree& t) { t.corner->transform().SetLocalPosition({3, 4, 0}); }},
        {"a masking parent moved, children with it", [](Tree& t) { t.panel->transform().Translate({-70, 35, 0}); }},
        {"an anchored position set", [](Tree& t) { t.stretched->SetAnchoredPosition({6, -8}); }},
        {"moved and resized at once", [](Tree& t) {
             t.stretched->transform().Translate({15, 0, 0});
             t.stretched->sizeDelta = {-30, -20};
         }},
        {"a masking parent moved and resized", [](Tree& t) {
             t.panel->transform().Translate({0, -15, 0});
             t.panel->sizeDelta = {240, 90};
         }},
        {"moved, then its anchors changed", [](Tree& t) {
             t.corner->transform().Translate({2, 2, 0});
             t.corner->anchorMin = {0.5f, 0.5f};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case ended on the half-size screen, so the full size is restored before new
        // trees are built.
        engine::Screen::SetSize(1248, 2688);
        Tree kept = build("Kept");
        Tree whole = build("Whole");
        // The new child alters the tree of `whole` before each pass. It has no graphic, so it adds
        // nothing to the draw items being compared.
        auto pass = [&] {
            engine::GameObject::Create("Throw-away", &whole.canvas->transform());
            ui().Layout();
        };
        pass();
        // The second pass finds `kept` unchanged, so the change that follows meets a tree that has
        // already been at rest.
        pass();
        c.change(kept);
        c.change(whole);
        pass();
        expectSame(kept, whole, "after the change");
        // Nothing was changed since the last pass, so this one would reveal a widget that snaps
        // back or drifts after being moved.
        pass();
        expectSame(kept, whole, "a pass later");
        // The halved scale recomputes pixel positions from the anchored ones. A move that reached
        // the transform but left the anchored position stale would show here.
        engine::Screen::SetSize(624, 1344);
        pass();
        expectSame(kept, whole, "on a screen half the size");
        // Both trees go before the next case, so its draw list holds nothing from this one.
        runtime().DestroyImmediate(*kept.canvas);
        runtime().DestroyImmediate(*whole.canvas);
    }
}

TEST(ImageFillTest, ShapesOfTheFillMethods) {
    engine::UiImage image;
    // FillShape writes the corners of a polygon into this buffer and returns how many it used;
    // entries beyond that count are not part of the shape. Coordinates run from 0 to 1 across the
    // rectangle.
    std::array<Vec2, 8> p;
    ASSERT_EQ(image.FillShape(p), 4) << "simple: the whole rectangle";

    image.type = engine::UiImage::Type::Filled;
    image.fillMethod = engine::UiImage::FillMethod::Horizontal;
    image.fillAmount = 0.25f;
    ASSERT_EQ(image.FillShape(p), 4);
    ExpectVec(p[2], {0.25f, 1}, "left origin fills from the left");
    image.fillOrigin = 1;
    image.FillShape(p);
    // Filling a quarter from the right leaves the first 1 - 0.25 = 0.75 of the width empty, so the
    // shape begins there.
    ExpectVec(p[0], {0.75f, 0}, "right origin fills from the right");

    image.fillMethod = engine::UiImage::FillMethod::Radial360;
    image.fillOrigin = 2;  // top, clockwise: a quarter covers the top-right quadrant
    image.fillAmount = 0.25f;
    // A quarter sweeps 90 degrees and passes one corner, at 45 degrees. Centre, start, corner and
    // end make four points.
    ASSERT_EQ(image.FillShape(p), 4);
    ExpectVec(p[0], {0.5f, 0.5f}, "centre");
    ExpectVec(p[1], {0.5f, 1}, "starts at the top");
    ExpectVec(p[2], {1, 1}, "through the top-right corner");
    ExpectVec(p[3], {1, 0.5f}, "ends at the right");
    image.fillAmount = 0.9f;
    // 0.9 of a turn is 324 degrees, beyond the last corner at 315. Centre, start, four corners and
    // end add up to seven points.
    EXPECT_EQ(image.FillShape(p), 7) << "all four corners swept";
    image.fillAmount = 0;
    EXPECT_EQ(image.FillShape(p), 0) << "nothing shows when empty";
}

}  // namespace
