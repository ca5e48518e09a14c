/*
 * Opens the debug window inside a full settings hub and works its password popup, its list of
 * entries and its sample chooser through button clicks. Open has to come first in a test: it fills
 * debug_, which Reopen, Entries and Enter depend on. Configuration is set before Open, since the
 * window takes its entries, samples and password from it. Results are read from the place the
 * action reaches, such as the data store, the ads manager, the time scale or the quit flag, as
 * well as from the window.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/TextLabel.h"
#include "velkit/Abstracts/ADataManager.h"
#include "velkit/Settings/SettingsFixture.h"

namespace {

class SettingsDebugWindowTest : public testsupport::SettingsFixture {
protected:
    // The settings window made, and its debug window opened as the double tap does.
    SettingsDebugWindow& Open() {
        // The settings window is made hidden, so it is shown before the debug window in it is
        // switched on.
        SettingsWindow& window = MakeSettingsHub();
        window.Show();
        debug_ = window.debugWindow.Get();
        debug_->gameObject().SetActive(true);
        return *debug_;
    }
    // Off and on again on the same object, so the opening logic runs a second time with whatever
    // has been stored meanwhile.
    void Reopen() {
        debug_->gameObject().SetActive(false);
        debug_->gameObject().SetActive(true);
    }
    // The text colour is how the window reports a refused password: red after a refusal, black
    // again once the text changes.
    static engine::Vec4 TextColor(const engine::InputField& input) { return input.textComponent->color; }
    // The entries under the debug page, in order.
    std::vector<engine::GameObject*> Entries() const {
        // Tests address entries by index, so the order matters: the two built-in ones are 0 and 1,
        // those added by a game start at 2.
        std::vector<engine::GameObject*> out;
        for (engine::Transform* child : debug_->cheatsContent->children()) out.push_back(&child->gameObject());
        return out;
    }
    static std::string Title(engine::GameObject& entry) {
        return entry.GetComponentInChildren<engine::TextLabel>(true)->text;
    }
    // Opens the input page of an entry and answers `text`; returns what the page showed.
    std::string Enter(engine::GameObject& entry, const std::string& text) {
        entry.GetComponent<engine::Button>()->onClick.Invoke();
        EXPECT_TRUE(debug_->customInputWindow->activeSelf());
        // Copied before SetText overwrites it, so the caller learns the value the entry offered,
        // not the one typed.
        const std::string shown = debug_->customInput->text;
        debug_->customInput->SetText(text);
        Tap(debug_->bInputOk);
        EXPECT_FALSE(debug_->customInputWindow->activeSelf());
        return shown;
    }

    // Borrowed from the scene and null until Open has run.
    SettingsDebugWindow* debug_ = nullptr;
};

TEST_F(SettingsDebugWindowTest, PasswordIsTheGameIdentifierExactlyAndUnlocksForGood) {
    SettingsDebugWindow& debug = Open();
    EXPECT_TRUE(debug.pwdPopup->activeSelf());
    EXPECT_FALSE(debug.cheatsWindow->activeSelf());
    // Wrong case, a trailing space and an empty text: the comparison neither folds case, trims,
    // nor lets a blank through.
    for (const char* wrong : {"Kartrace", "kartrace ", ""}) {
        debug.pwdInput->SetText(wrong);
        // From the second round on this also shows that typing clears the red left by the previous
        // refusal.
        EXPECT_EQ(TextColor(*debug.pwdInput), engine::Vec4(0, 0, 0, 1));
        Tap(debug.bPwdOk);
        EXPECT_EQ(TextColor(*debug.pwdInput), engine::Vec4(1, 0, 0, 1)) << wrong;
        EXPECT_TRUE(debug.pwdPopup->activeSelf());
    }
    // Refused attempts must not leave the unlock key in the store, or the next opening would skip
    // the password.
    EXPECT_FALSE(ADataManager::HasKey(ZDDataManager::DEBUG_OPENED));
    // Equal to the gameZdId the fixture puts into the configuration.
    debug.pwdInput->SetText("kartrace");
    Tap(debug.bPwdOk);
    EXPECT_TRUE(data().GetDebugWindowOpened());
    EXPECT_FALSE(debug.pwdPopup->activeSelf());
    EXPECT_TRUE(debug.cheatsWindow->activeSelf());
    // Opened again it goes straight to the debug page, its sub-pages closed.
    debug.customInputWindow->SetActive(true);
    // The input page was left open on purpose; reopening has to close it, and the stored unlock
    // has to keep the popup away.
    Reopen();
    EXPECT_FALSE(debug.pwdPopup->activeSelf());
    EXPECT_TRUE(debug.cheatsWindow->activeSelf());
    EXPECT_FALSE(debug.customInputWindow->activeSelf());
    Tap(debug.bClose);
    EXPECT_FALSE(debug.gameObject().activeSelf());
}

TEST_F(SettingsDebugWindowTest, CancellingThePasswordClosesTheDebugWindow) {
    SettingsDebugWindow& debug = Open();
    Tap(debug.bPwdCancel);
    EXPECT_FALSE(debug.gameObject().activeSelf());
    // The parent is still active, so cancelling takes the player back to the settings and not out
    // of them.
    EXPECT_TRUE(debug.transform().parent()->gameObject().activeInHierarchy());
}

TEST_F(SettingsDebugWindowTest, BuiltInEntriesShowAndSetTheirValues) {
    // With the override at -1 the delay entry offers the configured interval, 20. Once 45 is
    // entered, the override wins and is what the entry offers next.
    overrideDelay = -1;
    config->InterstitialInterval = 20;
    SettingsDebugWindow& debug = Open();
    const auto entries = Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(Title(*entries[0]), "Change Interstitial Delay");
    EXPECT_EQ(Title(*entries[1]), "Change Timescale");

    EXPECT_EQ(Enter(*entries[0], "45"), "20");
    EXPECT_FLOAT_EQ(ZDManager::instance()->adsManager()->delayInterstitialOverride, 45.0f);
    // Text that is no number leaves the 45 in place, and the page closes as usual.
    EXPECT_EQ(Enter(*entries[0], "not a number"), "45");
    EXPECT_FLOAT_EQ(ZDManager::instance()->adsManager()->delayInterstitialOverride, 45.0f);

    // Spaces around the number do not stop it from being read as 0.5.
    EXPECT_EQ(Enter(*entries[1], " 0.5 "), "1");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_EQ(Enter(*entries[1], "0.5x"), "0.5");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);

    // Cancel closes the page and runs nothing.
    entries[1]->GetComponent<engine::Button>()->onClick.Invoke();
    debug.customInput->SetText("3");
    Tap(debug.bInputCancel);
    EXPECT_FALSE(debug.customInputWindow->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
}

TEST_F(SettingsDebugWindowTest, GameEntriesComeAfterTheBuiltInOnes) {
    Open();
    std::string entered;
    // The static call finds the window by itself, so one has to be open. The first function
    // receives the text on OK, the second supplies the text shown when the page opens, here "7".
    engine::Button* input = SettingsDebugWindow::AddInputCustomDebug(
        "Level", [&](const std::string& t) { entered = t; }, [] { return std::string("7"); });
    int clicks = 0;
    engine::Button* direct = SettingsDebugWindow::AddDirectCustomDebug("Unlock all", [&] { ++clicks; });
    ASSERT_NE(input, nullptr);
    ASSERT_NE(direct, nullptr);
    // Read after both additions: two built-in entries plus two new ones make four.
    const auto entries = Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(&input->gameObject(), entries[2]);
    EXPECT_EQ(Title(*entries[2]), "Level");
    EXPECT_EQ(Title(*entries[3]), "Unlock all");
    EXPECT_EQ(Enter(*entries[2], "12"), "7");
    EXPECT_EQ(entered, "12");
    // A direct entry runs its action on the click itself, with no input page in between.
    direct->onClick.Invoke();
    EXPECT_EQ(clicks, 1);
    // Entries stand one under the other.
    EXPECT_GT(entries[2]->GetComponent<engine::RectTransform>()->anchoredPosition().y,
              entries[3]->GetComponent<engine::RectTransform>()->anchoredPosition().y);
}

TEST_F(SettingsDebugWindowTest, SampleChooserWipesTheInstallStoresTheSampleAndQuits) {
    config->ABVersion = 1;
    // The space before "slow" is deliberate: the dropdown shows it as configured, but the stored
    // sample name drops it.
    config->ABSamples = {"fast", " slow"};
    SettingsDebugWindow& debug = Open();
    EXPECT_TRUE(debug.bChooseAB->interactable);
    EXPECT_EQ(debug.abDropdown->options, (std::vector<std::string>{"control", "fast", " slow"}));
    ADataManager::SetInt("LEVEL", 9);
    Tap(debug.bChooseAB);
    EXPECT_TRUE(debug.abInputWindow->activeSelf());
    Tap(debug.bAbCancel);
    EXPECT_FALSE(debug.abInputWindow->activeSelf());
    EXPECT_FALSE(engine::Application::quitRequested());

    // Index 0 is the control group that the window puts before the configured samples, so " slow",
    // the second sample, is index 2.
    debug.abDropdown->SetValue(0);
    Tap(debug.bAbOk);
    EXPECT_FALSE(ADataManager::HasKey("LEVEL"));
    // The stored form is version, dash, sample, here 1 and "control". It has to be written after
    // the wipe that removed LEVEL, or it would be lost with the rest.
    EXPECT_EQ(ADataManager::GetString(ZDDataManager::AB_PLAYER_SAMPLE), "1-control");
    EXPECT_TRUE(engine::Application::quitRequested());

    // Clears the quit request of the first choice before a second one is made in the same process.
    engine::Application::ResetState();
    debug.abDropdown->SetValue(2);
    Tap(debug.bAbOk);
    EXPECT_EQ(ADataManager::GetString(ZDDataManager::AB_PLAYER_SAMPLE), "1-slow");
}

TEST_F(SettingsDebugWindowTest, WithoutSamplesTheChooserIsDisabled) {
    config->ABSamples.clear();
    SettingsDebugWindow& debug = Open();
    EXPECT_FALSE(debug.bChooseAB->interactable);
    // Tap invokes onClick without asking whether the button is interactable, so this checks that
    // the click itself opens nothing.
    Tap(debug.bChooseAB);
    EXPECT_FALSE(debug.abInputWindow->activeSelf());
}

TEST_F(SettingsDebugWindowTest, MediationDebuggerOpensTheNetworksScreen) {
    SettingsDebugWindow& debug = Open();
    Tap(debug.bMediationDebugger);
    EXPECT_TRUE(network().isDebuggerShowing());
    network().CloseDebugger();
    Frames(1);
    EXPECT_FALSE(network().isDebuggerShowing());
}

}  // namespace
