/*
 * Plays through the rating prompt: stars are tapped by invoking their buttons, and the outcome is
 * read from the visible windows, the store, the completion callback and the addresses that a
 * recording opener keeps. A rating at or above the threshold opens the store page and finishes the
 * prompt, while a lower one leads to an improvement page whose submit finishes it. Build makes a
 * fresh popup, so tests that loop over settings reset the runtime and the store before each Build.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/device/DeviceInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "support/ProgressFixture.h"
#include "services/UrlOpener.h"
#include "velkit/Packages/RatePopup/ZDRatePopup.h"

namespace {

// A five-star prompt, inactive until shown, with its store page opener recording what it opens.
class RatePopup : public testsupport::ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        auto opener = std::make_unique<services::UrlOpener>();
        // The raw pointer is taken before ownership moves to SetCurrent, so that tests can still
        // read what was opened. It is valid only while this opener stays current.
        opener_ = opener.get();
        previousOpener_ = services::UrlOpener::SetCurrent(std::move(opener));
        Build();
    }
    void TearDown() override {
        ProgressFixture::TearDown();
        services::UrlOpener::SetCurrent(std::move(previousOpener_));
    }

    // Minus one as initialValue means that no star is preselected.
    void Build(int minValueForRedirect = 4, bool showOnce = false, int initialValue = -1) {
        engine::GameObject& root = engine::GameObject::Create("RatePopup");
        // Made inactive before the popup component is added, so the prompt stays hidden until
        // Show.
        root.SetActive(false);
        popup_ = &root.AddComponent<ZDRatePopup>();
        engine::GameObject& stars = engine::GameObject::Create("Stars", &root.transform());
        popup_->_starsWindow = &stars;
        for (int i = 0; i < 5; ++i) {
            engine::GameObject& star = engine::GameObject::Create("Star", &stars.transform());
            popup_->_bStars.push_back({&star.AddComponent<engine::UiImage>(), &star.AddComponent<engine::Button>()});
        }
        popup_->_bStarClose = &engine::GameObject::Create("Close", &stars.transform()).AddComponent<engine::Button>();
        engine::GameObject& improvement = engine::GameObject::Create("Improvement", &root.transform());
        popup_->_improvementWindow = &improvement;
        popup_->_bImprovementSubmit = &engine::GameObject::Create("Submit", &improvement.transform()).AddComponent<engine::Button>();
        // Both sprites hold blank images. They are told apart by address, which is all that
        // selected() compares.
        popup_->_iEmptyStar = &empty_;
        popup_->_iStar = &full_;
        popup_->minValueForRedirect = minValueForRedirect;
        popup_->showOnce = showOnce;
        popup_->initialValue = initialValue;
        popup_->onComplete.AddListener([this](bool done) { completions_.push_back(done); });
    }

    // The index starts at zero, so Tap(3) gives a rating of four stars.
    void Tap(int star) { popup_->_bStars[static_cast<size_t>(star)].button->onClick.Invoke(); }
    int selected() const {
        int n = 0;
        for (const auto& star : popup_->_bStars) n += star.image->sprite == &full_;
        return n;
    }
    bool shown() const { return popup_->gameObject().activeSelf(); }

    ZDRatePopup* popup_ = nullptr;
    services::UrlOpener* opener_ = nullptr;
    std::unique_ptr<services::UrlOpener> previousOpener_;
    engine::Sprite empty_{engine::Image{}};
    engine::Sprite full_{engine::Image{}};
    std::vector<bool> completions_;
};

TEST_F(RatePopup, HighRatingOpensTheStorePageAndEndsThePromptForGood) {
    popup_->Show(-1);
    ASSERT_TRUE(shown());
    // The shown mark is written by Show itself, before any star is tapped.
    EXPECT_TRUE(store().GetInt("RATE_POPUP_SHOWN1"));
    // Index 3 is a rating of 4, which just reaches the threshold of 4 and redirects.
    Tap(3);
    EXPECT_FALSE(shown());
    ASSERT_EQ(opener_->opened().size(), 1u);
    EXPECT_EQ(opener_->opened()[0], "market://details?id=" + engine::DeviceInfo::applicationIdentifier());
    EXPECT_EQ(store().GetInt("RATE_POPUP_DONE1"), 1);
    EXPECT_EQ(completions_, std::vector<bool>{true});

    // Once done is stored, Show does nothing, whether or not showOnce is set.
    for (bool once : {false, true}) {
        popup_->showOnce = once;
        popup_->Show(-1);
        EXPECT_FALSE(shown()) << "done is final";
    }
}

TEST_F(RatePopup, LowRatingLeadsToTheImprovementPageWhoseSubmitEndsIt) {
    popup_->Show(-1);
    // Index 2 is a rating of 3, below the threshold of 4, so the improvement page replaces the
    // stars and nothing is opened.
    Tap(2);
    EXPECT_TRUE(shown());
    EXPECT_TRUE(popup_->_improvementWindow->activeSelf());
    EXPECT_FALSE(popup_->_starsWindow->activeSelf());
    EXPECT_TRUE(opener_->opened().empty());
    // Reaching the improvement page does not finish the prompt; only its submit does.
    EXPECT_FALSE(ZDRatePopup::GetRatePopupDone());
    popup_->_bImprovementSubmit->onClick.Invoke();
    EXPECT_FALSE(shown());
    EXPECT_TRUE(ZDRatePopup::GetRatePopupDone());
    EXPECT_EQ(completions_, std::vector<bool>{true});
}

TEST_F(RatePopup, EveryStarRedirectsFromOneOrZero) {
    // The lowest rating is 1, so thresholds of 0 and 1 behave alike: even the first star
    // redirects.
    for (int min : {0, 1}) {
        for (int star = 0; star < 5; ++star) {
            runtime().Reset();
            store().DeleteAll();
            // The opener lives outside the runtime and keeps its list across a reset, so it is
            // cleared for the count of one to hold.
            opener_->Clear();
            Build(min);
            popup_->Show(-1);
            Tap(star);
            EXPECT_EQ(opener_->opened().size(), 1u) << min << " " << star;
        }
    }
}

TEST_F(RatePopup, ShowPreselectsWithoutActing) {
    struct Case {
        int field;
        int argument;
        int selected;
    };
    // The fields are initialValue, the argument of Show and the expected full stars. An argument
    // of -1 falls back to initialValue, and a value is a zero-based index: 2 fills three stars. An
    // argument of 4 overrides the 2 and fills five.
    for (const Case& c : {Case{2, -1, 3}, Case{-1, -1, 0}, Case{2, 4, 5}}) {
        runtime().Reset();
        store().DeleteAll();
        Build(4, false, c.field);
        popup_->Show(c.argument);
        EXPECT_EQ(selected(), c.selected);
        EXPECT_TRUE(popup_->_starsWindow->activeSelf());
        EXPECT_FALSE(popup_->_improvementWindow->activeSelf());
        // Even the preselected fifth star, which would redirect if tapped, completes nothing.
        EXPECT_TRUE(completions_.empty());
    }
}

TEST_F(RatePopup, CloseOnlyHidesUnlessShownOnce) {
    for (bool once : {false, true}) {
        runtime().Reset();
        store().DeleteAll();
        // The list belongs to the fixture and not to the popup, so the first round's entry would
        // otherwise remain.
        completions_.clear();
        Build(4, once);
        popup_->Show(-1);
        popup_->_bStarClose->onClick.Invoke();
        EXPECT_FALSE(shown());
        EXPECT_EQ(completions_, std::vector<bool>{false});
        EXPECT_FALSE(ZDRatePopup::GetRatePopupDone());
        popup_->Show(-1);
        // Closing reports false and leaves done unset, so the prompt can return, unless showOnce
        // is set and the earlier showing counts against it.
        EXPECT_EQ(shown(), !once);
    }
}

}  // namespace
