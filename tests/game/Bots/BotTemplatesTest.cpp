/*
 * Checks the computer-kart templates in the game's resources. The first test instantiates each one
 * and inspects its driver, body, wheels and icon; the second loads the Main scene and compares its
 * template table with what the resource loader returns for the same names. The second test also
 * swaps the current preferences store, which is shared state, and puts it back at the end.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/data/MemoryPreferencesStore.h"
#include "engine/data/Preferences.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "game/Bots/Bot.h"
#include "game/Bots/BotManager.h"
#include "game/DataAssets/KartStats.h"
#include "game/Kart/Character.h"
#include "game/Kart/KartRig.h"
#include "game/Kart/Tire.h"
#include "game/Utils/ResourcesManager.h"

namespace {

// The computer karts "EnemyKart0" to "EnemyKart17" of the game's own resources.
class BotTemplates : public testsupport::KartRig {};

TEST_F(BotTemplates, EveryComputerKartDrivesWithBotAndShowsItsDriversIcon) {
    std::set<int> ids;
    std::set<const engine::Sprite*> icons;
    // NUMBER_OF_KARTS is the highest template number and not a count, so the bound is inclusive
    // and the loop makes 18 karts.
    for (int n = 0; n <= BotManager::NUMBER_OF_KARTS; ++n) {
        const std::string name = "EnemyKart" + std::to_string(n);
        SCOPED_TRACE(name);
        const auto* original = engine::Resources::Load<engine::ObjectTemplate>("Bots/" + name);
        ASSERT_NE(original, nullptr);
        // Earlier karts stay in the world while the loop goes on, so each one stands 10 units
        // further along x.
        engine::GameObject* go = original->Instantiate({n * 10.0f, kRadius, 0}, engine::math::Identity());
        EXPECT_EQ(go->name(), name);
        Kart* kart = go->GetComponent<Kart>();
        ASSERT_NE(kart, nullptr);
        ids.insert(kart->ID);
        Bot* bot = go->GetComponent<Bot>();
        ASSERT_NE(bot, nullptr);
        EXPECT_EQ(kart->kartController.Get(), bot);
        // The Bot fills the kart's kartController reference, yet a lookup by the type
        // KartController must find nothing on the object.
        EXPECT_EQ(go->GetComponent<KartController>(), nullptr);
        EXPECT_EQ(bot->kartRigidbody, go->GetComponent<engine::Rigidbody>());
        EXPECT_NE(go->GetComponent<engine::CapsuleCollider>(), nullptr);
        ASSERT_NE(bot->kartStats, nullptr);
        ASSERT_NE(bot->kartStats->monsterIcon, nullptr);
        icons.insert(bot->kartStats->monsterIcon);
        // The bot turns its own wheels and handle; the wheels carry no player tyre logic.
        ASSERT_NE(bot->handle.Get(), nullptr);
        ASSERT_EQ(bot->frontWheels.size(), 2u);
        ASSERT_EQ(bot->backWheels.size(), 2u);
        // With the kart's root as direct parent, a wheel's local rotation is relative to the kart
        // itself, with no other object's turn in between.
        for (const auto& w : bot->frontWheels) EXPECT_EQ(w->parent(), &go->transform());
        for (const auto& w : bot->backWheels) EXPECT_EQ(w->parent(), &go->transform());
        EXPECT_EQ(go->GetComponentInChildren<Tire>(), nullptr);
        EXPECT_NE(go->GetComponentInChildren<Character>(), nullptr);
    }
    // Sets drop duplicates, so 18 entries mean that no two karts share an ID or an icon.
    EXPECT_EQ(ids.size(), 18u);
    EXPECT_EQ(icons.size(), 18u);
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(BotTemplates, TheMainScenesTemplateTableNamesEveryComputerKart) {
    // The in-memory store goes in before the scene loads, so preferences used by the scene stay
    // apart from the store that was current before.
    auto previous = engine::Preferences::SetCurrent(std::make_unique<engine::MemoryPreferencesStore>());
    ASSERT_TRUE(engine::SceneManager::LoadScene("Main").IsValid());
    auto* resources = engine::FindObjectOfType<ResourcesManager>();
    ASSERT_NE(resources, nullptr);
    for (int n = 0; n <= BotManager::NUMBER_OF_KARTS; ++n) {
        const std::string name = "EnemyKart" + std::to_string(n);
        EXPECT_EQ(resources->GetTemplate(name), engine::Resources::Load<engine::ObjectTemplate>("Bots/" + name)) << name;
        // Two failed lookups would pass the comparison above as null equals null, so the result
        // must also exist.
        EXPECT_NE(resources->GetTemplate(name), nullptr) << name;
    }
    // The runtime is reset while the in-memory store is still current, and only then does the
    // earlier store return.
    runtime().Reset();
    engine::Preferences::SetCurrent(std::move(previous));
}

}  // namespace
