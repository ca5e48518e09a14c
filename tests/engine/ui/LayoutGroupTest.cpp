/*
 * Builds rows and grids of widgets under a canvas, lets frames run the layout, and compares the
 * children's anchored positions with sums done by hand. Children start at position zero, so a
 * changed value is the group's work, while those marked ignoreLayout start elsewhere and must stay
 * there. Changes to sibling order or active state are followed by one frame, within which the
 * group has to lay its children out again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiFixture.h"

namespace {

class HorizontalLayoutGroupTest : public testsupport::UiFixture {};

TEST_F(HorizontalLayoutGroupTest, LinesActiveChildrenUpInSiblingOrderCentredAndSkipsIgnoredOnes) {
    engine::GameObject& canvas = NewCanvas();
    engine::RectTransform& row = Widget(canvas, "Row", {0.5f, 0.5f}, {0, 0}, {1000, 100});
    auto& group = row.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    group.spacing = 10;
    engine::RectTransform& pinned = Widget(row.gameObject(), "Pinned", {0, 0.5f}, {40, 0}, {80, 80});
    pinned.gameObject().AddComponent<engine::LayoutElement>().ignoreLayout = true;
    engine::RectTransform& a = Widget(row.gameObject(), "A", {0, 0}, {0, 0}, {100, 50});
    engine::RectTransform& hidden = Widget(row.gameObject(), "Hidden", {0, 0}, {0, 0}, {500, 50});
    hidden.gameObject().SetActive(false);
    engine::RectTransform& b = Widget(row.gameObject(), "B", {0, 0}, {0, 0}, {50, 50});
    Frames(2);
    // 100 + 10 + 50 wide, centred: A from -80 to 20, B from 30 to 80.
    EXPECT_EQ(a.anchoredPosition(), engine::Vec2(-30, 0));
    EXPECT_EQ(b.anchoredPosition(), engine::Vec2(55, 0));
    EXPECT_EQ(pinned.anchoredPosition(), engine::Vec2(40, 0)) << "left where it was";

    // Sibling indices count the ignored child too: Pinned holds 0, so 1 puts B ahead of A. The row
    // is still 160 wide, with B from -80 to -30 and A from -20 to 80.
    b.transform().SetSiblingIndex(1);
    Frames(1);
    EXPECT_EQ(b.anchoredPosition(), engine::Vec2(-55, 0)) << "a new sibling order shows in the next frame";
    EXPECT_EQ(a.anchoredPosition(), engine::Vec2(30, 0));
}

TEST_F(HorizontalLayoutGroupTest, AChildSwitchedOnJoinsTheRowAndOneSwitchedOffLeavesIt) {
    engine::GameObject& canvas = NewCanvas();
    engine::RectTransform& row = Widget(canvas, "Row", {0.5f, 0.5f}, {0, 0}, {1000, 100});
    row.gameObject().AddComponent<engine::HorizontalLayoutGroup>().spacing = 10;
    engine::RectTransform& a = Widget(row.gameObject(), "A", {0, 0}, {0, 0}, {100, 50});
    engine::RectTransform& late = Widget(row.gameObject(), "Late", {0, 0}, {0, 0}, {200, 50});
    // Switched off before the first frame, so the row is first laid out without it, as 100 + 10 +
    // 50.
    late.gameObject().SetActive(false);
    engine::RectTransform& b = Widget(row.gameObject(), "B", {0, 0}, {0, 0}, {50, 50});
    Frames(2);
    EXPECT_EQ(a.anchoredPosition(), engine::Vec2(-30, 0));
    EXPECT_EQ(b.anchoredPosition(), engine::Vec2(55, 0));

    // The 370 units start at -185: A reaches to -85, Late goes from -75 to 125 and B from 135 to
    // 185, which puts their centres at -135, 25 and 160.
    late.gameObject().SetActive(true);
    Frames(1);
    // 100 + 10 + 200 + 10 + 50 wide, centred.
    EXPECT_EQ(a.anchoredPosition(), engine::Vec2(-135, 0));
    EXPECT_EQ(late.anchoredPosition(), engine::Vec2(25, 0));
    EXPECT_EQ(b.anchoredPosition(), engine::Vec2(160, 0));
    const float scale = canvas.GetComponent<engine::Canvas>()->scaleFactor();
    // The children were made with anchors at {0, 0}, yet an anchored x of 25 must mean 25 units
    // from the row's centre. Comparing world centres shows that, once canvas units are turned into
    // screen units by the scale factor.
    EXPECT_FLOAT_EQ(late.WorldCenter().x - row.WorldCenter().x, 25 * scale) << "laid out where the row put it";

    // Without A the row is 200 + 10 + 50 = 260 wide and starts at -130, so Late is centred at -30
    // and B at 105.
    a.gameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(late.anchoredPosition(), engine::Vec2(-30, 0));
    EXPECT_EQ(b.anchoredPosition(), engine::Vec2(105, 0));
}

TEST_F(HorizontalLayoutGroupTest, GridSetsCellsOutInRowsCentredAndSkipsIgnoredOnes) {
    engine::GameObject& canvas = NewCanvas();
    engine::RectTransform& page = Widget(canvas, "Page", {0.5f, 0.5f}, {0, 0}, {1000, 1000});
    auto& grid = page.gameObject().AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = {100, 50};
    grid.spacing = {10, 20};
    grid.columns = 2;
    // The title is the first child, so if it were not ignored it would take the first cell and
    // push the others on by one.
    engine::RectTransform& title = Widget(page.gameObject(), "Title", {0.5f, 1}, {0, -40}, {800, 80});
    title.gameObject().AddComponent<engine::LayoutElement>().ignoreLayout = true;
    std::vector<engine::RectTransform*> cells;
    for (const char* name : {"A", "B", "C"}) cells.push_back(&Widget(page.gameObject(), name, {0, 0}, {0, 0}, {30, 30}));
    Frames(2);
    // Two columns of 100 + 10 + 100 and two rows of 50 + 20 + 50, centred: the third cell starts the second row.
    EXPECT_EQ(cells[0]->anchoredPosition(), engine::Vec2(-55, 35));
    EXPECT_EQ(cells[1]->anchoredPosition(), engine::Vec2(55, 35));
    EXPECT_EQ(cells[2]->anchoredPosition(), engine::Vec2(-55, -35));
    EXPECT_EQ(cells[2]->sizeDelta, engine::Vec2(100, 50)) << "every child takes the cell's size";
    EXPECT_EQ(title.anchoredPosition(), engine::Vec2(0, -40)) << "left where it was";
}

}  // namespace
