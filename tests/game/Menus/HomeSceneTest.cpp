#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/automation/WidgetPath.h"
#include "engine/data/MemoryPreferencesStore.h"
#include "engine/data/Preferences.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "game/Kart/CarControl.h"
#include "game/Kart/Kart.h"
#include "game/KartPicker.h"
#include "game/Menus/MapBanner.h"
#include "game/Menus/MenuMapSelection.h"
#include "game/UI/SelectionScreen/SelectionScreen.h"
#include "game/Utils/ResourcesManager.h"
#include "game/Utils/ZdSceneManager.h"
#include "support/RuntimeFixture.h"

namespace {

// The game's own main and home scenes over an in-memory store, as the player meets them at start.
class HomeSceneTest : public testsupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        ZdSceneManager::OnLoaded.Clear();
        previous_ = engine::Preferences::SetCurrent(std::make_unique<engine::MemoryPreferencesStore>());
        ASSERT_TRUE(engine::SceneManager::LoadScene("Main").IsValid());
        auto* swapper = engine::FindObjectOfType<ZdSceneManager>();
        Frames(1);
        for (int i = 0; i < 200 && swapper->isLoading(); ++i) Frames(1);
        ASSERT_TRUE(engine::SceneManager::GetSceneByName("Home").IsValid());
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
        ZdSceneManager::OnLoaded.Clear();
        engine::Preferences::SetCurrent(std::move(previous_));
    }

    static void Click(const std::string& path) {
        engine::GameObject* go = engine::WidgetPath::Find(path);
        ASSERT_NE(go, nullptr) << path;
        engine::Button* button = go->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->IsInteractable()) << path;
        button->onClick.Invoke();
    }

private:
    std::unique_ptr<engine::PreferencesStore> previous_;
};

TEST_F(HomeSceneTest, PickerStandsEveryKartTemplateAndShowsTheFirst) {
    KartPicker* picker = engine::FindObjectOfType<KartPicker>();
    ASSERT_NE(picker, nullptr);
    const std::vector<std::string> karts = {"Blaze", "Bolt", "Comet", "Dash", "Fizz", "Nitro", "Turbo", "Zippy"};
    ASSERT_EQ(picker->availableKarts.size(), karts.size());
    for (size_t i = 0; i < karts.size(); ++i) {
        Kart& kart = *picker->availableKarts[i];
        EXPECT_EQ(kart.gameObject().name(), karts[i]);
        EXPECT_NE(engine::FindObjectOfType<ResourcesManager>()->GetKart(karts[i]), nullptr) << "a template of the same name";
        EXPECT_EQ(kart.gameObject().activeSelf(), i == 0);
        EXPECT_FALSE(kart.kartController->enabled()) << "display karts do not drive";
    }
    EXPECT_EQ(picker->monsterName->text, "Ember");
    EXPECT_TRUE(engine::FindObjectOfType<SelectionScreen>()->bPlay->IsInteractable());
}

TEST_F(HomeSceneTest, PlayOpensTheMapSelectionWithEveryMapOfTheTable) {
    Click("HomeCanvas/SelectionScreen/NextKart");
    Click("HomeCanvas/SelectionScreen/Play");
    Frames(2);
    auto* menu = engine::FindObjectOfType<MenuMapSelection>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->pickedKart()->gameObject().name(), "Bolt");
    const int maps = static_cast<int>(engine::FindObjectOfType<ResourcesManager>()->mapDatas.size());
    EXPECT_EQ(menu->totalPages(), (maps + 2) / 3);
    EXPECT_EQ(menu->dotsTransform->childCount(), 2 + menu->totalPages());
    ASSERT_TRUE(menu->mapBanners[0]);
    EXPECT_TRUE(menu->mapBanners[0]->unlocked());
    EXPECT_TRUE(menu->mapBanners[0]->bGo->gameObject().activeInHierarchy());
    if (maps > 1) {
        EXPECT_FALSE(menu->mapBanners[1]->unlocked());
        EXPECT_FALSE(menu->mapBanners[1]->bGo->gameObject().activeInHierarchy()) << "a locked map cannot be started";
    }
    Click("HomeCanvas/MapSelection/Back");
    EXPECT_TRUE(engine::FindObjectOfType<SelectionScreen>() != nullptr);
}

}  // namespace
