/*
 * Runs scripts, given as text or as a file, against a small widget tree and checks the clicks,
 * pointer drags, key state and exact error text that come of them. SetUp builds Canvas/Menu/Play
 * anew for each test; a test then loads a script and steps it with Run. An unknown command is
 * refused by LoadText itself, while bad arguments only show in failed() after some frames. A
 * failed script also asks the application to quit, so loops over cases reset that state before the
 * next load.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/automation/BuiltinCommands.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "../ui/UiFixture.h"

namespace {

using engine::ScriptRunner;

// A command added from outside the engine, with its one line.
std::vector<std::string> raced;
// The initialiser of this constant does the registering, so no test has to add the command itself.
// The returned string is the command's verdict: empty means done, other text makes the script
// fail, as "race Red" with its single argument does below.
const bool added [[maybe_unused]] = engine::ScriptCommands::Add("race", [](const engine::ScriptArgs& args) {
    if (args.size() != 2) return std::string("expected race KART INDEX");
    raced.push_back(args[0] + "#" + args[1]);
    return std::string();
});

class ScriptRunnerTest : public testsupport::UiFixture {
protected:
    // The vector raced outlives the fixture object, so it has to be emptied here; clicks needs no
    // reset because googletest makes a new fixture for each test.
    void SetUp() override {
        UiFixture::SetUp();
        raced.clear();
        canvas = &NewCanvas("Canvas");
        panel = &Widget(*canvas, "Menu", {0, 0}, {624, 1344}, {1248, 2688}).gameObject();
        play = &WidgetWith<engine::Button>(*panel, "Play", {624, 1344}, {400, 200});
        play->onClick.AddListener([this] { ++clicks; });
    }
    ScriptRunner& runner() { return ScriptRunner::Get(); }
    // Runs frames the way the program does: the input's frame ends after each.
    void Run(int frames) {
        // The frame count is an upper limit: after a quit command or a failed script the loop ends
        // early, and with a quit already pending it runs no frame at all.
        for (int i = 0; i < frames && !engine::Application::quitRequested(); ++i) {
            Frames(1);
            engine::Input::Main().NextFrame();
        }
    }

    engine::GameObject* canvas = nullptr;
    engine::GameObject* panel = nullptr;
    engine::Button* play = nullptr;
    int clicks = 0;
};

TEST_F(ScriptRunnerTest, RunsCommandsInOrderOnePerFrameAtLeast) {
    testing::internal::CaptureStderr();
    ASSERT_TRUE(runner().LoadText("# a comment\n\nclick Canvas/Menu/Play\nwait 0.5\nrace Red 2\nclick Canvas/Menu/Play\nquit\n", "s.txt"));
    Run(1);
    EXPECT_EQ(clicks, 1);
    Run(10);  // half a second of real time at 30 frames a second
    // Ten frames at 30 a second are about 0.33 s, short of the 0.5 s wait, so the race line must
    // not have run yet.
    EXPECT_TRUE(raced.empty());
    Run(20);
    // Twenty more frames cover the rest of the wait, about five frames, and leave room for race,
    // the second click and quit.
    EXPECT_EQ(raced, std::vector<std::string>{"Red#2"});
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_FALSE(runner().failed());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(ScriptRunnerTest, ClickErrorsNameTheCommand) {
    engine::Button& hidden = WidgetWith<engine::Button>(*panel, "Hidden", {100, 100}, {50, 50});
    hidden.gameObject().SetActive(false);
    engine::Button& off = WidgetWith<engine::Button>(*panel, "Off", {300, 100}, {50, 50});
    off.SetInteractable(false);
    auto& label = WidgetWith<engine::UiImage>(*panel, "Label", {500, 100}, {50, 50});
    (void)label;
    // Cover has the same position as Under, is larger (80 against 50) and is created later, so it
    // takes the pointer over the whole button.
    engine::Button& under = WidgetWith<engine::Button>(*panel, "Under", {700, 100}, {50, 50});
    WidgetWith<engine::UiImage>(*panel, "Cover", {700, 100}, {80, 80});
    (void)under;
    struct Case {
        const char* path;
        const char* message;
    };
    const Case cases[] = {
        {"Canvas/Menu/Nope", "no object at this path"},
        {"Canvas/Menu/Hidden", "the object is inactive"},
        {"Canvas/Menu/Off", "the widget is not interactable"},
        {"Canvas/Menu/Label", "the object is not a widget that takes clicks"},
        {"Canvas/Menu/Under", "the widget is covered by \"Cover\""},
    };
    for (const Case& c : cases) {
        // The case before left a quit request behind; without this reset Run would step no frames
        // and the click would never be tried.
        engine::Application::ResetState();
        testing::internal::CaptureStderr();
        // The leading wait puts the click on the second line, so the expected "s.txt:2" also
        // proves that lines are counted.
        ASSERT_TRUE(runner().LoadText(std::string("wait 0\nclick ") + c.path, "s.txt"));
        Run(5);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(runner().failed()) << c.path;
        EXPECT_EQ(err, std::string("kartrace: script s.txt:2: click ") + c.path + ": " + c.message + "\n");
        EXPECT_TRUE(engine::Application::quitRequested()) << "a failed script ends the run";
    }
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScriptRunnerTest, UnknownCommandsAndBadArgumentsFail) {
    testing::internal::CaptureStderr();
    // The first line is valid, yet the whole text is refused: command names are checked for every
    // line before anything runs.
    EXPECT_FALSE(runner().LoadText("wait 1\nfly away\n", "s.txt"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "kartrace: script s.txt:2: fly away: unknown command\n");

    // Waits that would never end are errors too: not a number, infinite, or more than a day.
    for (const char* line : {"wait soon", "wait nan", "wait inf", "wait -1", "wait 1e30", "wait 86401",
                             "waitfor Canvas/Menu/Play nan", "waitfor Canvas/Menu/Play inf", "drag 1 2 3",
                             "drag 0 0 10 10 inf", "drag nan 0 10 10 1", "key Q sideways", "key NoSuchKey down",
                             "race Red", "quit now"}) {
        testing::internal::CaptureStderr();
        engine::Application::ResetState();
        // These lines load because their command names are known; the arguments are judged when
        // the command runs. 86401 is one second more than the 86400 of a day.
        ASSERT_TRUE(runner().LoadText(line, "s.txt"));
        Run(2);
        EXPECT_TRUE(runner().failed()) << line;
        // Only the script name, line number and command are matched, since the reason after the
        // last colon differs from line to line.
        EXPECT_NE(testing::internal::GetCapturedStderr().find(std::string("s.txt:1: ") + line + ": "), std::string::npos)
            << line;
    }
}

TEST_F(ScriptRunnerTest, TextThatIsNoScriptFailsAtLoadNamingTheLine) {
    struct Case {
        std::string text;
        std::string error;
    };
    // The first text needs an explicit length because a plain C string would end at the NUL, its
    // 21st character. In the second, even a comment line is held to the length limit, and the
    // message quotes only its first 40 characters, "# " and 38 of the x's, before the dots.
    const Case cases[] = {
        {std::string("wait 1\nclick Canvas/\0Menu\n", 22), "kartrace: script s.txt:2: click Canvas/: a NUL byte in the line\n"},
        {"wait 1\n\n# " + std::string(5000, 'x') + "\n", "kartrace: script s.txt:3: # " + std::string(38, 'x') +
                                                          "...: the line is longer than 4 KiB\n"},
    };
    for (const Case& c : cases) {
        engine::Application::ResetState();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(runner().LoadText(c.text, "s.txt"));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.error);
        EXPECT_TRUE(runner().failed());
    }
    // A byte-order mark before the first command is not part of it.
    engine::Application::ResetState();
    // The literal is split because a hex escape takes every hex digit after it: the c of "click"
    // would otherwise become part of \xBF.
    ASSERT_TRUE(runner().LoadText("\xEF\xBB\xBF" "click Canvas/Menu/Play\n", "s.txt"));
    Run(2);
    EXPECT_FALSE(runner().failed());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptRunnerTest, OnlyARegularFileOfBoundedSizeIsAScript) {
    // The process id in the name keeps test programs that run at the same time out of each other's
    // files.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("script_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string big = (dir / "big.txt").string();
    // The newlines alone fill the limit and "quit" with its newline goes five bytes over. The
    // unnamed stream closes at the end of the statement, so the file is complete before it is
    // loaded.
    std::ofstream(big) << std::string(ScriptRunner::MAX_SCRIPT_BYTES, '\n') << "quit\n";
    const std::string ok = (dir / "ok.txt").string();
    std::ofstream(ok) << "wait 0\nquit\n";
    struct Case {
        std::string path;
        std::string why;  // empty: loads
    };
    // A directory and a device can both be opened, but neither is a script; reading /dev/zero
    // would never come to an end.
    const Case cases[] = {
        {dir.string(), "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
        {big, "is larger than 1 MiB"},
        {(dir / "missing.txt").string(), "cannot be read"},
        {ok, ""},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        const bool loaded = runner().Load(c.path);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(loaded, c.why.empty()) << c.path;
        EXPECT_EQ(err, c.why.empty() ? "" : "kartrace: script " + c.path + ": " + c.why + "\n");
    }
    // A failed EXPECT does not leave the test, so the directory is removed even when a case goes
    // wrong.
    std::filesystem::remove_all(dir);
}

TEST_F(ScriptRunnerTest, DragMovesThePointerInReferencePixelsOverItsDuration) {
    // A slider across the screen: a drag in reference pixels sets it where the pointer ends.
    engine::Slider& slider = WidgetWith<engine::Slider>(*panel, "Volume", {624, 500}, {1248, 100});
    slider.maxValue = 10;
    // Starting at 3, away from both ends, makes the press at x 0 a real change, so the listener
    // hears of it.
    slider.SetValueWithoutNotify(3);
    std::vector<float> values;
    slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });
    engine::Screen::SetSize(624, 1344);  // half size: reference pixels are scaled to the screen
    // The slider's y of 500 and the drag's 2188 add up to the panel height of 2688: the two count
    // from opposite edges. The key line runs only once the drag is over.
    ASSERT_TRUE(runner().LoadText("drag 0 2188 1248 2188 1\nkey Space down\n", "s.txt"));
    Run(1);
    ASSERT_FALSE(values.empty());
    EXPECT_FLOAT_EQ(values.back(), 0);
    Run(15);
    // Fifteen frames of 30 move the pointer half of the range of 10, to 5. One frame is worth
    // about 0.33, so 0.4 allows for being one frame off.
    EXPECT_NEAR(values.back(), 5, 0.4f) << "halfway after half the time";
    Run(15);
    EXPECT_FLOAT_EQ(values.back(), 10);
    Run(2);
    EXPECT_TRUE(engine::Input::Main().GetKey(engine::Key::Space));
    EXPECT_FALSE(runner().running());
}

// Names are matched without regard to case for letters and arrows, a digit gives the Alpha key,
// and a name outside the table gives nullopt instead of a default key.
TEST(BuiltinCommandsTest, KeyNames) {
    using engine::BuiltinCommands;
    using engine::Key;
    EXPECT_EQ(BuiltinCommands::ParseKey("a"), Key::A);
    EXPECT_EQ(BuiltinCommands::ParseKey("Z"), Key::Z);
    EXPECT_EQ(BuiltinCommands::ParseKey("0"), Key::Alpha0);
    EXPECT_EQ(BuiltinCommands::ParseKey("F12"), Key::F12);
    EXPECT_EQ(BuiltinCommands::ParseKey("Space"), Key::Space);
    EXPECT_EQ(BuiltinCommands::ParseKey("left"), Key::LeftArrow);
    EXPECT_EQ(BuiltinCommands::ParseKey("F13"), std::nullopt);
    EXPECT_EQ(BuiltinCommands::ParseKey("Meta"), std::nullopt);
}

}  // namespace
