/*
 * Builds screens and widgets from their templates, lays them out for several window sizes and
 * checks by plain rectangle arithmetic that widgets stay inside their panel and clear of each
 * other. A test makes an object, calls LayOut, which refills the shared map of boxes by walking
 * the widget tree, and then queries that map by path. LayOut must therefore come before the
 * checks, and each new call discards the boxes of the previous size. Nothing is drawn.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "support/ProgressFixture.h"

namespace {

using engine::Vec2;

// Lower and upper corner in the root's coordinates, so boxes of widgets at different depths can be
// compared directly.
struct Box {
    Vec2 lo, hi;
};

// The screens' layouts as the window lays them out, inactive parts included, in canvas units.
class ScreensFitTest : public testsupport::ProgressFixture {
protected:
    // A template that fails to load is reported here, and an empty object is returned so that the
    // caller still gets a valid reference.
    engine::GameObject& Make(const std::string& path) {
        const auto* original = engine::Resources::Load<engine::ObjectTemplate>(path);
        EXPECT_NE(original, nullptr) << path;
        engine::GameObject* made = original ? original->Instantiate() : nullptr;
        return made ? *made : engine::GameObject::Create("missing");
    }
    // Lays the tree out for a screen of this size, as its canvas scaler scales it.
    void LayOut(engine::GameObject& root, Vec2 screen) {
        // Cleared first, so a widget missing from this layout can't be answered with its box from
        // an earlier size.
        boxes_.clear();
        auto* rt = root.GetComponent<engine::RectTransform>();
        // A fatal assertion leaves only this function: the test goes on with an empty map, and At
        // then reports each path it is asked for.
        ASSERT_NE(rt, nullptr);
        // Dividing by the scale turns pixels into canvas units: at a scale of 2, a 1248 x 2688
        // screen is laid out as 624 x 1344.
        if (const auto* scaler = root.GetComponent<engine::CanvasScaler>())
            rt->LayoutRoot(screen / scaler->ScaleFor(screen));
        else  // a widget kept as a template: in a slot of its own size
            rt->Layout(-rt->sizeDelta * 0.5f, rt->sizeDelta);
        Walk(*rt, Vec2(0.0f), "");
    }
    // `path`: the widget's names from the root's child down ("" for the root).
    void Walk(engine::RectTransform& rt, Vec2 origin, const std::string& path) {
        // Local positions are summed on the way down, while the root counts as the origin wherever
        // it stands. Rotation and scale don't enter the sum.
        const Vec2 o = path.empty() ? Vec2(0.0f) : origin + Vec2(rt.transform().localPosition());
        boxes_[path] = {o + rt.rectMin(), o + rt.rectMax()};
        for (engine::Transform* child : rt.transform().children())
            if (auto* c = child->gameObject().GetComponent<engine::RectTransform>()) {
                // The child is laid out against its parent's rectangle before Walk reads the
                // child's own, so parents have to be finished first. A child without a
                // RectTransform is skipped together with all below it.
                c->Layout(rt.rectMin(), rt.size());
                const std::string& name = child->gameObject().name();
                // Siblings of the same name share a path, and the later one replaces the earlier
                // one's box.
                Walk(*c, o, path.empty() ? name : path + "/" + name);
            }
    }
    // An unknown path fails the test without stopping it and yields a zero-sized box at the
    // origin, so further failures may follow from that one.
    const Box& At(const std::string& path) {
        static const Box none{};
        const auto it = boxes_.find(path);
        if (it == boxes_.end()) ADD_FAILURE() << "no widget " << path;
        return it == boxes_.end() ? none : it->second;
    }
    // Each widget lies inside `panel` and none of them overlaps another.
    void ExpectApartInside(const std::string& panel, const std::vector<std::string>& widgets) {
        // An empty panel name stands for the root, whose box is stored under the empty path.
        const Box p = At(panel);
        for (size_t i = 0; i < widgets.size(); ++i) {
            const Box a = At(panel.empty() ? widgets[i] : panel + "/" + widgets[i]);
            EXPECT_TRUE(a.lo.x >= p.lo.x - 0.5f && a.lo.y >= p.lo.y - 0.5f && a.hi.x <= p.hi.x + 0.5f && a.hi.y <= p.hi.y + 0.5f)
                << widgets[i] << " sticks out of " << panel;
            for (size_t j = i + 1; j < widgets.size(); ++j) {
                const Box b = At(panel.empty() ? widgets[j] : panel + "/" + widgets[j]);
                // Two boxes are apart if they are separated on at least one axis, with half a unit
                // allowed for rounding: an edge at 100 passes beside one at 99.6, but not beside
                // one at 99.
                const bool apart = a.hi.x <= b.lo.x + 0.5f || b.hi.x <= a.lo.x + 0.5f || a.hi.y <= b.lo.y + 0.5f || b.hi.y <= a.lo.y + 0.5f;
                EXPECT_TRUE(apart) << widgets[i] << " overlaps " << widgets[j] << " on " << panel;
            }
        }
    }

    // The reference window, a narrow one and a wide one.
    const std::vector<Vec2> screens_{{1248, 2688}, {600, 1800}, {1800, 1350}};
    // Filled by Walk and keyed by widget path; it holds one layout at a time.
    std::map<std::string, Box> boxes_;
};

TEST_F(ScreensFitTest, ResultBoardsKeepTheirPartsApartAndOnScreen) {
    engine::GameObject& screens = Make("Menus/ResultScreens");
    for (Vec2 screen : screens_) {
        SCOPED_TRACE(screen.x);
        LayOut(screens, screen);
        // The two boards are checked in separate calls, so each must fit the screen but they may
        // cover one another.
        ExpectApartInside("", {"MenuWin/LeaderBoard"});
        ExpectApartInside("", {"MenuLose/Board"});
        ExpectApartInside("MenuWin/LeaderBoard", {"Title", "UITime", "ScoreCaption", "Score", "Results", "UnlockPopup", "Next"});
        ExpectApartInside("MenuLose/Board", {"Title", "UICurrentTime", "UIBestTime", "ScoreCaption", "Score", "Results",
                                             "UnlockPopup", "Retry", "Next", "Home"});
        ExpectApartInside("MenuWin/LeaderBoard/Results", {"Row0", "Row1", "Row2", "Row3", "Row4", "Row5"});
        ExpectApartInside("MenuLose/Board/Results/Row0", {"Position", "Icon", "Time", "Points"});
    }
}

TEST_F(ScreensFitTest, SettingsRowsStayInsideTheWindow) {
    engine::GameObject& settings = Make("Settings/SettingsWindow");
    for (Vec2 screen : screens_) {
        SCOPED_TRACE(screen.x);
        LayOut(settings, screen);
        ExpectApartInside("", {"Window"});
        for (const char* row : {"SoundEffects", "Music"}) {
            const std::string path = std::string("Window/Buttons/PanelBts/") + row;
            ExpectApartInside(path, {"Label", "Toggle", "Slider"});
            // The handle at either end of the slider, as wide as it is, stays inside the window.
            const Box window = At("Window"), slider = At(path + "/Slider"), handle = At(path + "/Slider/Handle Slide Area/Handle");
            // The handle's centre is taken to reach the slider's end, so half its width sticks
            // out: a handle 40 wide on a slider ending at 300 reaches 320.
            const float halfHandle = (handle.hi.x - handle.lo.x) / 2;
            EXPECT_LE(slider.hi.x + halfHandle, window.hi.x) << row;
        }
    }
}

TEST_F(ScreensFitTest, AMapCardsGoButtonClearsItsTimes) {
    engine::GameObject& banner = Make("Menus/MapBanner");
    // One size is enough for a root without a canvas scaler, because LayOut then uses the root's
    // own size and ignores the screen.
    LayOut(banner, screens_[0]);
    ExpectApartInside("MapDatas", {"BestTime", "KartTime", "Cup", "CupAmount", "CupMapAmount", "Go"});
}

}  // namespace
