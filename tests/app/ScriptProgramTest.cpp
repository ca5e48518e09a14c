/*
 * Runs the program on a small scene of its own making, driven by a script, and checks the picture
 * or the error that comes out. The fixture writes the scene, the clip and the scene list into a
 * temporary directory; Run adds the script and starts the program on it. One test goes through an
 * offscreen window and measures pixels of the saved screenshot. The other runs headless and checks
 * how a script's failing line is reported.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/TempDirectory.h"
#include "engine/graphics/Image.h"
#include "support/RunCommand.h"

namespace {

// A scene with a title, a red Play button and a green banner off screen that slides in when Play is clicked.
constexpr const char* kScene = R"({"objects": [
  {"id": 1, "name": "Canvas", "components": [
    {"type": "RectTransform"}, {"type": "Canvas"}, {"type": "CanvasScaler"}],
   "children": [
    {"id": 2, "name": "Title", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                          "sizeDelta": [0, 300], "anchoredPosition": [0, -100]}},
      {"type": "TextLabel", "fields": {"text": "Kart race", "fontSize": 160, "alignment": 4}}]},
    {"id": 3, "name": "Play", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [600, 240], "anchoredPosition": [0, -600]}},
      {"type": "UiImage", "fields": {"color": [0.9, 0.1, 0.1, 1]}},
      {"type": "Button", "fields": {"onClick": [{"target": {"component": 20}, "method": "Play"}]}}],
     "children": [
      {"name": "Caption", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "Text", "fields": {"text": "Play", "fontSize": 100, "alignment": 4}}]}]},
    {"id": 4, "name": "Banner", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [800, 300], "anchoredPosition": [-2000, 600]}},
      {"type": "UiImage", "fields": {"color": [0.1, 0.8, 0.2, 1]}},
      {"id": 20, "type": "Animation", "fields": {"clip": "Clips/Slide", "playAutomatically": false}}]}]}]})";

// Starts where the scene puts the banner, at x -2000, and brings it to x 0 in 0.2 seconds with y
// kept at 600.
constexpr const char* kClip = R"({"length": 0.2, "curves": [{"path": "", "property": 0,
  "keys": [{"time": 0, "value": [-2000, 600, 0]}, {"time": 0.2, "value": [0, 600, 0]}]}]})";

class ScriptProgramTest : public ::testing::Test {
protected:
    // The folders come first, because an ofstream creates a file but not its missing parent
    // folders.
    void SetUp() override {
        std::filesystem::create_directories(dir / "assets/Scenes");
        std::filesystem::create_directories(dir / "assets/Resources/Clips");
        std::filesystem::create_directories(dir / "data");
        // The name listed here has to match the scene file written next.
        Write("assets/Scenes/scenes.json", R"({"scenes": ["Main"]})");
        Write("assets/Scenes/Main.scene.json", kScene);
        Write("assets/Resources/Clips/Slide.anim.json", kClip);
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }

    // Runs the program on the script without a display; its exit status and what it printed.
    std::pair<int, std::string> Run(const std::string& script, const std::string& extra = "") {
        // Overwritten by each call; its name is also the prefix of the script errors the tests
        // look for.
        Write("s.txt", script);
        // Both display variables are removed and SDL is given its offscreen and dummy drivers, so
        // the run needs neither a screen nor a sound device. The frame count bounds a script that
        // doesn't reach its quit.
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                                    std::string(KARTRACE_BINARY) + extra + " --frames 600 --assets " +
                                    (dir / "assets").string() + " --data-dir " + (dir / "data").string() +
                                    " --script " + (dir / "s.txt").string() + " 2>&1";
        testsupport::CommandResult run = testsupport::RunCommand(command);
        return {run.status, std::move(run.output)};
    }

    enginetest::TempDirectory dir;
};

TEST_F(ScriptProgramTest, ClickAButtonAndTakeAScreenshotWithoutADisplay) {
    const std::string shot = (dir / "shot.png").string();
    // The wait of 0.5 after the click is longer than the clip's 0.2, so the banner has come to
    // rest before the picture is taken.
    const auto [status, output] = Run("wait 0.2\nclick Canvas/Play\nwait 0.5\nscreenshot " + shot + "\nquit\n");
    ASSERT_EQ(status, 0) << output;
    const engine::Image image = engine::Image::Load(shot);
    ASSERT_FALSE(image.empty()) << output;
    // Canvas units to picture pixels: the canvas matches the width, its origin is the picture's centre.
    const float scale = image.width() / 1248.0f;
    // Canvas y grows upwards and picture rows grow downwards, hence the minus. In a picture 624
    // wide the scale is 0.5, so (0, 600) lies 300 pixels above the centre.
    auto at = [&](float x, float y) {
        return image.At(static_cast<int>(image.width() / 2 + x * scale), static_cast<int>(image.height() / 2 - y * scale));
    };
    // The middle of the banner once it has slid in. Before the click it is 800 wide around x
    // -2000, so it ends at -1600 and can't cover this point.
    const auto banner = at(0, 600);
    EXPECT_GT(banner.y, 150) << "the click played the banner's slide";
    EXPECT_LT(banner.x, 80);
    // The button is 600 wide and spans x -300 to 300; -250 is inside it but away from the caption
    // in its middle.
    const auto button = at(-250, -600);
    EXPECT_GT(button.x, 180) << "the red button";
    EXPECT_LT(button.y, 80);
    // The title's letters: some lit pixels along its middle line.
    int lit = 0;
    for (int x = 0; x < image.width(); ++x) {
        // Measured from the top edge and not through at: the title begins 100 units down and is
        // 300 high, so its middle is at 250.
        const auto p = image.At(x, static_cast<int>((100 + 150) * scale));
        // The comparison adds 1 for a pixel that is bright in all three channels.
        lit += p.x > 200 && p.y > 200 && p.z > 200;
    }
    EXPECT_GT(lit, 5) << "the title shows";
}

TEST_F(ScriptProgramTest, AnErrorPrintsOneLineAndExitsWithStatusThree) {
    // The click stands on the script's second line, which is the 2 in the expected message.
    const auto [status, output] = Run("wait 0.1\nclick Canvas/Missing\nquit\n", " --headless");
    EXPECT_EQ(status, 3);
    EXPECT_NE(output.find("s.txt:2: click Canvas/Missing: no object at this path\n"), std::string::npos) << output;
    const auto [shotStatus, shotOutput] = Run("screenshot x.png\n", " --headless");
    EXPECT_EQ(shotStatus, 3) << "a headless run has no picture to save";
    EXPECT_NE(shotOutput.find("s.txt:1: screenshot x.png: no window"), std::string::npos) << shotOutput;
}

}  // namespace
